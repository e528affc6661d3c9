// The catalogue's choice of the next template for one kind of 20 templates,
// each with the rules a designer gives obstacles: keep away from another
// obstacle, likelier after a certain platform, only on some platforms, its
// lanes, and a weight and a suppression chance that ramp with distance.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "generation/InfiniteObjectHistory.h"
#include "generation/InfiniteObjectManager.h"
#include "platform/core/Engine.h"
#include "track_objects/AppearanceProbability.h"
#include "track_objects/CollidableAppearanceRules.h"
#include "track_objects/ObstacleObject.h"
#include "track_objects/PlatformAppearanceRules.h"
#include "track_objects/PlatformObject.h"

namespace {

using namespace Corvane::InfiniteGenerator;
using Corvane::InfiniteObjects::ObjectType;
using Corvane::InfiniteObjects::ObstacleObject;
using Corvane::InfiniteObjects::PlatformObject;

constexpr int kPlatforms = 4;
constexpr int kObstacles = 20;

// Members are initialised in the order they are declared, so `engine` has to stay first: the
// history and the catalogue are components made in it. The constructor then builds the templates,
// gives them their rules, initialises both components and lays a stretch of track.
struct ObstacleCatalogue {
    zd::Engine engine;
    InfiniteObjectHistory* history = engine.CreateNode("History")->AddComponent<InfiniteObjectHistory>();
    InfiniteObjectManager* catalogue = engine.CreateNode("Catalogue")->AddComponent<InfiniteObjectManager>();
    ObjectSpawnData data;

    ObstacleCatalogue() {
        std::vector<zd::TemplateRef> platforms, obstacles;
        for (int i = 0; i < kPlatforms; ++i) {
            zd::Template* t = engine.CreateTemplate("Platform" + std::to_string(i));
            t->root().AddComponent<PlatformObject>()->overrideSize = {6.0f, 0.0f, 20.0f};
            t->root().AddComponent<PlatformAppearanceRules>();
            t->root().AddComponent<AppearanceProbability>()->occurProbabilities.values = {
                DistanceValue(0, 1.0f, 0, 0.0f, false)};
            platforms.push_back({t, {}});
        }
        for (int i = 0; i < kObstacles; ++i) {
            zd::Template* t = engine.CreateTemplate("Obstacle" + std::to_string(i));
            auto* obstacle = t->root().AddComponent<ObstacleObject>();
            // The index varies the side lanes: obstacle 0 has centre and right, 1 has left and
            // centre, 2 has all three, and 3 has the centre alone.
            obstacle->canSpawnInLeftSlot = i % 3 != 0;
            obstacle->canSpawnInCenterSlot = true;
            obstacle->canSpawnInRightSlot = i % 2 == 0;
            obstacle->sections = {0, 1, 2};
            obstacles.push_back({t, {}});
        }
        // A second pass, because each obstacle's rules name the next obstacle's template, which
        // must exist by then. The last wraps round, so 19 names 0.
        for (int i = 0; i < kObstacles; ++i) {
            zd::Node& root = obstacles[static_cast<std::size_t>(i)].target->root();
            auto* rules = root.AddComponent<CollidableAppearanceRules>();
            const zd::TemplateRef& neighbour = obstacles[static_cast<std::size_t>((i + 1) % kObstacles)];
            rules->avoidObjectRuleMaps = {ObjectRuleMap(
                neighbour, ScoreObjectCountRule(30, true, 1, DistanceValue(0, 1.0f, 0, 0.0f, false), false))};
            rules->probabilityAdjustmentMaps = {
                ObjectRuleMap(
                    platforms[static_cast<std::size_t>(i % kPlatforms)],
                    ScoreObjectCountRule(40, false, 2, DistanceValue(0, 2.0f, 0, 0.0f, false), false)),
                ObjectRuleMap(neighbour, ScoreObjectCountRule(
                                             60, false, 0, DistanceValue(100, 0.5f, 0, 0.0f, false), false))};
            // The platform avoided is two along from the one in the adjustment map, so with four
            // platforms they never coincide: obstacle 5 is adjusted by platform 1 and avoids
            // platform 3.
            rules->avoidPlatforms = {
                PlatformPlacementRule(platforms[static_cast<std::size_t>((i + 2) % kPlatforms)], false)};
            auto* probability = root.AddComponent<AppearanceProbability>();
            // The second entry takes up the distance and value on which the first ends, 2000 and
            // 2.0, so the weight does not jump there.
            probability->occurProbabilities.values = {DistanceValue(0, 0.5f, 2000, 2.0f, true),
                                                      DistanceValue(2000, 2.0f, 0, 0.0f, false)};
            probability->noOccurProbabilities.values = {DistanceValue(0, 0.2f, 0, 0.0f, false)};
        }
        catalogue->platforms = platforms;
        catalogue->obstacles = obstacles;
        // Both lists are assigned before Init, and the history is then set up with the total the
        // catalogue reports.
        catalogue->Init();
        history->Init(catalogue->GetTotalObjectCount());

        // A track under way: platforms and obstacles laid, so every rule has a
        // target to measure, the last obstacles a few platforms back.
        for (int n = 0; n < 40; ++n) {
            const int p = n % kPlatforms;
            history->ObjectSpawned(p, 0.0f, ObjectLocation::Center, 0.0f, ObjectType::Platform);
            if (n < 38) {
                // History entries use the catalogue's object index, so the obstacle's local index
                // is converted first. 7 and 20 share no factor, so the first 20 rounds lay each
                // obstacle once, in the order 0, 7, 14, 1 and so on. The last two rounds lay a
                // platform only.
                const int o = catalogue->LocalIndexToObjectIndex((n * 7) % kObstacles, ObjectType::Obstacle);
                history->ObjectSpawned(o, 10.0f, ObjectLocation::Center, 0.0f, ObjectType::Obstacle);
            }
            // 20 is the depth given to the platforms. After 40 rounds the total is 800, past the
            // 100 at which one adjustment value starts and still inside the weight's ramp to 2000.
            history->AddTotalDistance(20.0f, ObjectLocation::Center, false, 0);
        }
        // Section 1 is in every obstacle's list of sections.
        data.section = 1;
        data.slotPositions = 7;
    }
};

void BM_CatalogueChoiceOf20Obstacles(benchmark::State& state) {
    ObstacleCatalogue scene;
    int chosen = 0;
    // Choices made before the timed loop keep first-use allocations out of the reported average.
    for (int warm = 0; warm < 100; ++warm)
        chosen += scene.catalogue->GetNextObjectIndex(ObjectType::Obstacle, scene.data);
    std::uint64_t allocations = 0;
    std::int64_t choices = 0, nothing = 0;
    for (auto _ : state) {
        // Made afresh for each choice and read straight after the call, so only allocations of
        // that one choice are added.
        zd::bench::AllocationScope scope;
        const int next = scene.catalogue->GetNextObjectIndex(ObjectType::Obstacle, scene.data);
        allocations += scope.Count();
        chosen += next;
        // A negative index means that no obstacle was chosen.
        nothing += next < 0 ? 1 : 0;
        ++choices;
    }
    // Using the sum keeps the compiler from dropping the calls as unused; its value has no
    // meaning.
    benchmark::DoNotOptimize(chosen);
    state.counters["allocs_per_choice"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(choices));
    // Share of choices that found nothing to place (all forbidden or suppressed).
    state.counters["none_share"] =
        benchmark::Counter(static_cast<double>(nothing) / static_cast<double>(choices));
}
BENCHMARK(BM_CatalogueChoiceOf20Obstacles)->Unit(benchmark::kNanosecond);

}  // namespace
