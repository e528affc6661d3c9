// The drive mode's scene files as the player meets them: every scene of the
// build list loads from its file, the menu's buttons lead into the races,
// and a race's pause, results and no-network panels lead on. Clicks go
// through the UI event system at the controls' places on the screen, so a
// control that is covered by another element, or bound to the wrong
// receiver, fails here as it would for the player.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "SceneFileFixture.h"
#include "TestEngine.h"
#include "drive/CarChaseCamera.h"
#include "drive/CarCrashReaction.h"
#include "drive/DashboardGauges.h"
#include "drive/DriveSetup.h"
#include "drive/Manager_Game.h"
#include "drive/PedalButton.h"
#include "drive/kocsidestroy1.h"
#include "drive/pool/PoolsManager.h"
#include "gui/GUIManager.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/data/AssetSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Vehicle.h"
#include "platform/presentation/audio/AudioListener.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/render/TextMesh.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Slider.h"
#include "platform/presentation/ui/Text.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Reachability.h"
#include "platform/social/ScriptedSocialNetwork.h"
#include "platform/social/SocialSdk.h"
#include "social/SaveManager.h"

namespace {

constexpr const char* kMenu = "RaceCarmenu";
constexpr const char* kRaces[] = {"RaceCar2", "RaceCar3", "RaceCar4", "RaceCar5", "RaceCar6"};

// Gives each test a fresh engine that loads the real scene files, with the settings, network, ads
// and social services replaced by scripted ones. The pointers let a test set those services up and
// read what the game asked of them.
class SceneFiles : public zd::test::SceneFileFixture {
  protected:
    zd::MemorySettings* settings = nullptr;
    zd::ScriptedReachability* network = nullptr;
    zd::ScriptedAdNetwork* ads = nullptr;
    zd::ScriptedSocialNetwork* social = nullptr;

    void SetUp() override {
        engine = zd::test::EngineBuilder()
                     .Log(log)
                     .Settings(settings)
                     .Network(network)
                     .Seed(7u)
                     .Social(social)  // logged out
                     .Make();
        // A failed assertion in SetUp() keeps the test body from running, so no test goes on with
        // an engine that could not be prepared.
        ASSERT_TRUE(PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) << Logged();
        auto scripted = std::make_unique<zd::ScriptedAdNetwork>();
        // Taken before the move, because the unique_ptr is empty afterwards.
        ads = scripted.get();
        engine->Get<zd::Advertising>().SetNetwork(std::move(scripted));
        // This is a static, so it would carry a best score from one test into the next although
        // the engine is new.
        SaveManager::bestScore = 0;
    }

    // The menu after its cover has gone, on the car choice.
    void OpenCarChoice() {
        // The cover lies over the menu for two seconds and would take the clicks. An assertion
        // that fails in here returns only from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        Load(kMenu);
        Seconds(2.1);
        ASSERT_FALSE(Shown("Canvas/LoadCover"));
        Click("Canvas/Menu/Play");
        ASSERT_TRUE(Shown("Canvas/CarChoice"));
        ASSERT_FALSE(Shown("Canvas/Menu"));
        Seconds(0.3);  // past the click delay
    }

