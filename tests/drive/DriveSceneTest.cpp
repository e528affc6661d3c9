// The drive scene from its files, with real physics: the vehicle drives on
// the pooled road, the traffic cars' trigger volumes count the passes and a
// traffic body ends the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "drive/CameraShake.h"
#include "drive/DemoScene.h"
#include "drive/DriveSetup.h"
#include "drive/Manager_Game.h"
#include "drive/PedalButton.h"
#include "drive/pool/PoolsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/KeyTilt.h"
#include "platform/data/AssetSource.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Vehicle.h"
#include "platform/presentation/audio/AudioListener.h"
#include "platform/presentation/audio/AudioListenerState.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Text.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Reachability.h"
#include "platform/social/LocalSocialNetwork.h"
#include "platform/social/ScriptedSocialNetwork.h"
#include "platform/social/SocialSdk.h"
#include "social/SaveManager.h"

namespace {

// The scripted pedal: holds a steady speed and the centre lane, or a fixed steering when set.
class CruiseInput : public zd::Behaviour, public zd::VehicleInputSource {
    ZD_COMPONENT(CruiseInput)
  public:
    float speed = 25.0f;         // m/s
    std::optional<float> steer;  // [-1, 1]; unset: keep the centre lane
    float Pedal() override {
        auto* body = GetComponent<zd::Rigidbody>();
        return std::clamp(0.4f * (speed - body->velocity().z), 0.0f, 1.0f);
    }
    float Steering() override {
        if (steer) return *steer;
        auto* body = GetComponent<zd::Rigidbody>();
        return std::clamp(-0.25f * node().position().x - 0.35f * body->velocity().x, -1.0f, 1.0f);
    }
};
ZD_DEFINE_COMPONENT(CruiseInput)

// The keys on a desktop: the pedal holds a speed, the steering is the
// scene's own pedal button reading the tilt that the arrow keys give.
class KeyDriver : public zd::Behaviour, public zd::VehicleInputSource {
    ZD_COMPONENT(KeyDriver)
  public:
    float speed = 100.0f / 3.6f;  // m/s
    PedalButton* pedal = nullptr;
    float Pedal() override {
        auto* body = GetComponent<zd::Rigidbody>();
        return std::clamp(0.4f * (speed - body->velocity().z), 0.0f, 1.0f);
    }
    float Steering() override { return pedal->Steering(); }
};
ZD_DEFINE_COMPONENT(KeyDriver)

class DriveScene : public ::testing::Test {
  protected:
    zd::CapturedLog* log = nullptr;
    zd::MemorySettings* settings = nullptr;
    std::unique_ptr<zd::Engine> engine;
    Manager_Game* game = nullptr;
    zd::Node* car = nullptr;
    CruiseInput* cruise = nullptr;
    std::vector<std::string> nextShown;  // every text the next-friend display showed, in order
    int passes = 0;

    void SetUp() override {
        engine = zd::test::EngineBuilder().Log(log).Settings(settings).Seed(20240601u).Online().Make();
        settings->SetInt("coin", 1000);
        SaveManager::bestScore = 0;
    }

    void LoadScene() {
        ASSERT_TRUE(PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) << Errors();
        ASSERT_TRUE(engine->LoadSceneNow(kDriveSceneName)) << Errors();
        game = engine->FindComponent<Manager_Game>();
        car = engine->FindWithTag("kocsi");
        ASSERT_TRUE(game && car);
        // Traffic only in the side lanes: the car in the centre lane passes them all.
        auto* traffic = engine->FindComponent<DemoScene>();
        auto& list = traffic->templates;
        list.erase(std::remove_if(
                       list.begin(), list.end(),
                       [](const zd::TemplateRef& t) { return t.file.find("Center") != std::string::npos; }),
                   list.end());
        ASSERT_EQ(list.size(), 4u);
        cruise = car->AddComponent<CruiseInput>();
        car->GetComponent<zd::VehicleController>()->SetInputSource(cruise);
    }

    std::string Errors() const {
        std::string out;
        for (const auto& e : log->Entries()) out += e.text + "\n";
        return out;
    }

    zd::Text& NextText() const { return *game->nextPlayerText; }

