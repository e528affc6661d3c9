// The drive scenes' small behaviours: the cockpit's text mirrors, the
// movers, spinners and followers, the score gate and the sound trigger.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "CockpitFixture.h"
#include "drive/Manager_Game.h"
#include "drive/aaa.h"
#include "drive/dragon.h"
#include "drive/fenykovet.h"
#include "drive/gear.h"
#include "drive/kerek.h"
#include "drive/powerupsound.h"
#include "drive/rendeltun.h"
#include "drive/rotatepower.h"
#include "drive/rpm.h"
#include "drive/sky.h"
#include "drive/textmesh.h"
#include "platform/math/Quaternion.h"
#include "platform/presentation/audio/AudioListenerState.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/TextMesh.h"
#include "platform/presentation/ui/Text.h"

namespace cockpit_test {
namespace {

// Gives the angle of the turn that takes one rotation to the other, in degrees. A quaternion and
// its negative stand for the same rotation, so the sign of the dot product is dropped. Rounding
// can lift the product of two unit quaternions a little above 1, where acos gives NaN, hence the
// limit. The dot product is the cosine of half the angle: 0.5 gives 60 degrees, doubled to 120.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.0f * std::acos(d) * 57.29578f;
}

// Each mirror type is tried twice: with a label that carries its tag, where the text must follow,
// and in a scene without one, where the text set beforehand must survive.
TEST(TextMirrors, CopyTheirTaggedLabelEveryFrameAndKeepTheirTextWithoutOne) {
    struct Case {
        const char* tag;
        // The three lambdas add unrelated component types, so they share one signature that
        // returns the common base pointer.
        std::function<zd::Behaviour*(zd::Node*)> add;
    };
    const Case cases[] = {
        {"Finish", [](zd::Node* n) { return n->AddComponent<rpm>(); }},
        {"gear", [](zd::Node* n) { return n->AddComponent<gear>(); }},
        {"feny", [](zd::Node* n) { return n->AddComponent<textmesh>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A scene for each case, so that no label or mirror of an earlier case is still there to
        // be found.
        CockpitScene s;
        zd::Node* labelNode = s.engine->CreateNode("Label");
        labelNode->tag = c.tag;
        auto* label = labelNode->AddComponent<zd::Text>();
        label->text = "3";
        zd::Node* decoy = s.engine->CreateNode("Decoy");  // untagged: never copied
        decoy->AddComponent<zd::Text>()->text = "decoy";
        zd::Node* mirrorNode = s.engine->CreateNode("Mirror");
        auto* shown = mirrorNode->AddComponent<zd::TextMesh>();
        shown->text = "designer";
        // The mirror joins last, when the label already has its tag and text, so one frame is
        // enough for the first copy.
        c.add(mirrorNode);
        s.engine->RunFrames(1);
        EXPECT_EQ(shown->text, "3");
        label->text = "4";
        s.engine->RunFrames(1);
        EXPECT_EQ(shown->text, "4");  // the very next frame

        CockpitScene bare;  // no label with the tag
        auto* lonely = bare.engine->CreateNode("Mirror")->AddComponent<zd::TextMesh>();
        lonely->text = "designer";
        c.add(&lonely->node());
        // Several frames rather than one, because a mirror that copies every frame could also
        // blank its text in a later one.
        bare.engine->RunFrames(3);
        EXPECT_EQ(lonely->text, "designer");
    }
}

// The yaw of 90 degrees turns the node's own forward onto the x axis, so moving along that would
// change x. Only z may change: 5 + 6 units a second for one second = 11. The scene has no car, so
// Run holds no velocity and just ticks.
TEST(Movers, KerekMovesAlongWorldForwardWhateverItsRotation) {
    CockpitScene s;
    zd::Node* n = s.engine->CreateNode("Wheel");
    n->SetPosition({2.0f, 1.0f, 5.0f});
    n->SetEulerAngles({0.0f, 90.0f, 30.0f});
    n->AddComponent<kerek>()->speed = 6.0f;
    s.Run(1.0);
    EXPECT_NEAR(n->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(n->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(n->position().z, 11.0f, 1e-3f);
}

// The expected distance comes from the steps actually taken, not from the second that was run,
// since the number of 0.02 s steps that fit into 60 frames can be off by one. At speed 10 a step
// is 0.2 units, so 50 steps make 10. The yaw of -90 degrees shows that the way is world z and not
// the body's own forward.
TEST(Movers, DragonMovesItsBodyOneStepOfSpeedAtEveryPhysicsStep) {
    CockpitScene s;
    zd::Node* n = s.engine->CreateNode("Dragon");
    n->SetPosition({0.0f, 2.0f, 0.0f});
    n->SetEulerAngles({0.0f, -90.0f, 0.0f});
    auto* body = n->AddComponent<zd::Rigidbody>();
    body->isKinematic = true;
    n->AddComponent<zd::BoxCollider>();
    n->AddComponent<dragon>()->speed = 10.0f;
    s.Run(1.0);
    const auto steps = static_cast<float>(s.engine->time().fixedStepCount);
    // Without this bound, a run with no physics steps would expect a distance of 0 and pass with a
    // body that never moved.
    ASSERT_GT(steps, 40.0f);
    EXPECT_NEAR(n->position().z, 10.0f * 0.02f * steps, 1e-3f);
    EXPECT_NEAR(n->position().x, 0.0f, 1e-4f);
}

TEST(Movers, AaaTiltsWithTheDeviceAtTheSameEaseAtAnyFrameRate) {
    // 80 % of the way in 1/60 s: at 60 frames per second one frame, at 30 the
    // same in half a frame (96 % in one).
    const glm::quat target = zd::Euler(20.0f, 0.0f, -50.0f);  // half a g to the right
    // The share of the starting angle still to go after the same 1/30 s, one entry for each frame
    // rate.
    float left[2] = {};
    const double rates[2] = {1.0 / 60.0, 1.0 / 30.0};
    for (int r = 0; r < 2; ++r) {
        CockpitScene s(rates[r]);
        zd::Node* n = s.engine->CreateNode("Tilt");
        n->AddComponent<aaa>();
        s.engine->input().SetAcceleration({0.5f, 0.0f, -0.85f});
        // Taken before the first frame, while the node has not begun to tilt; the later angle is
        // divided by it.
        const float start = AngleBetween(n->rotation(), target);
        // Two frames at 60 per second, but a single one at 30.
        s.Run(1.0 / 30.0);
        left[r] = AngleBetween(n->rotation(), target) / start;
        // After a further second the rest of the way must be negligible at either rate, which
        // shows that the ease ends at the target and not merely near it.
        s.Run(1.0);
        EXPECT_LT(AngleBetween(n->rotation(), target), 0.01f);
    }
    // Each 1/60 s leaves 20 % of the way, so two of them leave 0.2 * 0.2 = 0.04. The single longer
    // frame has to arrive at the same share, which a fixed 80 % per frame would miss with 0.2.
    EXPECT_NEAR(left[0], 0.04f, 1e-3f);
    EXPECT_NEAR(left[1], 0.04f, 1e-3f);
}

TEST(Movers, RotatepowerSpinsAboutItsOwnUpAxis) {
    CockpitScene s;
    zd::Node* n = s.engine->CreateNode("PowerUp");
    n->SetEulerAngles({0.0f, 0.0f, 90.0f});  // lying on its side: its up is world -x
    // Both axes are copied before the spin, as the reference for the checks after it.
    const glm::vec3 up = n->up();
    const glm::vec3 forward = n->forward();
    n->AddComponent<rotatepower>();
    s.Run(1.0);
    // A turn about the node's own up axis leaves that axis where it was; a turn about world up
    // would swing it round.
    EXPECT_LT(glm::length(n->up() - up), 1e-4f);
    // The clamp keeps rounding from pushing acos out of its domain. The result has no sign, so a
    // turn of +50 would pass here as well, and the cross product further down settles the
    // direction.
    const float turned = std::acos(glm::clamp(glm::dot(n->forward(), forward), -1.0f, 1.0f)) * 57.29578f;
    EXPECT_NEAR(turned, 50.0f, 0.01f);
    // -50 degrees about up: forward turns towards -right.
    EXPECT_LT(glm::dot(glm::cross(forward, n->forward()), up), 0.0f);
}

// The two followers differ. The sky drops its own x and y to 0 and takes the camera's z, while the
// light keeps its x and y and stays 100 ahead: 50 + 100 = 150, then 80 + 100 = 180.
TEST(Followers, SkyAndLightKeepToTheCameraAlongTheRoad) {
    CockpitScene s;
    zd::Node* cam = s.engine->CreateNode("Camera");
    cam->SetPosition({3.0f, 4.0f, 50.0f});
    zd::Node* skyNode = s.engine->CreateNode("Sky");
    skyNode->SetPosition({7.0f, 8.0f, 9.0f});
    skyNode->AddComponent<sky>()->cam = cam;
    zd::Node* light = s.engine->CreateNode("Light");
    light->SetPosition({-2.0f, 30.0f, 0.0f});
    light->AddComponent<fenykovet>()->cam = cam;
    zd::Node* stray = s.engine->CreateNode("Stray");  // no camera set: stays
    stray->SetPosition({1.0f, 1.0f, 1.0f});
    stray->AddComponent<sky>();
    stray->AddComponent<fenykovet>();
    s.engine->RunFrames(1);
    // Exact comparison works because these whole numbers have exact float values.
    EXPECT_EQ(skyNode->position(), glm::vec3(0.0f, 0.0f, 50.0f));
    EXPECT_EQ(light->position(), glm::vec3(-2.0f, 30.0f, 150.0f));
    // The camera's x changes along with its z, so a follower that copied x would be noticed.
    cam->SetPosition({-1.0f, 4.0f, 80.0f});
    s.engine->RunFrames(1);
    EXPECT_EQ(skyNode->position(), glm::vec3(0.0f, 0.0f, 80.0f));
    EXPECT_EQ(light->position(), glm::vec3(-2.0f, 30.0f, 180.0f));
    EXPECT_EQ(stray->position(), glm::vec3(1.0f, 1.0f, 1.0f));
}

// Adds a second named layer and a maker of colliders to the bare scene. The tests pass these
// colliders to the trigger methods by hand, so which contacts happen, and in what order, is up to
// the test.
struct TriggerScene : CockpitScene {
    static constexpr int kBabLayer = 12;
    TriggerScene() { engine->Get<zd::PhysicsWorld>().SetLayerName(kBabLayer, "bab"); }
    // The collider belongs to its node, so the reference holds only as long as that node exists.
    zd::BoxCollider& ColliderOn(int layer, const std::string& name) {
        zd::Node* n = engine->CreateNode(name);
        n->layer = layer;
        return *n->AddComponent<zd::BoxCollider>();
    }
};

// A car can have more than one collider, and each of them leaves the gate on its own. The pass
// must still count once.
TEST(ScoreGate, ThePlayersCarLeavingItScoresOnePassOnceAndRemovesIt) {
    TriggerScene s;
    auto* game = s.engine->CreateNode("GameManager")->AddComponent<Manager_Game>();
    zd::Node* gateNode = s.engine->CreateNode("Gate");
    gateNode->AddComponent<zd::BoxCollider>()->isTrigger = true;
    auto* gate = gateNode->AddComponent<rendeltun>();
    // Lets the controller and the gate start before the first exit is reported.
    s.engine->RunFrames(1);
    ASSERT_EQ(game->score, 0);

    zd::BoxCollider& traffic = s.ColliderOn(9, "Traffic");
    gate->OnVolumeExit(traffic);
    EXPECT_EQ(game->score, 0);
    EXPECT_TRUE(s.engine->Find("Gate"));

    zd::BoxCollider& body = s.ColliderOn(kPlayerLayer, "CarBody");
    zd::BoxCollider& bumper = s.ColliderOn(kPlayerLayer, "CarBumper");
    // Both exits come before the next frame, so the second one reaches a gate that has already
    // counted its pass. It must add nothing: the score is 10, not 20.
    gate->OnVolumeExit(body);
    gate->OnVolumeExit(bumper);  // the car's second collider, in the same step
    EXPECT_EQ(game->score, 10);
    // The gate's node goes by the end of this frame, so the gate pointer is not used after it.
    s.engine->RunFrames(1);
    EXPECT_FALSE(s.engine->Find("Gate"));
    EXPECT_EQ(game->score, 10);
}

// The scene has no controller to score for. The exit must neither log an error nor keep the gate
// from being removed.
TEST(ScoreGate, WithoutADriveGameThePassOnlyRemovesTheGate) {
    TriggerScene s;
    zd::Node* gateNode = s.engine->CreateNode("Gate");
    auto* gate = gateNode->AddComponent<rendeltun>();
    s.engine->RunFrames(1);
    gate->OnVolumeExit(s.ColliderOn(kPlayerLayer, "Car"));
    s.engine->RunFrames(1);
    EXPECT_FALSE(s.engine->Find("Gate"));
    // The leading letter is left out so that both "Error" and "error" are found.
    EXPECT_EQ(s.log->CountContaining("rror"), 0u);
}

TEST(PowerUpSound, PlaysTheFirstSoundForLayerBabAndTheSecondForAnythingElse) {
    TriggerScene s;
    zd::Node* n = s.engine->CreateNode("PowerUp");
    auto* source = n->AddComponent<zd::AudioSource>();
    // With this off, the source plays only if the trigger starts it, which gives the isPlaying
    // check below its meaning.
    source->playOnCreate = false;
    // Not 1, so that a trigger passing the source's own volume on as the scale would be caught by
    // the check for 1.
    source->volume = 0.5f;
    auto* trigger = n->AddComponent<powerupsound>();
    trigger->sound = {"powerup.wav"};
    trigger->sound2 = {"coin.wav"};
    s.engine->RunFrames(1);
    auto& audio = s.engine->Get<zd::AudioListenerState>();

    trigger->OnVolumeEnter(s.ColliderOn(TriggerScene::kBabLayer, "Bab"));
    trigger->OnVolumeEnter(s.ColliderOn(kPlayerLayer, "Car"));
    trigger->OnVolumeEnter(s.ColliderOn(0, "Other"));
    // Stops the test here on a wrong count, because the loop below reads three entries by index.
    ASSERT_EQ(audio.oneShots().size(), 3u);
    const char* expected[] = {"powerup.wav", "coin.wav", "coin.wav"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.oneShots()[i].clip, expected[i]);
        EXPECT_EQ(audio.oneShots()[i].volumeScale, 1.0f);
        EXPECT_EQ(audio.oneShots()[i].source, source->Id());
    }
    // The sounds are one-shots, which leave the source's own playback alone.
    EXPECT_FALSE(source->isPlaying());

    trigger->sound2 = {};  // unset: nothing to play
    trigger->OnVolumeEnter(s.ColliderOn(0, "Another"));
    // No frame has run since the first three contacts, so the list still holds them and a fourth
    // entry could only come from the unset sound.
    EXPECT_EQ(audio.oneShots().size(), 3u);
}

}  // namespace
}  // namespace cockpit_test