    // Looks the game up at each call instead of keeping a pointer, since loading a scene replaces
    // it.
    Manager_Game* Game() const { return engine->FindComponent<Manager_Game>(); }
    // Gives null when the scene has no car, as in the menu, so a caller that goes on to use the
    // body has to be in a race.
    zd::Rigidbody* CarBody() const {
        zd::Node* car = engine->FindWithTag("kocsi");
        return car ? car->GetComponent<zd::Rigidbody>() : nullptr;
    }
};

TEST_F(SceneFiles, EveryBuildListSceneLoadsFromItsFileWithItsConventions) {
    // Stored before the first load, so each scene has to apply the saved volume to its music when
    // it starts.
    settings->SetFloat("Musicsave", 0.4f);
    // The drive scenes come first in the build list; the runner's follow them.
    constexpr int kDriveScenes = 6;
    ASSERT_GE(engine->sceneCountInBuildSettings(), kDriveScenes);
    std::set<std::string> carModels;
    for (int i = 0; i < kDriveScenes; ++i) {
        const std::string name(engine->SceneNameAt(i));
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Load(name));
        // Long enough for the menu's cover to go and for late errors to reach the log that is
        // checked next.
        Seconds(2.5);
        EXPECT_EQ(Problems(), 0u) << Logged();
        std::vector<Corvane::Game::GUIManager*> guis;
        engine->FindComponents(guis);
        EXPECT_EQ(guis.size(), 1u);
        EXPECT_EQ(engine->time().timeScale, 1.0f);

        auto* music = At("Music")->GetComponent<zd::AudioSource>();
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(music->loop);
        EXPECT_FLOAT_EQ(music->volume, 0.4f);

        if (name == kMenu) {
            EXPECT_EQ(i, 0);
            EXPECT_EQ(At("Canvas/LoadCover"), nullptr);  // gone two seconds in
            continue;
        }
        ASSERT_NE(At("PoolsManager"), nullptr);
        EXPECT_NE(At("PoolsManager")->GetComponent<Stashbay::PoolsManager>(), nullptr);
        zd::Node* car = engine->FindWithTag("kocsi");
        ASSERT_NE(car, nullptr);
        // The layer matters to play: road pieces and traffic react only to a collider on the
        // player's layer.
        EXPECT_EQ(engine->Get<zd::PhysicsWorld>().LayerToName(car->layer), "Player");
        EXPECT_NE(car->GetComponent<zd::Rigidbody>(), nullptr);
        EXPECT_NE(At("Canvas/Leaderboard/Friends/Panel_ScrollView"), nullptr);
        // Code finds these nodes by tag; the dashboard, for one, gets its needles through "kmh"
        // and "rpm". A tag lost from a scene file would otherwise pass without an error.
        for (const char* tag : {"kmh", "rpm", "gear", "Finish", "feny"})
            EXPECT_NE(engine->FindWithTag(tag), nullptr) << tag;
        const auto* body = car->Find("Body")->GetComponent<zd::MeshRenderer>();
        EXPECT_NE(body->meshData(), nullptr);
        // A set drops duplicates, so two races sharing a model would leave fewer than five names.
        carModels.insert(body->meshAsset.name);
    }
    EXPECT_EQ(carModels.size(), 5u) << "each race has its own car model";
}