    // One frame, with what the test watches: passes come in steps of 10 and
    // the car stays on the road.
    void Step() {
        const int before = game->score;
        engine->Tick();
        if (game->score != before) {
            EXPECT_EQ(game->score - before, 10) << "at " << engine->time().time << " s";
            ++passes;
        }
        const std::string& shown = NextText().text;
        if (NextText().node().activeSelf() && !shown.empty() &&
            (nextShown.empty() || nextShown.back() != shown))
            nextShown.push_back(NextText().text);
        ASSERT_GT(car->position().y, 0.0f) << "the car left the road at z " << car->position().z;
    }

    void DriveUntil(int score, double limit) {
        while (game->score < score && engine->time().time < limit && !HasFatalFailure()) Step();
        ASSERT_GE(game->score, score)
            << "only " << game->score << " after " << engine->time().time << " s; car at z "
            << car->position().z << ", speed " << car->GetComponent<zd::Rigidbody>()->velocity().z;
    }

    // A traffic car from the centre lane's pool, `ahead` metres in front of the car.
    void PlaceCarInLane(float ahead) {
        auto* manager = Stashbay::PoolsManager::Instance(*engine);
        Stashbay::Pool* centre = (*manager)["TrafficCenter"];
        ASSERT_NE(centre, nullptr);
        zd::Node* placed = centre->Pop();
        ASSERT_NE(placed, nullptr);
        placed->SetPosition({0.0f, 0.0f, car->position().z + ahead});
    }

    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames && !HasFatalFailure(); ++i) Step();
    }
};

TEST_F(DriveScene, PassesScoreThenACrashBanksOnceShowsResultsAndFreezes) {
    engine->Get<zd::SocialSdk>().Install(std::make_unique<zd::ScriptedSocialNetwork>());  // logged out
    LoadScene();
    engine->RunFrames(3);
    auto* pools = Stashbay::PoolsManager::Instance(*engine);
    EXPECT_EQ((*pools)["RoadPiece"]->spawnedCount(),
              5);  // the four laid, and the one laid on entering the first
    DriveUntil(30, 60.0);
    EXPECT_EQ(game->score, 30);
    EXPECT_EQ(game->ScoreText->text, "30");
    EXPECT_LE((*pools)["RoadPiece"]->spawnedCount(), 7);

    PlaceCarInLane(40.0f);
    const double limit = engine->time().time + 10.0;
    while (!game->ended() && engine->time().time < limit && !HasFatalFailure()) Step();
    ASSERT_TRUE(game->ended()) << "no crash; car at x " << car->position().x;
    const int score = game->score;
    EXPECT_EQ(settings->GetInt("coin"), 1000 + score);
    EXPECT_EQ(static_cast<int>(car->GetComponent<zd::Rigidbody>()->constraints), 20);

    RunSeconds(0.9);
    EXPECT_FALSE(game->Leaderboard->activeSelf());
    EXPECT_TRUE(game->pause->GetComponent<zd::Button>()->enabled());
    RunSeconds(0.2);
    EXPECT_TRUE(game->Leaderboard->activeSelf());
    EXPECT_FALSE(game->ScoreCount->activeSelf());
    EXPECT_FALSE(game->pause->GetComponent<zd::Button>()->enabled());
    EXPECT_TRUE(game->post->activeSelf());

    RunSeconds(1.8);  // 2.9 s after the contact
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(zd::AudioListener::volume(*engine), 1.0f);
    RunSeconds(0.2);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(zd::AudioListener::volume(*engine), 0.0f);
    // The pinned car may slide on through the traffic car's volume; the
    // crash has ended the run, so the score stays the contact's.
    EXPECT_EQ(game->score, score);
    EXPECT_EQ(settings->GetInt("coin"), 1000 + score);
    RunSeconds(1.0);  // frozen: nothing moves or counts any more
    EXPECT_EQ(game->score, score);
    EXPECT_EQ(settings->GetInt("coin"), 1000 + score);
}

