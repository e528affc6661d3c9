#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "platform/math/Vector.h"
#include "platform/services/Log.h"

namespace generator_test {
namespace {

using Corvane::InfiniteGenerator::SectionSelection;
using Corvane::InfiniteGenerator::SectionSelectionType;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what,
                float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

std::vector<std::string> Messages(const zd::CapturedLog& log, const std::string& start) {
    std::vector<std::string> found;
    for (const auto& entry : log.Entries())
        if (entry.text.rfind(start, 0) == 0) found.push_back(entry.text);
    return found;
}

// From an empty history the first platform starts at the origin, its
// centre half its length on; platforms follow end to end until the newest
// lies at or beyond the horizon (sqrt 38000 = 194.94 along z).
TEST_F(GeneratorFixture, LaysFromTheOriginEndToEndUpToTheHorizon) {
    Platform("P");
    Lay();
    const auto chain = Chain(ObjectLocation::Center, false);
    ASSERT_EQ(chain.size(), 20u);
    ExpectNear(chain.front()->node().position(), {0.0f, 0.0f, 5.0f}, "first centre");
    for (std::size_t i = 1; i < chain.size(); ++i)
        ExpectNear(chain[i]->node().position(),
                   chain[i - 1]->node().position() + glm::vec3(0.0f, 0.0f, 10.0f),
                   "platform " + std::to_string(i));
    EXPECT_FLOAT_EQ(chain.back()->node().position().z, 195.0f);
    EXPECT_EQ(chain.back(), history->GetTopInfiniteObject(ObjectLocation::Center, false));
    for (const InfiniteObject* p : chain) EXPECT_TRUE(p->IsActive());
    EXPECT_FLOAT_EQ(history->GetTotalDistance(false), 200.0f);
}

// The next start point is the placed piece's position less its template's
// start offset (turned into its frame), half its length on, and its rise up.
TEST(GeneratorPlacement, NextStartFollowsOffsetLengthAndRise) {
    struct Case {
        const char* what;
        glm::vec3 offset;  // the template's own position
        float rise;        // measured y: up-slopes positive, down-slopes negative
    };
    for (const Case& c : {Case{"plain", {0.0f, 0.0f, 0.0f}, 0.0f}, Case{"offset", {1.0f, 0.5f, 2.0f}, 0.0f},
                          Case{"up-slope 2 high", {0.0f, 0.0f, 0.0f}, 2.0f},
                          Case{"down-slope with offset", {-1.0f, 0.0f, 3.0f}, -2.0f}}) {
        GeneratorWorld w;
        const Piece p = w.Platform("P", 10.0f, {}, c.rise);
        p.tmpl->root().SetPosition(c.offset);
        w.generator = &w.Lay();
        const auto chain = w.Chain(ObjectLocation::Center, false);
        ASSERT_GE(chain.size(), 3u) << c.what;
        ExpectNear(chain[0]->node().position(), glm::vec3(0.0f, 0.0f, 5.0f) + c.offset,
                   std::string(c.what) + ": first");
        for (std::size_t i = 1; i < 3; ++i) {
            const glm::vec3 start =
                glm::vec3(0.0f, c.rise * static_cast<float>(i), 10.0f * static_cast<float>(i));
            ExpectNear(w.Start(*chain[i], 10.0f), start,
                       std::string(c.what) + ": start " + std::to_string(i));
        }
    }
}

// A platform with 4 collidable positions and 20 long gets them 5.2, 8.4,
// 11.6 and 14.8 from its start; with forceDifferentCollidableTypes one of
// each kind at most; none when the no-collidable chance is 1.
TEST(GeneratorPlacement, CollidablesShareTheMiddleOfThePlatform) {
    struct Case {
        const char* what;
        bool forceDifferent;
        float noCollidable;
        std::vector<float> offsets;  // along the first platform, with the kinds in order
        std::vector<ObjectType> kinds;
    };
    const Case cases[] = {
        {"obstacles everywhere",
         false,
         0.0f,
         {5.2f, 8.4f, 11.6f, 14.8f},
         {ObjectType::Obstacle, ObjectType::Obstacle, ObjectType::Obstacle, ObjectType::Obstacle}},
        {"one of each kind",
         true,
         0.0f,
         {5.2f, 8.4f, 11.6f},
         {ObjectType::Obstacle, ObjectType::Coin, ObjectType::PowerUp}},
        {"no collidables", false, 1.0f, {}, {}},
    };
    for (const Case& c : cases) {
        GeneratorWorld w;
        PlatformObject& platform = w.PlatformOf(w.Platform("P", 20.0f));
        platform.collidablePositions = 4;
        platform.collidableCenterSpawn = true;
        platform.forceDifferentCollidableTypes = c.forceDifferent;
        w.Collidable(ObjectType::Obstacle, "Obstacle");
        w.Collidable(ObjectType::Coin, "Coin");
        w.Collidable(ObjectType::PowerUp, "PowerUp");
        auto& generator = *w.engine->CreateNode("Generator")->AddComponent<InfiniteObjectGenerator>();
        generator.noCollidableProbability.values = {DV(0, c.noCollidable, 0, 0.0f, false)};
        w.engine->Tick();

        const InfiniteObject& first = *w.Chain(ObjectLocation::Center, false).front();
        std::vector<std::pair<float, ObjectType>> placed;
        for (zd::Node* child : first.node().children())
            if (auto* collidable = child->GetComponent<Corvane::InfiniteObjects::CollidableObject>())
                placed.push_back({child->position().z, collidable->GetObjectType()});
        std::sort(placed.begin(), placed.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        ASSERT_EQ(placed.size(), c.offsets.size()) << c.what;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_NEAR(placed[i].first, c.offsets[i], 1e-4f) << c.what << " " << i;
            EXPECT_EQ(placed[i].second, c.kinds[i]) << c.what << " " << i;
        }
    }
}

// Scenery lines the platforms, end to end, without running ahead of them.
TEST_F(GeneratorFixture, SceneryLinesThePlatforms) {
    Platform("P");
    Add(ObjectType::Scene, "S", glm::vec3(4.0f, 0.0f, 15.0f));
    Lay();
    const auto scenery = Chain(ObjectLocation::Center, true);
    ASSERT_GE(scenery.size(), 10u);
    for (std::size_t i = 1; i < scenery.size(); ++i)
        ExpectNear(Start(*scenery[i], 15.0f), End(*scenery[i - 1], 15.0f), "scenery " + std::to_string(i));
    EXPECT_LE(history->GetTotalDistance(true), history->GetTotalDistance(false));
}

// A platform template that can no longer be chosen ends the run with a
// message giving the distance, the section and a pending transition.
TEST(GeneratorPlacement, NoPlatformToChooseIsReported) {
    struct Case {
        const char* what;
        bool sections;  // section 0 up to distance 9, section 1 from 10, with transitions
        float length;
        const char* message;
    };
    const Case cases[] = {
        {"by the rules", false, 250.5f,
         "Unable to spawn platform. No platforms can be spawned based on the probability rules at distance "
         "250.5 "
         "within section 0"},
        {"in a transition", true, 10.0f,
         "Unable to spawn platform. No platforms can be spawned based on the probability rules at distance "
         "10 "
         "within section 1 (Transitioning from section 0)"},
    };
    for (const Case& c : cases) {
        GeneratorWorld w;
        const Piece p = w.Platform("P", c.length, {DV(0, 1.0f, 1, 1.0f, true)});
        if (c.sections) {
            p.probability->occurProbabilities.values = {DV(0, 1.0f, 0, 0.0f, false)};
            p.object->sections = {0};
            auto* sections = w.engine->CreateNode("Sections")->AddComponent<SectionSelection>();
            sections->sectionSelectionType = SectionSelectionType::Linear;
            sections->useSectionTransitions = true;
            sections->sectionList.values = {DV(0, 0.0f, 9, 0.0f, true), DV(10, 1.0f, 10, 1.0f, false)};
        }
        w.Lay();
        EXPECT_EQ(w.Chain(ObjectLocation::Center, false).size(), 1u) << c.what;
        EXPECT_EQ(Messages(*w.log, "Unable to spawn platform"), std::vector<std::string>{c.message})
            << c.what;
    }
}

// A section change needs a transition platform: until one is placed only
// transition platforms are chosen; after it the section settles.
TEST_F(GeneratorFixture, ASectionChangeWaitsForItsTransitionPlatform) {
    Platform("Plain");
    const Piece bridge = Platform("Bridge");
    PlatformOf(bridge).sectionTransition = true;
    PlatformOf(bridge).fromSection = {0};
    PlatformOf(bridge).toSection = {1};
    auto* sections = engine->CreateNode("Sections")->AddComponent<SectionSelection>();
    sections->sectionSelectionType = SectionSelectionType::Linear;
    sections->useSectionTransitions = true;
    sections->sectionList.values = {DV(0, 0.0f, 19, 0.0f, true), DV(20, 1.0f, 20, 1.0f, false)};
    Lay();
    std::vector<int> templates;
    for (const InfiniteObject* p : Chain(ObjectLocation::Center, false))
        templates.push_back(p->GetLocalIndex());
    ASSERT_GE(templates.size(), 5u);
    EXPECT_EQ(std::vector<int>(templates.begin(), templates.begin() + 4), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(std::count(templates.begin(), templates.end(), 1), 1);
    EXPECT_EQ(history->GetPreviousSection(ObjectLocation::Center, false), 1) << "settled";
    EXPECT_FALSE(history->HasSpawnedSectionTransition(ObjectLocation::Center, false));
}

}  // namespace
}  // namespace generator_test