// A race's driving wiring: the chase camera takes the car, the on-screen
// pedal (here held by Space) drives it, and the dashboard's labels and the
// cockpit's 3D readouts show what the car reports.
TEST_F(SceneFiles, EachRaceDrivesOnThePedalKeyWithItsCameraAndDashboardFollowing) {
    for (const char* race : kRaces) {
        SCOPED_TRACE(race);
        ASSERT_NO_FATAL_FAILURE(Load(race));
        // Well past the 0.1 s after which the dashboard looks for its tagged needles, which are
        // checked below.
        Seconds(1.0);
        zd::Node* car = engine->FindWithTag("kocsi");
        ASSERT_NE(car, nullptr);
        auto* vehicle = car->GetComponent<zd::VehicleController>();
        ASSERT_NE(vehicle, nullptr);
        auto* chase = At("Camera")->GetComponent<CarChaseCamera>();
        ASSERT_NE(chase, nullptr);
        EXPECT_EQ(chase->playerCar.get(), car);
        auto* pedal = At("Canvas/Pedal")->GetComponent<PedalButton>();
        ASSERT_NE(pedal, nullptr);
        EXPECT_EQ(pedal->vehicle(), vehicle);
        auto* gauges = At("Canvas/Dashboard")->GetComponent<DashboardGauges>();
        ASSERT_NE(gauges, nullptr);
        EXPECT_EQ(gauges->vehicle(), vehicle);
        EXPECT_EQ(gauges->RPMNeedle1.get(), At("Canvas/Dashboard/RpmNeedle"));
        EXPECT_EQ(gauges->KMHNeedle1.get(), At("Canvas/Dashboard/SpeedNeedle"));

        const float startZ = car->position().z;
        engine->input().SetKey(zd::KeyCode::Space, true);
        Seconds(3.0);
        // No frame runs between the release and the next check, so the pedal still reads its full
        // 1. It got there in about a third of a second, at 0.3 per 0.1 s.
        engine->input().SetKey(zd::KeyCode::Space, false);
        EXPECT_EQ(pedal->input, 1.0f);
        EXPECT_GT(car->position().z - startZ, 10.0f) << "the held key drove the car";
        // The race runs towards larger z, so a positive z here means that the camera is behind the
        // car.
        const glm::vec3 behind = car->position() - At("Camera")->position();
        EXPECT_GT(behind.z, 2.0f) << "the camera trails the car";
        EXPECT_LT(glm::length(behind), 15.0f) << "and keeps up with it";

        const std::string kmh = At("Canvas/Dashboard/SpeedLabel")->GetComponent<zd::Text>()->text;
        EXPECT_GT(std::stoi(kmh), 10) << "km/h shown";
        EXPECT_GT(std::stoi(At("Canvas/Dashboard/RpmLabel")->GetComponent<zd::Text>()->text), 0);
        EXPECT_NE(At("Canvas/Dashboard/GearLabel")->GetComponent<zd::Text>()->text, "N");
        const std::pair<const char*, const char*> mirrors[] = {
            {"Car/RpmReadout", "Canvas/Dashboard/RpmLabel"},
            {"Car/GearReadout", "Canvas/Dashboard/GearLabel"},
            {"Car/SpeedReadout", "Canvas/Dashboard/SpeedLabel"}};
        // Both texts are read after the same frame, so a readout running a frame behind its label
        // would differ whenever the value changed.
        engine->Tick();
        for (const auto& [readout, label] : mirrors)
            EXPECT_EQ(At(readout)->GetComponent<zd::TextMesh>()->text,
                      At(label)->GetComponent<zd::Text>()->text)
                << readout;
    }
    EXPECT_EQ(Problems(), 0u) << Logged();
}

