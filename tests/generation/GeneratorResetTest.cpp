#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "generation/InfiniteObjectPersistence.h"
#include "platform/services/Log.h"

namespace generator_test {
namespace {

std::vector<InfiniteObject*> Collidables(const std::vector<InfiniteObject*>& platforms) {
    std::vector<InfiniteObject*> out;
    for (const InfiniteObject* p : platforms)
        for (zd::Node* child : p->node().children())
            if (auto* c = child->GetComponent<Corvane::InfiniteObjects::CollidableObject>()) out.push_back(c);
    return out;
}

// A reset gathers the old track and lays a new one from the origin; the
// swap leaves every old piece inactive and every new one active. The new
// track needs twice the copies of template A that its pool holds (the old
// track used it only for its first 100 units, all passed), and no piece is
// handed out twice. The no-collidable chance reads from distance 0 again:
// none on the platforms that end within the first 99 units.
TEST_F(GeneratorFixture, AResetSwapsTheOldTrackForANewOne) {
    const Piece a = Platform("A", 10.0f, {DV(0, 1.0f, 99, 1.0f, true)});
    const Piece b = Platform("B", 10.0f, {DV(100, 1.0f, 100, 1.0f, false)});
    PlatformOf(a).collidablePositions = 2;
    PlatformOf(a).collidableCenterSpawn = true;
    Add(ObjectType::Scene, "S", glm::vec3(4.0f, 0.0f, 10.0f));
    Collidable(ObjectType::Coin, "Coin");
    catalogue->prespawnCache = 1;
    generator = engine->CreateNode("Generator")->AddComponent<InfiniteObjectGenerator>();
    generator->noCollidableProbability.values = {DV(0, 1.0f, 99, 1.0f, true),
                                                 DV(100, 0.0f, 100, 0.0f, false)};
    engine->Tick();
    for (int i = 0; i < 30; ++i) generator->MoveObjects(5.0f);

    std::vector<InfiniteObject*> old = Chain(ObjectLocation::Center, false);
    const auto oldScenery = Chain(ObjectLocation::Center, true);
    for (const InfiniteObject* p : old) ASSERT_EQ(p->GetLocalIndex(), 1) << "only B left on the old track";
    old.insert(old.end(), oldScenery.begin(), oldScenery.end());

    a.probability->occurProbabilities.values = {DV(0, 1.0f, 0, 0.0f, false)};
    b.probability->occurProbabilities.values = {DV(0, 0.0f, 0, 0.0f, false)};
    generator->ResetValues();
    EXPECT_FLOAT_EQ(history->GetTotalDistance(false), 0.0f);
    generator->SpawnObjectRun(false);
    generator->ReadyFromReset();

    std::vector<InfiniteObject*> fresh = Chain(ObjectLocation::Center, false);
    ASSERT_EQ(fresh.size(), 20u);
    EXPECT_FLOAT_EQ(fresh.front()->node().position().z, 5.0f);
    for (std::size_t i = 1; i < fresh.size(); ++i)
        EXPECT_NEAR(fresh[i]->node().position().z - fresh[i - 1]->node().position().z, 10.0f, 1e-4f) << i;
    const auto freshScenery = Chain(ObjectLocation::Center, true);
    const auto freshCoins = Collidables(fresh);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_TRUE(Collidables({fresh[i]}).empty()) << "platform " << i;
    EXPECT_FALSE(freshCoins.empty());
    fresh.insert(fresh.end(), freshScenery.begin(), freshScenery.end());
    fresh.insert(fresh.end(), freshCoins.begin(), freshCoins.end());

    const std::set<InfiniteObject*> distinct(fresh.begin(), fresh.end());
    EXPECT_EQ(distinct.size(), fresh.size()) << "a piece handed out twice";
    for (const InfiniteObject* p : fresh) EXPECT_TRUE(p->IsActive()) << p->node().name;
    for (InfiniteObject* p : old) {
        EXPECT_FALSE(distinct.count(p)) << "an old piece in the new track";
        EXPECT_FALSE(p->IsActive()) << p->node().name;
    }
}

// A branch that cannot be extended stops the run and hands the history's
// queries back to the current track.
TEST_F(GeneratorFixture, ABranchThatCannotGrowLeavesTheCurrentTrackActive) {
    Platform("Straight", 10.0f, {DV(0, 1.0f, 29, 1.0f, true)});
    PlatformObject& branch = PlatformOf(Platform("Branch", 10.0f, {DV(30, 1.0f, 39, 1.0f, true)}));
    branch.straight = false;
    branch.rightTurn = true;
    Lay();
    EXPECT_EQ(Chain(ObjectLocation::Center, false).size(), 4u);
    EXPECT_TRUE(Chain(ObjectLocation::Right, false).empty());
    EXPECT_EQ(log->CountContaining("Unable to spawn platform"), 1u);
    EXPECT_EQ(history->GetActiveLocation(), ObjectLocation::Center);
}

// A saved layout begins the track: its pieces join their catalogue parent,
// chained as they were saved, and are destroyed rather than pooled when they
// go; the history goes on from the layout's snapshot.
TEST_F(GeneratorFixture, ASavedLayoutBeginsTheTrack) {
    Platform("P");
    zd::Template* layout = engine->CreateTemplate("Startup");
    auto* snapshot = layout->root().AddComponent<Corvane::InfiniteGenerator::InfiniteObjectPersistence>();
    zd::Node* container = engine->CreateNode("Platforms", &layout->root());
    engine->CreateNode("Scene", &layout->root());
    // Instances of template "P", the older hung under the newer.
    zd::Node* newer = engine->CreateNode("P", container);
    newer->AddComponent<PlatformObject>();
    newer->SetPosition({0.0f, 0.0f, 15.0f});
    zd::Node* older = engine->CreateNode("P", newer);
    older->AddComponent<PlatformObject>();
    older->SetPosition({0.0f, 0.0f, 5.0f});
    // Two platforms of template 0 at Center, 20 units laid.
    snapshot->objectSpawnIndex = {1, -1, -1};
    snapshot->objectTypeSpawnIndex.assign(15, -1);
    snapshot->objectTypeSpawnIndex[0] = 1;
    snapshot->lastLocalIndex.assign(15, -1);
    snapshot->lastLocalIndex[0] = 0;
    snapshot->lastObjectSpawnDistance = {10.0f, 0.0f, 0.0f};
    snapshot->latestObjectTypeSpawnDistance.assign(15, -1.0f);
    snapshot->latestObjectTypeSpawnDistance[0] = 10.0f;
    snapshot->totalDistance = {20.0f, 0.0f, 0.0f};
    snapshot->totalSceneDistance = {0.0f, 0.0f, 0.0f};
    snapshot->objectLocationAngle = {0.0f, 0.0f, 0.0f};
    snapshot->topPlatformObjectSpawned = {newer->GetComponent<InfiniteObject>(), nullptr, nullptr};
    snapshot->bottomPlatformObjectSpawned = {older->GetComponent<InfiniteObject>(), nullptr, nullptr};
    snapshot->topSceneObjectSpawned.resize(3);
    snapshot->bottomSceneObjectSpawned.resize(3);
    snapshot->previousPlatformSection = {0, 0, 0};
    snapshot->previousSceneSection = {0, 0, 0};
    snapshot->spawnedPlatformSectionTransition = {false, false, false};
    snapshot->spawnedSceneSectionTransition = {false, false, false};
    catalogue->startupObjects = zd::TemplateRef{layout, {}};
    Lay();

    const auto chain = Chain(ObjectLocation::Center, false);
    ASSERT_EQ(chain.size(), 20u);
    EXPECT_EQ(chain.back()->node().parent(), parents[static_cast<int>(ObjectType::Platform)]);
    EXPECT_EQ(chain[0]->GetInfiniteObjectParent(), chain[1]);
    EXPECT_EQ(chain[0]->GetLocalIndex(), 0) << "its template, by name";
    for (std::size_t i = 1; i < chain.size(); ++i)
        EXPECT_NEAR(chain[i]->node().position().z - chain[i - 1]->node().position().z, 10.0f, 1e-4f) << i;
    EXPECT_NEAR(history->GetTotalDistance(false), 200.0f, 1e-3f);
    EXPECT_EQ(engine->Find("Startup"), nullptr) << "the emptied layout goes";

    zd::Node* first = &chain[0]->node();
    generator->MoveObjects(30.01f);
    EXPECT_TRUE(first->destroyed()) << "not pooled";
}

}  // namespace
}  // namespace generator_test
