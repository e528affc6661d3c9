#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/animation/Animator.h"
#include "platform/services/Log.h"
#include "player/PlayerAnimation.h"

namespace Corvane::Player::test {
namespace {

using Game::GameOverType;

const char* const kClips[] = {"Run",           "RunJump", "RunSlide",      "RunRightStrafe",
                              "RunLeftStrafe", "Attack",  "BackwardDeath", "ForwardDeath",
                              "Idle"};

// A run controller (for its events), a "sky" with its own clip, and a
// character whose PlayerAnimation drives either clips or an animator.
struct AnimationFixture {
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine = zd::test::EngineBuilder().Log(log).Make();
    Game::GameManager* gm = nullptr;
    zd::Animation* sky = nullptr;
    zd::Animation* clips = nullptr;
    zd::Animator* animator = nullptr;
    PlayerAnimation* anim = nullptr;

    explicit AnimationFixture(bool mecanim, const std::string& leftStrafe = "RunLeftStrafe") {
        gm = engine->CreateNode("Game")->AddComponent<Game::GameManager>();
        zd::Node* skyNode = engine->CreateNode("sky");
        sky = skyNode->AddComponent<zd::Animation>();
        sky->AddClip({"Clouds", 10.0f, zd::WrapMode::Loop});
        sky->clip = "Clouds";
        sky->playAutomatically = false;

        zd::Node* character = engine->CreateNode("Runner");
        if (mecanim) {
            animator = character->AddComponent<zd::Animator>();
            animator->SetController(Controller());
        } else {
            clips = character->AddComponent<zd::Animation>();
            clips->playAutomatically = false;
            for (const char* c : kClips) clips->AddClip({c, 1.0f, zd::WrapMode::Default});
        }
        anim = character->AddComponent<PlayerAnimation>();
        anim->useMecanim = mecanim;
        anim->runLeftStrafeAnimationName = leftStrafe;
        engine->Tick();  // Start: Init
    }

    // Run, with a transition into each action while its boolean is set.
    static zd::AnimatorController Controller() {
        zd::AnimatorController c;
        c.parameters.push_back({"Speed", zd::AnimatorControllerParameterType::Float});
        c.states.push_back({"Run", 1.0f, 1.0f, true});
        for (const char* name : kClips) {
            const std::string n = name;
            if (n == "Run" || n == "Idle") continue;
            c.parameters.push_back({n, zd::AnimatorControllerParameterType::Bool});
            c.states.push_back({n, 1.0f, 1.0f, false});
            zd::AnimatorStateTransition t;
            t.from = "Run";
            t.to = n;
            t.conditions.push_back({zd::AnimatorConditionMode::If, n});
            t.duration = 0.1f;
            c.transitions.push_back(t);
        }
        c.defaultState = "Run";
        return c;
    }