// Steered hard into either side at speed, the car meets the road's edge and
// stays on the road, and the run goes on.
TEST_F(DriveScene, TheRoadsEdgesHoldACarSteeredIntoThem) {
    LoadScene();
    RunSeconds(3.0);
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        cruise->steer = side;
        float furthest = 0.0f;
        for (int i = 0; i < 150 && !HasFatalFailure(); ++i) {
            Step();
            furthest = std::max(furthest, side * car->position().x);
        }
        EXPECT_LT(furthest, 6.0f) << "the car went through the edge";
        EXPECT_GT(furthest, 4.0f) << "the car never reached the edge";
        EXPECT_FALSE(game->ended());
        cruise->steer.reset();
        RunSeconds(3.0);  // back to the centre lane
    }
}

// A car that leaves the road all the same (put over the edge, or below the
// road) ends the run as a crash does: banked once, results a second later.
TEST_F(DriveScene, ACarOffTheRoadEndsTheRunWithinTwoSeconds) {
    for (const glm::vec3 offset : {glm::vec3(12.0f, 1.0f, 0.0f), glm::vec3(0.0f, -3.0f, 0.0f)}) {
        SCOPED_TRACE(offset.x);
        settings->SetInt("coin", 1000);
        LoadScene();
        RunSeconds(2.0);
        game->AddOnePoint();
        const double off = engine->time().time;
        car->SetPosition(car->position() + offset);
        while (!game->ended() && engine->time().time < off + 2.0) engine->Tick();
        ASSERT_TRUE(game->ended()) << "car at y " << car->position().y;
        EXPECT_EQ(settings->GetInt("coin"), 1010);
        engine->RunFrames(66);
        EXPECT_TRUE(game->Leaderboard->activeSelf());
        EXPECT_EQ(settings->GetInt("coin"), 1010);
    }
}

// Steering by keys at 100 km/h: a short tap moves the car over by about a
// lane's width and leaves it running along the road; a one-second hold
// changes lanes and the car stays clear of the road's edge.
TEST_F(DriveScene, KeysAtSpeedTapAboutALaneAndHoldToChangeLanes) {
    LoadScene();
    engine->FindComponent<DemoScene>()->templates.clear();  // an empty road
    auto* driver = car->AddComponent<KeyDriver>();
    driver->pedal = engine->FindComponent<PedalButton>();
    ASSERT_NE(driver->pedal, nullptr);
    cruise->speed = driver->speed;
    auto* vehicle = car->GetComponent<zd::VehicleController>();
    auto* body = car->GetComponent<zd::Rigidbody>();
    zd::KeyTilt keys;
    auto heading = [&] {
        const glm::vec3 f = car->rotation() * glm::vec3(0, 0, 1);
        return std::atan2(f.x, f.z) * 57.29578f;
    };
    auto drive = [&](double seconds, bool left, bool right) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames && !HasFatalFailure(); ++i) {
            keys.Step(left, right, 1.0f / 60.0f);
            engine->input().SetAcceleration(keys.acceleration());
            Step();
        }
    };
    // Up to speed in the centre lane under the cruise control, then the keys take over.
    auto centre = [&] {
        vehicle->SetInputSource(cruise);
        drive(4.0, false, false);
        driver->pedal->steering.aim = car->position().x;
        vehicle->SetInputSource(driver);
    };
    drive(5.0, false, false);
    centre();
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "tap left" : "tap right");
        ASSERT_NEAR(body->velocity().z * 3.6f, 100.0f, 3.0f);
        const float x0 = car->position().x;
        drive(0.15, left, !left);
        drive(1.0, false, false);
        const float moved = (car->position().x - x0) * (left ? -1.0f : 1.0f);
        EXPECT_GE(moved, 1.0f);
        EXPECT_LE(moved, 4.0f);
        EXPECT_LE(std::abs(heading()), 5.0f);
        centre();
    }
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "hold left" : "hold right");
        const float x0 = car->position().x;
        drive(1.0, left, !left);
        float furthest = 0.0f;
        for (int i = 0; i < 180 && !HasFatalFailure(); ++i) {
            drive(1.0 / 60.0, false, false);
            furthest = std::max(furthest, std::abs(car->position().x));
        }
        EXPECT_NEAR(std::abs(car->position().x - x0), 4.0f, 0.5f) << "one lane over";
        EXPECT_LE(furthest, 5.0f) << "the car reached the road's edge";
        EXPECT_LE(std::abs(heading()), 5.0f);
        centre();
    }
}