// The social buttons: the menu sets the network up and its login button
// logs in; a race's results panel shows the run and the best score, its
// login and invite buttons reach the network, and sharing waits for a login.
TEST_F(SceneFiles, SocialButtonsReachTheNetworkFromTheMenuAndEachResultsPanel) {
    ASSERT_NO_FATAL_FAILURE(Load(kMenu));
    Seconds(2.1);
    EXPECT_EQ(social->initCalls, 1);
    Click("Canvas/Menu/FacebookLogin");
    EXPECT_EQ(social->loginPermissions.size(), 1u);
    // Buttons ignore clicks for a short while after one is taken; without this wait the next click
    // could be lost.
    Seconds(0.3);
    social->SetLoggedIn(false);

    // Counts the dialogs of one kind opened so far. The list keeps growing through the test, so
    // each race compares against the number it noted before its clicks.
    auto dialogs = [&](zd::SocialDialog::Kind kind) {
        std::size_t n = 0;
        for (const auto& d : social->Dialogs()) n += d.kind == kind ? 1 : 0;
        return n;
    };
    // Flips after each race: the first, third and fifth run logged out, the second and fourth
    // logged in. Both states of the results panel are covered in one pass.
    bool loggedIn = false;
    for (const char* race : kRaces) {
        SCOPED_TRACE(std::string(race) + (loggedIn ? ", logged in" : ", logged out"));
        // Set before the load, so the race already starts in the state under test.
        social->SetLoggedIn(loggedIn, "1");
        const std::size_t logins = social->loginPermissions.size();
        const std::size_t invites = dialogs(zd::SocialDialog::Kind::Invite);
        const std::size_t shares = dialogs(zd::SocialDialog::Kind::Share);
        ASSERT_NO_FATAL_FAILURE(Load(race));
        Seconds(0.5);
        SaveManager::bestScore = 0;  // a new best, so the share button comes up
        Game()->score = 120;
        // The score was written straight into its field, with no pass to update the label, so the
        // label is set by hand to match.
        Game()->ScoreText->text = "120";
        Game()->Die();
        // Past the results panel, which comes up one second after the run ends.
        Seconds(1.2);
        ASSERT_TRUE(Shown("Canvas/Leaderboard"));
        EXPECT_EQ(At("Canvas/Leaderboard/Score")->GetComponent<zd::Text>()->text, "120");
        EXPECT_EQ(At("Canvas/Leaderboard/ScoreBest")->GetComponent<zd::Text>()->text, "120");
        ASSERT_TRUE(Shown("Canvas/Post"));
        // With a new best the share button shows in both states, but it can be pressed only when
        // logged in; the login button is there only when logged out.
        EXPECT_EQ(At("Canvas/Post")->GetComponent<zd::Button>()->interactable, loggedIn);
        EXPECT_EQ(Shown("Canvas/Leaderboard/FacebookLogin"), !loggedIn);
        if (loggedIn) {
            Click("Canvas/Post");
            EXPECT_EQ(dialogs(zd::SocialDialog::Kind::Share), shares + 1);
        } else {
            Click("Canvas/Leaderboard/FacebookLogin");
            EXPECT_EQ(social->loginPermissions.size(), logins + 1);
        }
        Seconds(0.3);
        Click("Canvas/Leaderboard/Invite");
        EXPECT_EQ(dialogs(zd::SocialDialog::Kind::Invite), invites + 1);
        Seconds(0.3);
        social->SetLoggedIn(false);
        loggedIn = !loggedIn;
    }
    EXPECT_EQ(Problems(), 0u) << Logged();
}

// The crash ends the run: a traffic car the pinned car slides past after the
// contact scores nothing, so the bank, the best score, the results panel and
// the best-score offer all read the score of the moment of the contact.
TEST_F(SceneFiles, PassesAfterTheCrashContactNeitherScoreNorBank) {
    struct Case {
        int storedBest;
        bool offered;  // the run's 30 beats the stored best
        int bestAfter;
    };
    // Against a stored best of 40 the run's 30 changes nothing and no offer appears. Against 20 it
    // becomes the new best and is offered for sharing.
    for (const Case& c : {Case{40, false, 40}, Case{20, true, 30}}) {
        SCOPED_TRACE(c.storedBest);
        // Both cases use one engine, so the first one's coins and best score would otherwise leak
        // into the second. The values must be stored before the race loads.
        settings->DeleteAll();
        settings->SetInt("coin", 1000);
        settings->SetInt("Best Score", c.storedBest);
        ASSERT_NO_FATAL_FAILURE(Load("RaceCar2"));
        Seconds(1.1);  // the first traffic cars are out
        zd::Node* car = engine->FindWithTag("kocsi");
        zd::Collider* carBody = car->GetComponent<zd::Collider>();
        // Acts out one pass by telling a traffic car that the player's collider has left its
        // volume. Each pass is worth 10, so three make 30.
        auto passNextTrafficCar = [&] {
            auto* traffic = engine->FindComponent<kocsidestroy1>();
            ASSERT_NE(traffic, nullptr);
            traffic->OnVolumeExit(*carBody);
        };
        for (int i = 0; i < 3; ++i) passNextTrafficCar();
        ASSERT_EQ(Game()->score, 30);

        zd::Node* hit = engine->FindComponent<kocsidestroy1>()->node().Find("Body");
        // Reports a contact with a traffic car's body directly, so the crash comes at a known
        // score instead of wherever the physics would bring it about.
        car->GetComponent<CarCrashReaction>()->OnVolumeEnter(*hit->GetComponent<zd::Collider>());
        // Banked at the contact itself, before any further frame: 1000 + 30 = 1030.
        EXPECT_EQ(settings->GetInt("coin"), 1030);
        Seconds(0.5);
        // If these still counted, the score would read 50 and the coins could reach 1050.
        for (int i = 0; i < 2; ++i) passNextTrafficCar();
        // With the 0.5 s above this makes 1.2 s since the contact.
        Seconds(0.7);  // past the results at 1 s after the contact

        ASSERT_TRUE(Shown("Canvas/Leaderboard"));
        EXPECT_EQ(Game()->score, 30);
        EXPECT_EQ(Game()->ScoreText->text, "30");
        EXPECT_EQ(settings->GetInt("coin"), 1030);
        EXPECT_EQ(At("Canvas/Leaderboard/Score")->GetComponent<zd::Text>()->text, "30");
        EXPECT_EQ(At("Canvas/Leaderboard/ScoreBest")->GetComponent<zd::Text>()->text,
                  std::to_string(c.bestAfter));
        EXPECT_EQ(settings->GetInt("Best Score"), c.bestAfter);
        EXPECT_EQ(Shown("Canvas/Post"), c.offered);
    }
}