    std::vector<std::string> Playing() const {
        std::vector<std::string> out;
        for (const auto& s : clips->states())
            if (s->enabled) out.push_back(s->name);
        return out;
    }
};

// Init puts every clip on its blend layer with its wrap mode; an action
// whose name is empty is left as it was.
TEST(PlayerAnimation, InitSetsUpTheClipsLayersAndWrapModes) {
    AnimationFixture f(false, "");
    struct Expect {
        const char* clip;
        zd::WrapMode wrap;
        int layer;
    };
    const Expect expected[] = {
        {"Run", zd::WrapMode::Loop, 0},
        {"RunRightStrafe", zd::WrapMode::Once, 1},
        {"RunLeftStrafe", zd::WrapMode::Default, 0},  // its name setting is empty
        {"RunJump", zd::WrapMode::ClampForever, 1},
        {"RunSlide", zd::WrapMode::ClampForever, 1},
        {"Attack", zd::WrapMode::Once, 1},
        {"BackwardDeath", zd::WrapMode::ClampForever, 2},
        {"ForwardDeath", zd::WrapMode::ClampForever, 2},
        {"Idle", zd::WrapMode::Loop, 3},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.clip);
        const zd::AnimationState* s = (*f.clips)[e.clip];
        EXPECT_EQ(s->wrapMode, e.wrap);
        EXPECT_EQ(s->layer, e.layer);
    }
    EXPECT_EQ(f.anim->sky.get(), &f.sky->node());
}

// With clips: the run starts with the run controller's start; the actions
// play over it on their layer; the run's end stops the run (and, unless the
// player quit, freezes the pose); a reset stands idle.
TEST(PlayerAnimation, ClipsFollowThePlayersEvents) {
    struct Case {
        const char* what;
        void (*act)(AnimationFixture&);
        std::vector<std::string> playing;  // after the event and half a second
        bool componentEnabled;
        bool skyPlaying;
    };
    const Case cases[] = {
        {"start", [](AnimationFixture&) {}, {"Run"}, true, true},
        {"jump", [](AnimationFixture& f) { f.anim->Jump(); }, {"Run", "RunJump"}, true, true},
        {"slide", [](AnimationFixture& f) { f.anim->Slide(); }, {"Run", "RunSlide"}, true, true},
        {"strafe right",
         [](AnimationFixture& f) { f.anim->Strafe(true); },
         {"Run", "RunRightStrafe"},
         true,
         true},
        {"strafe left",
         [](AnimationFixture& f) { f.anim->Strafe(false); },
         {"Run", "RunLeftStrafe"},
         true,
         true},
        {"attack", [](AnimationFixture& f) { f.anim->Attack(); }, {"Run", "Attack"}, true, true},
        {"jump then land on an obstacle",
         [](AnimationFixture& f) {
             f.anim->Jump();
             f.anim->Run();
         },
         {"Run"},
         true,
         true},
        {"death at a wall",
         [](AnimationFixture& f) { f.anim->GameOver(GameOverType::Wall); },
         {},
         false,
         false},
        {"quit", [](AnimationFixture& f) { f.anim->GameOver(GameOverType::Quit); }, {}, true, false},
        {"reset",
         [](AnimationFixture& f) {
             f.anim->GameOver(GameOverType::Pit);
             f.anim->ResetValues();
         },
         {"Idle"},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationFixture f(false);
        f.clips->Play("Idle");
        f.gm->StartGame(false);
        c.act(f);
        f.engine->RunFrames(30);
        EXPECT_EQ(f.Playing(), c.playing);
        EXPECT_EQ(f.clips->enabled(), c.componentEnabled);
        EXPECT_EQ(f.sky->IsPlaying("Clouds"), c.skyPlaying);
    }
}

// The run clip's rate follows the run's speed between the slow and fast
// rates; a pause holds every clip and the resume gives each its rate back.
TEST(PlayerAnimation, RunClipRateFollowsTheRunAndSurvivesAPause) {
    AnimationFixture f(false);
    f.anim->slowRunSpeed = 0.5f;
    f.anim->fastRunSpeed = 2.0f;
    f.gm->StartGame(false);
    zd::AnimationState* run = (*f.clips)["Run"];
    f.anim->SetRunSpeed(12.0f, 0.5f);
    EXPECT_FLOAT_EQ(run->speed, 1.25f);
    f.anim->SetRunSpeed(30.0f, 4.0f);
    EXPECT_FLOAT_EQ(run->speed, 2.0f) << "the range's end";
    f.anim->SetRunSpeed(1.0f, -1.0f);
    EXPECT_FLOAT_EQ(run->speed, 0.5f);

    f.anim->SetRunSpeed(12.0f, 0.5f);
    const float before = run->time;
    f.gm->PauseGame(true);
    f.engine->RunFrames(30);
    EXPECT_FLOAT_EQ(run->time, before);
    for (const auto& s : f.clips->states()) EXPECT_EQ(s->speed, 0.0f) << s->name;
    f.gm->PauseGame(false);
    EXPECT_FLOAT_EQ(run->speed, 1.25f);
    EXPECT_FLOAT_EQ((*f.clips)["Idle"]->speed, 1.0f);
}

// With the animator: actions set their booleans, each cleared in the first
// frame in which the machine heads into the action's state; the deaths pick
// forward (a jump obstacle) or backward (anything else); the run's speed is
// the "Speed" parameter, and a pause stops the machine.
TEST(PlayerAnimation, AnimatorParametersFollowThePlayersEvents) {
    AnimationFixture f(true);
    f.anim->Jump();
    EXPECT_TRUE(f.animator->GetBool("RunJump"));
    f.engine->Tick();
    EXPECT_EQ(f.animator->GetNextAnimatorStateInfo(0).fullPathHash,
              zd::Animator::StringToHash("Base Layer.RunJump"));
    EXPECT_FALSE(f.animator->GetBool("RunJump")) << "cleared as the machine heads into the state";

    struct Death {
        GameOverType type;
        const char* set;
        const char* clear;
    };
    for (const Death& d : {Death{GameOverType::Wall, "BackwardDeath", "ForwardDeath"},
                           Death{GameOverType::JumpObstacle, "ForwardDeath", "BackwardDeath"},
                           Death{GameOverType::Pit, "BackwardDeath", "ForwardDeath"}}) {
        AnimationFixture g(true);
        g.anim->GameOver(d.type);
        EXPECT_TRUE(g.animator->GetBool(d.set)) << static_cast<int>(d.type);
        EXPECT_FALSE(g.animator->GetBool(d.clear)) << static_cast<int>(d.type);
    }

    f.anim->SetRunSpeed(14.0f, 0.3f);
    EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 14.0f);
    f.anim->Slide();
    f.anim->ResetValues();
    EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(f.animator->GetBool("RunSlide"));
    f.gm->PauseGame(true);
    EXPECT_EQ(f.animator->speed, 0.0f);
    f.gm->PauseGame(false);
    EXPECT_EQ(f.animator->speed, 1.0f);
}

// A store preview's behaviours never start: Idle binds the clips itself.
TEST(PlayerAnimation, IdleWithoutInitBindsTheClips) {
    auto engine = zd::test::EngineBuilder().Make();
    zd::Node* preview = engine->CreateNode("Preview");
    auto* clips = preview->AddComponent<zd::Animation>();
    clips->AddClip({"Idle", 1.0f, zd::WrapMode::Default});
    auto* anim = preview->AddComponent<PlayerAnimation>();
    anim->SetEnabled(false);
    engine->Tick();
    ASSERT_FALSE(anim->initialized());
    anim->Idle();
    EXPECT_TRUE(clips->IsPlaying("Idle"));
    EXPECT_EQ((*clips)["Idle"]->wrapMode, zd::WrapMode::Loop);
    engine->RunFrames(90);
    EXPECT_TRUE(clips->IsPlaying("Idle")) << "it loops";
}

}  // namespace
}  // namespace Corvane::Player::test
