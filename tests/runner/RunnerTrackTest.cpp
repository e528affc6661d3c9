// The runner scene's track from its files: the catalogue and the generator as
// the designer set them up, laying and moving a track.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RunnerSceneFile.h"
#include "generation/InfiniteObjectGenerator.h"
#include "generation/InfiniteObjectHistory.h"
#include "generation/InfiniteObjectManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"
#include "platform/services/Log.h"
#include "track_objects/CollidableObject.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/SceneObject.h"

namespace {

using Corvane::InfiniteGenerator::InfiniteObjectGenerator;
using Corvane::InfiniteGenerator::InfiniteObjectHistory;
using Corvane::InfiniteGenerator::InfiniteObjectManager;
using Corvane::InfiniteGenerator::ObjectLocation;
using Corvane::InfiniteObjects::CollidableObject;
using Corvane::InfiniteObjects::InfiniteObject;
using Corvane::InfiniteObjects::ObjectType;
using Corvane::InfiniteObjects::PlatformObject;
using Corvane::InfiniteObjects::SceneObject;

struct RunnerSceneTrack : ::testing::Test {
    runner_test::RunnerSceneFile scene;
    zd::CapturedLog* log = scene.log;
    InfiniteObjectGenerator* generator = nullptr;
    InfiniteObjectHistory* history = nullptr;
    InfiniteObjectManager* catalogue = nullptr;

    void SetUp() override {
        // Power-ups are laid once bought: the coin magnet has been. One
        // sequence of draws, so the run is the same every time.
        scene.engine->settings().SetInt("PowerUp1", 1);
        scene.engine->random().Seed(1);
        ASSERT_TRUE(scene.Load()) << Logged();
        generator = InfiniteObjectGenerator::instance.get();
        history = InfiniteObjectHistory::instance;
        catalogue = InfiniteObjectManager::instance;
        ASSERT_TRUE(generator && history && catalogue);
    }

    std::string Logged() const {
        std::string s;
        for (const auto& e : log->Entries()) s += e.text + "\n";
        return s;
    }

    std::vector<InfiniteObject*> Chain(ObjectLocation location, bool scenery) const {
        std::vector<InfiniteObject*> chain;
        for (InfiniteObject* p = history->GetBottomInfiniteObject(location, scenery);
             p && chain.size() < 1000; p = p->GetInfiniteObjectParent())
            chain.push_back(p);
        return chain;
    }

    // Where a piece starts and ends along its facing, from its measured size.
    static glm::vec3 Size(const InfiniteObject& piece) {
        if (const auto* p = dynamic_cast<const PlatformObject*>(&piece)) return p->overrideSize;
        return static_cast<const SceneObject&>(piece).overrideSize;
    }
    static glm::vec3 Centre(const InfiniteObject& piece) {
        const zd::Node& n = piece.node();
        const glm::vec3 o = piece.GetStartPosition();
        return n.position() - (n.right() * o.x + glm::vec3(0.0f, o.y, 0.0f) + n.forward() * o.z);
    }
    static glm::vec3 Start(const InfiniteObject& piece) {
        return Centre(piece) - piece.node().forward() * (Size(piece).z * 0.5f);
    }
    static glm::vec3 End(const InfiniteObject& piece) {
        return Centre(piece) + piece.node().forward() * (Size(piece).z * 0.5f) +
               glm::vec3(0.0f, Size(piece).y, 0.0f);
    }

    // Platforms and scenery meet end to end, slopes included.
    void ExpectGapless(ObjectLocation location, bool scenery, const std::string& when) const {
        const auto chain = Chain(location, scenery);
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const glm::vec3 gap = Start(*chain[i]) - End(*chain[i - 1]);
            EXPECT_LT(zd::Magnitude(gap), 1e-2f) << when << ": " << (scenery ? "scenery " : "platform ") << i
                                                 << " (" << chain[i]->node().name << ")";
        }
    }
};