TEST_F(SceneFiles, EachUnlockedCarLoadsItsRaceAtTheNextFrameAndClearsTheHeadStart) {
    settings->SetInt("coin", 150000);
    // The four locked cars have a key each; the classic car needs none, as the next test shows
    // with fresh settings.
    for (const char* key : {"blokk1", "blokklama", "blokknascar", "blokkf1"}) settings->SetInt(key, 2);
    const std::pair<const char*, const char*> rows[] = {
        {"Canvas/CarChoice/Classic/Button", "RaceCar2"},
        {"Canvas/CarChoice/CarSelection/Chevy/Button", "RaceCar3"},
        {"Canvas/CarChoice/CarSelection/Lama/Button", "RaceCar4"},
        {"Canvas/CarChoice/CarSelection/Nascar/Button", "RaceCar5"},
        {"Canvas/CarChoice/CarSelection/F1/Button", "RaceCar6"},
    };
    for (const auto& [button, race] : rows) {
        SCOPED_TRACE(race);
        // Set again in each round, because choosing a car clears it and every button has to be
        // seen doing so.
        settings->SetInt("multi", 1);
        ASSERT_NO_FATAL_FAILURE(OpenCarChoice());
        // Read at the start of all five rounds, so it also shows that racing an unlocked car takes
        // no coins.
        EXPECT_EQ(At("Canvas/CarChoice/CarSelection/Balance")->GetComponent<zd::Text>()->text, "150000");
        Click(button);
        // The click only asks for the race; the scene changes during the next frame, while the
        // head start is already gone.
        EXPECT_EQ(Scene(), kMenu);
        EXPECT_EQ(settings->GetInt("multi"), 0);
        engine->Tick();
        EXPECT_EQ(Scene(), race);
    }
    EXPECT_EQ(Problems(), 0u) << Logged();
}

TEST_F(SceneFiles, ALockedCarsCoverTakesTheClickSoOnlyTheClassicCarRacesAtFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenCarChoice());
    for (const char* car : {"Chevy", "Lama", "Nascar", "F1"}) {
        const std::string path = std::string("Canvas/CarChoice/CarSelection/") + car;
        ASSERT_TRUE(Shown(path + "/Lock")) << car;
        // Aimed at the button's place on the screen, where the lock lies on top. The tick after it
        // would carry out a scene change if the click had got through.
        Click(path + "/Button");
        engine->Tick();
        ASSERT_EQ(Scene(), kMenu) << car;
        // Waits out the click delay, so the next car's click is refused by its lock and not by the
        // delay.
        Seconds(0.3);
    }
    // Shows that clicks do arrive on this panel, without which the four refusals above would prove
    // little.
    Click("Canvas/CarChoice/Classic/Button");
    engine->Tick();
    EXPECT_EQ(Scene(), "RaceCar2");
}