// The chase camera at 150 km/h shows a traffic car in the player's lane
// whole, on screen and clear above the player's car, from far ahead until it
// is a few lengths from the player's bumper.
TEST_F(DriveScene, AtSpeedTheCarAheadInTheLaneIsSeenAboveThePlayersCar) {
    LoadScene();
    engine->FindComponent<DemoScene>()->templates.clear();  // an empty road
    cruise->speed = 150.0f / 3.6f;
    auto* body = car->GetComponent<zd::Rigidbody>();
    while (body->velocity().z < cruise->speed - 0.5f && engine->time().time < 30.0 && !HasFatalFailure())
        Step();
    RunSeconds(2.0);  // the camera settles behind the car
    ASSERT_NEAR(body->velocity().z * 3.6f, 150.0f, 3.0f);

    const zd::Camera* camera = zd::Camera::main(*engine);
    ASSERT_NE(camera, nullptr);
    // The screen rectangle of the boxes drawn under a node, in pixels.
    struct Span {
        glm::vec2 min{1e9f}, max{-1e9f};
    };
    auto onScreen = [&](const zd::Node& root) {
        Span s;
        std::vector<zd::MeshRenderer*> renderers;
        root.GetComponentsInChildren(renderers);
        for (const zd::MeshRenderer* r : renderers) {
            const zd::Bounds b = r->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
                const glm::vec3 screen = camera->WorldToScreenPoint(b.center + b.extents * sign);
                EXPECT_GT(screen.z, 0.0f) << "behind the camera";
                s.min = glm::min(s.min, glm::vec2(screen));
                s.max = glm::max(s.max, glm::vec2(screen));
            }
        }
        return s;
    };
    const glm::vec2 screen(camera->pixelWidth(), camera->pixelHeight());
    for (const float ahead : {60.0f, 12.0f}) {
        SCOPED_TRACE(ahead);
        ASSERT_NO_FATAL_FAILURE(PlaceCarInLane(ahead));
        engine->Tick();
        zd::Node* traffic = nullptr;
        for (const auto& copy : (*Stashbay::PoolsManager::Instance(*engine))["TrafficCenter"]->spawned)
            traffic = copy.get();
        ASSERT_NE(traffic, nullptr);
        const Span seen = onScreen(*traffic->Find("Body"));
        const Span player = onScreen(*car->Find("Body"));
        EXPECT_GE(seen.min.x, 0.0f);
        EXPECT_LE(seen.max.x, screen.x);
        EXPECT_LE(seen.max.y, screen.y);
        EXPECT_GT(seen.min.y, player.max.y) << "the traffic car is hidden behind the player's car";
        Stashbay::PoolsManager::Despawn(traffic);
    }
}