// As loaded: the track reaches the horizon without gaps, lined with
// scenery; collidables stand only on the straight platforms that offer
// positions, in a lane, in the middle 80 % of the platform.
TEST_F(RunnerSceneTrack, LaysAGaplessTrackToTheHorizon) {
    EXPECT_EQ(log->CountAt(zd::LogLevel::Error), 0u) << Logged();
    const auto platforms = Chain(ObjectLocation::Center, false);
    ASSERT_GE(platforms.size(), 6u);
    if (!generator->GetTurnPlatform(ObjectLocation::Center)) {  // a turn ends the straight track
        EXPECT_GE(platforms.back()->node().position().z, std::sqrt(generator->sqrHorizon));
    }
    EXPECT_NEAR(zd::Magnitude(Start(*platforms.front())), 0.0f, 1e-4f) << "from the origin";
    ExpectGapless(ObjectLocation::Center, false, "laid");
    ExpectGapless(ObjectLocation::Center, true, "laid");
    EXPECT_GE(Chain(ObjectLocation::Center, true).size(), 4u);

    int collidables = 0;
    for (const InfiniteObject* p : platforms) {
        const auto& platform = static_cast<const PlatformObject&>(*p);
        for (zd::Node* child : platform.node().children()) {
            const auto* c = child->GetComponent<CollidableObject>();
            if (!c) continue;
            ++collidables;
            EXPECT_GT(platform.collidablePositions, 0) << platform.node().name;
            const glm::vec3 local = child->localPosition();
            EXPECT_NEAR(std::fmod(std::fabs(local.x), 2.0f), 0.0f, 1e-4f) << "in a lane: " << child->name;
            EXPECT_LE(std::fabs(local.z), platform.overrideSize.z * 0.4f + 1e-3f) << child->name;
        }
    }
    EXPECT_GT(collidables, 0);
}

// A long run, taking every turn the track offers (right where it can): the
// track stays gapless, pieces behind the player go, every kind of piece
// appears, and nothing is logged.
TEST_F(RunnerSceneTrack, ALongRunTakesTheTurnsAndKeepsTheTrackWhole) {
    constexpr float kStep = 0.5f;
    int turns = 0;
    for (int step = 0; step < 6000; ++step) {
        generator->MoveObjects(kStep);
        PlatformObject* turn = generator->GetTurnPlatform(ObjectLocation::Center);
        if (!turn || zd::Dot(turn->node().position(), generator->GetMoveDirection()) > 0.0f) continue;
        const bool right = turn->rightTurn;
        const glm::vec3 direction = right ? turn->node().right() : -turn->node().right();
        glm::vec3 offset;
        ASSERT_TRUE(generator->UpdateSpawnDirection(direction, true, right, true, offset)) << "step " << step;
        ++turns;
        ExpectGapless(ObjectLocation::Center, false, "turn " + std::to_string(turns));
    }
    EXPECT_GE(turns, 2);
    ExpectGapless(ObjectLocation::Center, false, "after the run");
    ExpectGapless(ObjectLocation::Center, true, "after the run");
    EXPECT_EQ(log->Entries().size(), 0u) << Logged();

    const glm::vec3 forward = generator->GetMoveDirection();
    for (const bool scenery : {false, true}) {
        const auto chain = Chain(ObjectLocation::Center, scenery);
        if (scenery && chain.empty()) continue;  // a branch just taken may not be lined yet
        ASSERT_FALSE(chain.empty());
        EXPECT_GE(zd::Dot(chain.front()->node().position(), forward), generator->removeHorizon - 60.0f)
            << "the oldest piece is close behind";
        EXPECT_LT(chain.size(), 40u);
    }
    // Every template was laid at least once somewhere.
    for (int i = 0; i < catalogue->GetTotalObjectCount(); ++i) {
        const InfiniteObject* t = catalogue->ObjectIndexToObject(i);
        if (t->GetObjectType() == ObjectType::PowerUp) continue;  // rare: at least one kind, below
        EXPECT_NE(history->GetObjectSpawnIndex(i), -1) << t->node().name;
    }
    int powerUps = 0;
    for (int i = 0; i < catalogue->GetTotalObjectCount(); ++i)
        if (catalogue->ObjectIndexToObject(i)->GetObjectType() == ObjectType::PowerUp &&
            history->GetObjectSpawnIndex(i) != -1)
            ++powerUps;
    EXPECT_GE(powerUps, 1);
}

}  // namespace