TEST_F(SceneFiles, MenuCreditsStorePageMusicSliderAndEraseAfterConfirming) {
    settings->SetInt("coin", 30000);
    ASSERT_NO_FATAL_FAILURE(Load(kMenu));
    Seconds(2.1);
    auto* slider = At("Canvas/Menu/MusicVolume")->GetComponent<zd::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);  // a fresh install

    Click("Canvas/Menu/Credits");
    EXPECT_TRUE(Shown("Canvas/CreditsPanel"));
    Seconds(0.3);
    Click("Canvas/CreditsPanel/Close");
    EXPECT_FALSE(Shown("Canvas/CreditsPanel"));
    Seconds(0.3);

    // No store page is set: "More games" says so instead of opening a made-up address.
    Click("Canvas/Menu/Store");
    EXPECT_TRUE(Shown("Canvas/MoreGamesPanel"));
    EXPECT_TRUE(engine->urlOpener().Opened().empty());
    Click("Canvas/MoreGamesPanel/Close");
    EXPECT_FALSE(Shown("Canvas/MoreGamesPanel"));

    // The pair is a place within the slider as fractions of its size, so a quarter of the way
    // along gives 0.25.
    Click("Canvas/Menu/MusicVolume", {0.25f, 0.5f});
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    // The fallback of -1 tells a value that was never saved apart from a real volume.
    EXPECT_NEAR(settings->GetFloat("Musicsave", -1.0f), 0.25f, 0.01f);
    Seconds(0.3);

    // Erasing asks first: one stray tap does not wipe the progress.
    Click("Canvas/Menu/EraseProgress");
    EXPECT_TRUE(Shown("Canvas/EraseConfirm"));
    // Opening the question must not erase anything yet, and neither may Cancel; only the Erase
    // button below does.
    EXPECT_TRUE(settings->HasKey("coin"));
    Click("Canvas/EraseConfirm/Cancel");
    EXPECT_FALSE(Shown("Canvas/EraseConfirm"));
    EXPECT_TRUE(settings->HasKey("coin"));
    Click("Canvas/Menu/EraseProgress");
    Click("Canvas/EraseConfirm/Erase");
    EXPECT_FALSE(Shown("Canvas/EraseConfirm"));
    EXPECT_FALSE(settings->HasKey("coin"));
    // The slider saved this key earlier in the test, so its absence shows that erasing clears more
    // than the coins.
    EXPECT_FALSE(settings->HasKey("Musicsave"));
    EXPECT_EQ(Scene(), kMenu);
    EXPECT_EQ(Problems(), 0u) << Logged();
}

TEST_F(SceneFiles, AWatchedVideoGivesTheQuickRaceItsHeadStart) {
    // The video is made ready before the load because the menu shows it within its first three
    // frames.
    ads->SetReady("rewardedVideo", true);
    ads->SetResult(zd::ShowResult::Finished);
    ASSERT_NO_FATAL_FAILURE(Load(kMenu));
    engine->RunFrames(3);
    EXPECT_EQ(ads->shows, std::vector<std::string>{"rewardedVideo"});
    // The reward is only stored here; the race turns it into points when it starts.
    EXPECT_EQ(settings->GetInt("multi"), 1);
    EXPECT_TRUE(Shown("Canvas/Menu/HeadStartReady"));
    EXPECT_FALSE(Shown("Canvas/Menu/HeadStartOffer"));

    Seconds(2.1);
    Click("Canvas/Menu/QuickRace");
    EXPECT_TRUE(Shown("Canvas/Loading"));
    EXPECT_EQ(At("Canvas/Loading/Label")->GetComponent<zd::Text>()->text, "Loading...");
    // A background load ends at no fixed frame, so the loop ticks until the scene changes. The
    // limit of 60 lets a load that never ends fail the check below instead of hanging the test.
    for (int i = 0; i < 60 && Scene() == kMenu; ++i) engine->Tick();
    ASSERT_EQ(Scene(), "RaceCar2");  // build index 1, loaded in the background
    engine->Tick();
    EXPECT_EQ(Game()->score, 500);
    EXPECT_EQ(Game()->ScoreText->text, "500");
    // A frame for the popup to react to the changed score; its text must stay fully transparent.
    engine->Tick();
    EXPECT_EQ(At("Canvas/ScoreCount/PassPopup")->GetComponent<zd::Text>()->color.a, 0.0f)
        << "a head start is no pass";
}