// A pass and a crash are seen and heard: a "+10" rises from the score and
// fades with the pass sound; the crash sounds, throws sparks and shakes the
// camera, and the results come up with the game-over sound. The engine's
// drone follows the engine speed. None of it changes the run.
TEST_F(DriveScene, APassAndACrashAreSeenAndHeard) {
    LoadScene();
    auto oneShots = [&](std::string_view clip) {
        int n = 0;
        for (const auto& shot : engine->Get<zd::AudioListenerState>().oneShots())
            n += shot.clip == clip ? 1 : 0;
        return n;
    };
    auto* drone = car->GetComponent<zd::AudioSource>();
    ASSERT_NE(drone, nullptr);
    const auto* vehicle = car->GetComponent<zd::VehicleController>();
    auto droneFollows = [&] {
        const float share = (vehicle->rpm() - vehicle->idleRpm) / (vehicle->maxRpm - vehicle->idleRpm);
        EXPECT_NEAR(drone->pitch, 0.7f + 1.3f * share, 1e-4f) << vehicle->rpm() << " rpm";
    };
    engine->RunFrames(2);
    EXPECT_TRUE(drone->isPlaying() && drone->loop);
    droneFollows();

    zd::Node* popup = game->ScoreCount->Find("PassPopup");
    ASSERT_NE(popup, nullptr);
    auto* popupText = popup->GetComponent<zd::Text>();
    auto* popupRect = popup->GetComponent<zd::RectTransform>();
    EXPECT_EQ(popupText->color.a, 0.0f) << "hidden before the first pass";
    DriveUntil(10, 60.0);
    droneFollows();
    EXPECT_EQ(oneShots("audio/coin"), 1);
    EXPECT_EQ(popupText->text, "+10");
    EXPECT_GT(popupText->color.a, 0.9f);
    const float start = popupRect->anchoredPosition.y;
    RunSeconds(0.3);
    EXPECT_GT(popupText->color.a, 0.3f);
    EXPECT_GT(popupRect->anchoredPosition.y, start + 10.0f) << "it rises";
    RunSeconds(0.6);
    EXPECT_EQ(popupText->color.a, 0.0f) << "and has faded";

    const auto* camera = engine->FindComponent<CameraShake>();
    ASSERT_NE(camera, nullptr);
    auto* sparks = car->GetComponentInChildren<zd::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    PlaceCarInLane(40.0f);
    const double limit = engine->time().time + 10.0;
    while (!game->ended() && engine->time().time < limit && !HasFatalFailure()) Step();
    ASSERT_TRUE(game->ended());
    const int passesAtCrash = oneShots("audio/coin");
    engine->Tick();
    EXPECT_EQ(oneShots("audio/crash"), 1);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_GT(sparks->particleCount(), 0);
    EXPECT_GT(glm::length(camera->offset()), 0.0f) << "the camera shakes";
    RunSeconds(0.7);
    EXPECT_EQ(camera->offset(), glm::vec3(0.0f)) << "and settles";
    EXPECT_EQ(oneShots("audio/gameover"), 0);
    RunSeconds(0.4);
    EXPECT_TRUE(game->Leaderboard->activeSelf());
    EXPECT_EQ(oneShots("audio/gameover"), 1);
    EXPECT_EQ(oneShots("audio/crash"), 1) << "once per run";
    EXPECT_EQ(oneShots("audio/coin"), passesAtCrash) << "no pass after the crash";
    EXPECT_LT(drone->volume, 0.01f) << "the drone has died away";
}

TEST_F(DriveScene, LoggedInTheNextFriendToBeatChangesAsTheScorePassesThem) {
    // The local network's friends score 40, 120, 250, ... (assets/social).
    auto& network = engine->Get<zd::SocialSdk>().network();
    ASSERT_NE(engine->Get<zd::SocialSdk>().networkAs<zd::LocalSocialNetwork>(), nullptr);
    network.Login("public_profile,user_friends", {});
    for (int i = 0; i < 10 && !network.IsLoggedIn(); ++i) engine->Tick();
    ASSERT_TRUE(network.IsLoggedIn());
    LoadScene();
    for (int i = 0; i < 10; ++i) Step();  // the name and the score list arrive
    EXPECT_EQ(game->fname, "Alex");
    EXPECT_EQ(game->fname2, "Rider");
    ASSERT_TRUE(game->mLeaderboard.has_value());
    DriveUntil(130, 90.0);
    EXPECT_EQ(nextShown, (std::vector<std::string>{"40", "120", "250"}));
}

// The car selection's panel (for the menu scene): a cover over each car
// still locked, and the balance.
TEST(DriveSceneFiles, CarSelectionCoversTheLockedCarsAndShowsTheBalance) {
    zd::Engine engine{zd::test::EngineBuilder().Options()};
    ASSERT_TRUE(PrepareDriveEngine(engine, zd::DefaultAssetsFolder()));
    engine.settings().SetInt("coin", 60000);
    engine.settings().SetInt("blokk1", 2);
    engine.settings().SetInt("blokklama", 2);
    zd::Template* panel = zd::LoadTemplate(engine, "templates/drive/CarSelection.json");
    ASSERT_NE(panel, nullptr);
    zd::Node* shown = engine.Instantiate(*panel);
    engine.Tick();
    EXPECT_EQ(shown->Find("Chevy/Lock"), nullptr);
    EXPECT_EQ(shown->Find("Lama/Lock"), nullptr);
    EXPECT_NE(shown->Find("Nascar/Lock"), nullptr);
    EXPECT_NE(shown->Find("F1/Lock"), nullptr);
    EXPECT_EQ(shown->Find("Balance")->GetComponent<zd::Text>()->text, "60000");
}

}  // namespace
