#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerScene.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/audio/AudioSource.h"
#include "player/DeathTrigger.h"
#include "player/PlayerController.h"
#include "player/TurnTrigger.h"
#include "player/TutorialTrigger.h"
#include "player/matrix.h"
#include "player/matrixTrigger.h"

namespace Corvane::Player::test {
namespace {

using InfiniteObjects::PlatformObject;

// A trigger cube of `size` at `at` on `layer`, carrying T; under `parent` when given.
template <class T>
T* Volume(PlayerScene& s, const glm::vec3& at, int layer = 0, zd::Node* parent = nullptr,
          glm::vec3 size = glm::vec3(4.0f)) {
    zd::Node* n = s.engine->CreateNode("Volume", parent);
    n->layer = layer;
    n->SetPosition(at);
    auto* box = n->AddComponent<zd::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return n->AddComponent<T>();
}

// A collider on `layer` with a kinematic body at `at`: something other than the player.
zd::Node* Body(PlayerScene& s, const glm::vec3& at, int layer) {
    zd::Node* n = s.engine->CreateNode("Body");
    n->layer = layer;
    n->SetPosition(at);
    n->AddComponent<zd::SphereCollider>();
    auto* body = n->AddComponent<zd::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return n;
}

void RunTo(PlayerScene& s, const glm::vec3& at) {
    s.player().node().SetPosition(at);
    s.engine->Tick();
}

// A turn trigger on a platform that turns only one way turns the player
// that way whatever it draws; the player entering twice before leaving
// turns once; leaving, or the platform coming back from its pool, makes it
// ready again.
TEST(TurnTrigger, TurnsTheWayThePlatformAllows) {
    for (bool right : {false, true}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(right ? "right" : "left") + " turn, seed " + std::to_string(seed));
            PlayerScene s;
            s.engine->random().Seed(seed);
            s.Start();
            s.track->rightBranchHeading = 90.0f;
            s.track->leftBranchHeading = 270.0f;
            PlatformObject* platform = s.Platform({0.0f, 0.0f, 10.0f}, 0.0f, [&](PlatformObject& p) {
                p.rightTurn = right;
                p.leftTurn = !right;
                p.straight = false;
            });
            auto* trigger = Volume<TurnTrigger>(s, {0.0f, 1.0f, 15.0f}, 0, &platform->node());
            s.engine->Tick();
            ASSERT_EQ(trigger->platform.get(), platform);
            RunTo(s, {0.0f, 0.0f, 15.0f});
            EXPECT_TRUE(trigger->hasTurned);
            EXPECT_TRUE(s.player().canUpdatePosition);
            EXPECT_NEAR(zd::EulerAngles(s.player().targetRotation).y, right ? 90.0f : 270.0f, 1e-3f);
        }
    }
}

TEST(TurnTrigger, OncePerEntry) {
    PlayerScene s;
    s.Start();
    s.track->rightBranchHeading = 90.0f;
    PlatformObject* platform = s.Platform({0.0f, 0.0f, 10.0f}, 0.0f, [](PlatformObject& p) {
        p.rightTurn = true;
        p.straight = false;
    });
    auto* trigger = Volume<TurnTrigger>(s, {0.0f, 1.0f, 15.0f}, 0, &platform->node());
    s.engine->Tick();
    RunTo(s, {0.0f, 0.0f, 15.0f});
    ASSERT_TRUE(trigger->hasTurned);
    s.track->rightBranchHeading = 90.0f;  // a second branch the same way, were the player to turn again
    const glm::vec3 offset = s.player().turnOffset;
    s.track->branchOffset = {0.0f, 0.0f, 99.0f};
    RunTo(s, {0.5f, 0.0f, 15.5f});  // still inside
    EXPECT_EQ(s.player().turnOffset, offset) << "no second turn";
    RunTo(s, {0.0f, 0.0f, 30.0f});  // out
    EXPECT_FALSE(trigger->hasTurned);
    trigger->hasTurned = true;
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);  // handed out again
    EXPECT_FALSE(trigger->hasTurned);
}

// A pit's volume ends the run through the run controller when the player
// falls in; anything else falling in does not.
TEST(DeathTrigger, ThePlayerFallingInEndsTheRun) {
    PlayerScene s;
    s.Start();
    Volume<DeathTrigger>(s, {0.0f, -5.0f, 40.0f});
    s.engine->Tick();
    Body(s, {0.0f, -5.0f, 40.0f}, kCoinLayer);
    s.engine->Tick();
    EXPECT_TRUE(s.gm->gameActive) << "a coin is not the player";
    RunTo(s, {0.0f, -6.0f, 40.0f});
    EXPECT_FALSE(s.gm->gameActive);
    EXPECT_TRUE(s.gm->gameOverPending());
    s.Frames(130);
    EXPECT_EQ(s.gui->shown, Game::GUIState::EndGame);
}

// A tutorial volume shows its hint while the player is inside, at the end
// of the frame of entering and leaving; it is off from the start, and its
// volume reaches it all the same. Only the player counts.
TEST(TutorialTrigger, ShowsTheHintWhileThePlayerIsInside) {
    PlayerScene s;
    s.Start();
    auto* tutorial = Volume<TutorialTrigger>(s, {0.0f, 1.0f, 40.0f});
    tutorial->tutorialType = Game::TutorialType::Turn;
    s.engine->Tick();
    EXPECT_FALSE(tutorial->enabled());
    Body(s, {0.0f, 1.0f, 40.0f}, kCoinLayer);
    s.engine->Tick();
    RunTo(s, {0.0f, 0.0f, 40.0f});
    EXPECT_EQ(s.gui->tutorials, (std::vector<std::string>{"show Turn"}));
    RunTo(s, {0.0f, 0.0f, 60.0f});
    EXPECT_EQ(s.gui->tutorials, (std::vector<std::string>{"show Turn", "hide Turn"}));
}

// The decorative volumes play their sound (and clip) when the player passes.
TEST(DecorativeTriggers, PlayWhenThePlayerPasses) {
    PlayerScene s;
    s.Start();
    auto* up = Volume<matrixTrigger>(s, {0.0f, 1.0f, 40.0f});
    auto* upSound = up->node().AddComponent<zd::AudioSource>();
    upSound->playOnCreate = false;
    upSound->clip.name = "tap.wav";
    auto* clips = up->node().AddComponent<zd::Animation>();
    clips->playAutomatically = false;
    clips->AddClip({"matrix_up", 2.0f, zd::WrapMode::Once});
    auto* plain = Volume<::matrix>(s, {0.0f, 1.0f, 60.0f});
    auto* plainSound = plain->node().AddComponent<zd::AudioSource>();
    plainSound->playOnCreate = false;
    plainSound->clip.name = "tap.wav";
    s.engine->Tick();

    RunTo(s, {0.0f, 0.0f, 40.0f});
    EXPECT_TRUE(upSound->isPlaying());
    EXPECT_TRUE(clips->IsPlaying("matrix_up"));
    EXPECT_FALSE(plainSound->isPlaying());
    RunTo(s, {0.0f, 0.0f, 60.0f});
    EXPECT_TRUE(plainSound->isPlaying());
}

}  // namespace
}  // namespace Corvane::Player::test