TEST_F(SceneFiles, PauseFreezesAQuarterSecondLaterAndResumeRestores) {
    ASSERT_NO_FATAL_FAILURE(Load("RaceCar2"));
    Seconds(1.0);
    Click("Canvas/Pause");
    EXPECT_TRUE(Shown("Canvas/PauseOverlay"));
    // At 0.2 s the game still runs; the extra 0.1 s takes it past the quarter second at which it
    // freezes.
    Seconds(0.2);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    Seconds(0.1);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(zd::AudioListener::volume(*engine), 0.0f);
    ASSERT_NE(CarBody(), nullptr);
    EXPECT_EQ(CarBody()->constraints, zd::FreezeFlags::FreezePositionY);

    // The click has to work while the time scale is 0, or a paused player could not get out.
    Click("Canvas/PauseOverlay/Resume");
    EXPECT_FALSE(Shown("Canvas/PauseOverlay"));
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(zd::AudioListener::volume(*engine), 1.0f);
    // The pause held the car's height through this constraint; leaving it set would keep the car
    // from following gravity afterwards.
    EXPECT_EQ(CarBody()->constraints, zd::FreezeFlags::None);

    Seconds(0.3);
    Click("Canvas/Pause");
    Seconds(0.3);
    Click("Canvas/PauseOverlay/MainMenu");
    engine->Tick();
    EXPECT_EQ(Scene(), kMenu);
    // The race was left while frozen, so without a reset the menu would stand still too.
    EXPECT_EQ(engine->time().timeScale, 1.0f);
}

// Escape reaches the same pause screen as the on-screen button in every race:
// it presses the pause button, then (under the pause panel) Resume; once the
// results are up, with the pause button disabled, it presses nothing.
TEST_F(SceneFiles, EscapePressesEachRacesOwnPauseThenResume) {
    // Holds the key over two frames before letting go. A key that repeated would press Resume in
    // the second frame and close the panel again, failing the check that follows.
    auto escape = [&] {
        engine->input().SetKey(zd::KeyCode::Escape, true);
        engine->Tick();
        engine->Tick();  // held: one press
        engine->input().SetKey(zd::KeyCode::Escape, false);
        engine->Tick();
    };
    for (const char* race : kRaces) {
        SCOPED_TRACE(race);
        ASSERT_NO_FATAL_FAILURE(Load(race));
        Seconds(1.0);
        escape();
        EXPECT_TRUE(Shown("Canvas/PauseOverlay"));
        // Past the quarter second before the freeze, so the second press is tried in a frozen
        // game.
        Seconds(0.3);
        EXPECT_EQ(engine->time().timeScale, 0.0f);
        escape();
        EXPECT_FALSE(Shown("Canvas/PauseOverlay"));
        EXPECT_EQ(engine->time().timeScale, 1.0f);
        EXPECT_EQ(zd::AudioListener::volume(*engine), 1.0f);

        Seconds(0.3);
        Game()->Die();
        Seconds(1.1);
        ASSERT_TRUE(Shown("Canvas/Leaderboard"));
        // With the results up the pause button is disabled; a press that still got through would
        // freeze the game within the wait below.
        escape();
        Seconds(0.3);
        EXPECT_FALSE(Shown("Canvas/PauseOverlay"));
        EXPECT_EQ(engine->time().timeScale, 1.0f);
    }
    EXPECT_EQ(Problems(), 0u) << Logged();
}

// The results panel appears a second after the run ends; its buttons work in
// the frozen game and the race they load starts running again.
TEST_F(SceneFiles, EachResultsPanelRestartsItsOwnRaceAndEveryThirdShowsTheInterstitial) {
    ads->SetReady("", true);
    for (const char* race : kRaces) {
        SCOPED_TRACE(race);
        ASSERT_NO_FATAL_FAILURE(Load(race));
        Seconds(0.5);
        Game()->Die();
        Seconds(1.6);  // the panel at 1 s, its interstitial's wait 0.5 s after
        ASSERT_TRUE(Shown("Canvas/Leaderboard"));
        // Disabling the button also shuts out the Escape key, which works by pressing it.
        EXPECT_FALSE(At("Canvas/Pause")->GetComponent<zd::Button>()->enabled());
        // Die() is called without a crash, so the test sets the freeze and the silence itself to
        // see that Restart undoes them.
        engine->SetTimeScale(0.0f);  // as the crash reaction leaves it
        zd::AudioListener::SetVolume(*engine, 0.0f);
        // A head start left over must not reach the restarted race, whose score is checked to be
        // 0.
        settings->SetInt("multi", 1);
        Click("Canvas/Leaderboard/Restart");
        EXPECT_EQ(settings->GetInt("multi"), 0);
        engine->Tick();
        EXPECT_EQ(Scene(), race);
        EXPECT_EQ(Game()->score, 0);
        EXPECT_EQ(engine->time().timeScale, 1.0f);
        EXPECT_EQ(zd::AudioListener::volume(*engine), 1.0f);
    }
    EXPECT_EQ(ads->shows, std::vector<std::string>{""});  // the third of five panels
    // Consistent with a count that starts again at the third panel: 1, 2, then the ad, 1, 2.
    EXPECT_EQ(settings->GetInt("adc"), 2);

    Game()->Die();
    // The panel is up at 1 s but the interstitial waits another 0.5 s, so the menu button is
    // clicked before an ad can come.
    Seconds(1.1);
    Click("Canvas/Leaderboard/MainMenu");
    engine->Tick();
    EXPECT_EQ(Scene(), kMenu);
    EXPECT_EQ(Problems(), 0u) << Logged();
}

TEST_F(SceneFiles, WithoutNetworkEachRaceFreezesBehindItsPanelAndTryAgainReloadsIt) {
    // Set once for the whole test, so the reloaded race meets the same missing network and has to
    // put its panel up again.
    network->Set(zd::NetworkReachability::NotReachable);
    for (const char* race : kRaces) {
        SCOPED_TRACE(race);
        ASSERT_NO_FATAL_FAILURE(Load(race));
        engine->Tick();
        EXPECT_TRUE(Shown("Canvas/NoNetwork"));
        // The panel shows at once, but the race runs on behind it for a little over a second; the
        // freeze falls within the 0.2 s that follow.
        Seconds(1.0);
        EXPECT_EQ(engine->time().timeScale, 1.0f);
        Seconds(0.2);
        EXPECT_EQ(engine->time().timeScale, 0.0f);
        EXPECT_EQ(CarBody()->constraints, zd::FreezeFlags::FreezePositionY);
        Click("Canvas/NoNetwork/Retry");
        engine->Tick();
        EXPECT_EQ(Scene(), race);
        // Retry was clicked in a frozen game, so the reload has to set the time running again.
        EXPECT_EQ(engine->time().timeScale, 1.0f);
    }
    // The last Retry left RaceCar6 reloaded one frame ago, so this click also shows that its panel
    // is back within that frame.
    Click("Canvas/NoNetwork/MainMenu");
    engine->Tick();
    EXPECT_EQ(Scene(), kMenu);
}

}  // namespace
