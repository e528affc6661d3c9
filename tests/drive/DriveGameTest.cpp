/*
 * Plays short runs of the drive game on the scene built in code and checks what they leave in the
 * settings, on the screen and in the requests sent. A run fills the settings and the scripted
 * network first, then makes the scene, ticks once so that it starts, scores passes and ends by a
 * crash or a direct Die. Time passes only through frames, so the delays after a crash are checked
 * by running just short of them and then just past. Cases in one test share the engine and its
 * settings, so they reset what matters to them and destroy their controller before the next one is
 * made.
 */
#include <set>

#include "DriveFixture.h"
#include "drive/chevyunlock.h"
#include "drive/coin.h"
#include "drive/f1unlock.h"
#include "drive/nascarunlock1.h"
#include "drive/takaro2.h"
#include "platform/presentation/audio/AudioListener.h"

namespace drive_test {
namespace {

// The value 2 under one of these keys means that the car is unlocked; 0 and 1 both leave it
// locked.
const char* const kUnlockKeys[] = {"blokk1", "blokkf1", "blokklama", "blokknascar"};

// Runs the game in steps and reads the outcome back. Stored unlocks and visible notices are both
// returned as sets of the same key names, so a test can compare either with one expected set.
class DriveGame : public DriveFixture {
  protected:
    // Starts the scene: OnCreate at creation, Start in the first frame.
    void StartGame() {
        // Whatever the run should find in the settings or on the network must be in place before
        // this call.
        MakeGame();
        engine->Tick();
    }
    // Reports a contact with a new traffic node at each call, so repeated crashes come from
    // different cars.
    void Crash() { crash->OnVolumeEnter(ColliderOn(kTrafficLayer, "TrafficBody")); }
    void Pass(int times) {
        for (int i = 0; i < times; ++i) game->AddOnePoint();
    }
    std::set<std::string> StoredUnlocks() const {
        std::set<std::string> out;
        for (const char* k : kUnlockKeys)
            if (settings->GetInt(k) == 2) out.insert(k);
        return out;
    }
    std::set<std::string> ShownNotices() const {
        std::set<std::string> out;
        if (Shown(game->unlockchev)) out.insert("blokk1");
        if (Shown(game->unlockf1)) out.insert("blokkf1");
        if (Shown(game->unlocklama)) out.insert("blokklama");
        if (Shown(game->unlocknascar)) out.insert("blokknascar");
        return out;
    }
    // Counts 60 frames to the second. The added half rounds to the nearest frame, so 0.95 s is 57
    // frames even if the product falls just below 57.
    void RunSeconds(double seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// The bounds are 25000, 50000, 75000 and 120000. Each is tried at its exact value and at one
// below, so a comparison that left the bound out would fail.
TEST_F(DriveGame, StartUnlocksSilentlyFromTheBalanceWithEveryBoundIncluded) {
    struct Case {
        int balance;
        std::set<std::string> unlocked;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {24999, {}},
        {25000, {"blokk1"}},
        {49999, {"blokk1"}},
        {50000, {"blokk1", "blokklama"}},
        {74999, {"blokk1", "blokklama"}},
        {75000, {"blokk1", "blokklama", "blokknascar"}},
        {119999, {"blokk1", "blokklama", "blokknascar"}},
        {120000, {"blokk1", "blokkf1", "blokklama", "blokknascar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // Unlocks stored by the previous case would otherwise count as results of this one.
        settings->DeleteAll();
        settings->SetInt("coin", c.balance);
        MakeGame();
        engine->Tick();
        EXPECT_EQ(StoredUnlocks(), c.unlocked);
        EXPECT_TRUE(ShownNotices().empty());
        // The flag fields keep what was read before the silent unlocks.
        EXPECT_EQ(game->blokk1 + game->blokkf1 + game->blokklama + game->blokknascar, 0);
        // The next case makes a controller of its own, and two of them must not act on the same
        // settings.
        engine->Destroy(&game->node());
    }
}

// Notices depend on the balance after the run's score is added: 24990 + 10 = 25000 just reaches
// the first bound. A car unlocked silently at the start is announced too, because the controller's
// flags still hold the older values. Only flags that were already 2 before the scene suppress the
// notice.
TEST_F(DriveGame, GameOverAnnouncesWhatTheBankedRunReachedIncludingSilentStartUnlocks) {
    struct Case {
        int balance;           // stored before the run
        int passes;            // the run's score / 10
        bool flagsAlreadySet;  // every car unlocked before this scene
        std::set<std::string> notices;
    };
    const std::vector<Case> cases = {
        {24980, 1, false, {}},                       // 24990
        {24990, 1, false, {"blokk1"}},               // exactly 25000 at game over
        {49990, 1, false, {"blokk1", "blokklama"}},  // blokk1 unlocked silently at start, still announced
        {74990, 1, false, {"blokk1", "blokklama", "blokknascar"}},
        {119990, 1, false, {"blokk1", "blokkf1", "blokklama", "blokknascar"}},
        {119990, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        settings->DeleteAll();
        settings->SetInt("coin", c.balance);
        if (c.flagsAlreadySet)
            for (const char* k : kUnlockKeys) settings->SetInt(k, 2);
        MakeGame();
        engine->Tick();
        Pass(c.passes);
        game->Die();
        // Results show one second after the end, so this runs just past that moment.
        RunSeconds(1.05);
        EXPECT_EQ(game->coins, c.balance + 10 * c.passes);
        EXPECT_EQ(ShownNotices(), c.notices);
        std::set<std::string> stored = StoredUnlocks();
        // Checked in one direction only: with all flags set beforehand, four unlocks are stored
        // and no notice is shown.
        for (const std::string& n : c.notices) EXPECT_TRUE(stored.count(n)) << n;
        engine->Destroy(&game->node());
        engine->Tick();
    }
}

// Only the value 1 gives the head start, 50 passes of 10 points = 500. With 0 or 2 no pass is
// made, so the score text is never written and keeps what the scene gave it.
TEST_F(DriveGame, HeadStartIsFiftyPassesBeforeTheFirstFrame) {
    struct Case {
        int multi;
        std::string text;
        int score;
    };
    const Case cases[] = {{1, "500", 500}, {0, "designer", 0}, {2, "designer", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multi);
        settings->SetInt("multi", c.multi);
        MakeGame();
        engine->Tick();
        EXPECT_EQ(game->szoroz, c.multi);
        EXPECT_EQ(game->score, c.score);
        EXPECT_EQ(scoreText->text, c.text);
        engine->Destroy(&game->node());
    }
}

TEST_F(DriveGame, PassesCountTenAndShowTheScore) {
    StartGame();
    Pass(3);
    EXPECT_EQ(game->score, 30);
    EXPECT_EQ(scoreText->text, "30");
}

// Friends 100, 150 (first), 150 (second): the lowest score above the run's
// wins, the earlier entry on a tie, and nothing once no one is above.
TEST_F(DriveGame, NextFriendToBeatIsTheClosestAboveWithTiesToTheEarlierEntry) {
    // The closest friend at the start, C, is listed last, so simply taking the first entry above
    // the run would fail.
    LogInWithScores(R"({"data":[{"score":150,"user":{"id":"A","name":"Ann"}},)"
                    R"({"score":150,"user":{"id":"B","name":"Bob"}},)"
                    R"({"score":100,"user":{"id":"C","name":"Cy"}}]})");
    // Rules are tried in the order they were added, so this pattern, which matches every path, has
    // to follow the one for the score list. The 16 bytes are 2 by 2 pixels of four bytes.
    social->On("/*", zd::ScriptedSocialNetwork::Picture({2, 2, std::vector<std::uint8_t>(16, 200)}));
    StartGame();
    engine->Tick();  // the score list arrives
    ASSERT_TRUE(game->mLeaderboard.has_value());
    struct Step {
        int passesBefore;
        const char* shownId;  // null: hidden
    };
    // The passes add up from step to step, giving scores of 0, 100, 120, 150 and 200. At 100 C is
    // equalled and so no longer above, which moves the choice on to A. At 150 the same happens to
    // A and B together, and nobody is left.
    const Step steps[] = {{0, "C"}, {10, "A"}, {2, "A"}, {3, nullptr}, {5, nullptr}};
    for (const Step& s : steps) {
        Pass(s.passesBefore);
        SCOPED_TRACE(game->score);
        if (s.shownId) {
            // The checks below read through this pointer, so a null must end the test here.
            ASSERT_NE(game->currentNext, nullptr);
            EXPECT_EQ(game->currentNext->Id(), s.shownId);
            EXPECT_EQ(nextText->text, std::to_string(game->currentNext->Score()));
            EXPECT_TRUE(nextText->node().activeSelf());
            EXPECT_TRUE(nextImage->node().activeSelf());
        } else {
            EXPECT_FALSE(nextText->node().activeSelf());
            EXPECT_FALSE(nextImage->node().activeSelf());
        }
    }
}

// A pass that leaves the same friend next must not ask for the picture again.
TEST_F(DriveGame, NextFriendsPictureIsRequestedOncePerChangeAndShownWhole) {
    LogInWithScores(
        R"({"data":[{"score":50,"user":{"id":"A","name":"Ann"}},{"score":20,"user":{"id":"C","name":"Cy"}}]})");
    // Six pixels of four bytes. Their red values are 0, 40, 80, 120, 160 and 200, all different,
    // so each pixel can be recognised in the finished texture.
    zd::SocialPicture picture{3, 2, std::vector<std::uint8_t>(6 * 4, 0)};
    for (std::size_t i = 0; i < 6; ++i) {
        picture.rgba[i * 4] = std::uint8_t(i * 40);
        picture.rgba[i * 4 + 3] = 255;
    }
    social->On("/*", zd::ScriptedSocialNetwork::Picture(picture));
    StartGame();
    engine->Tick();
    // Counts over all requests sent since the start, so the expected numbers are running totals.
    auto pictureRequests = [&] {
        int n = 0;
        for (const auto& r : social->requests())
            n += r.path.find("/picture?width=64&height=64") != std::string::npos;
        return n;
    };
    // C with 20 is the closest above 0 and still above 10. The second pass equals C, and A with 50
    // takes the place.
    EXPECT_EQ(pictureRequests(), 1);  // C, at score 0
    Pass(1);
    EXPECT_EQ(pictureRequests(), 1);  // still C
    Pass(1);
    EXPECT_EQ(pictureRequests(), 2);  // A
    // The answer with the picture comes in during a frame, not at the request.
    engine->Tick();
    ASSERT_NE(nextImage->sprite, nullptr);
    const zd::Sprite& s = *nextImage->sprite;
    EXPECT_EQ(s.rect, (zd::Rect{0, 0, 3, 2}));
    EXPECT_EQ(s.pivot, glm::vec2(0.5f, 0.5f));
    // The network's top row is the texture's top row (row 1: rows count from the bottom).
    EXPECT_EQ(s.texture->GetPixels32()[3].r, 0);    // (0, top)
    // The rows are stored from the bottom up. In a picture 3 pixels wide, index 3 starts the upper
    // row and holds source pixel 0, while index 0 starts the lower row and holds source pixel 3,
    // whose red is 3 * 40 = 120.
    EXPECT_EQ(s.texture->GetPixels32()[0].r, 120);  // (0, bottom) = picture pixel 3
}

// The user is logged in as "42". An entry counts as the user's own if its id is "me" or that
// number, even when a friend has a higher score. A list without such an entry, or text that is not
// JSON, gives 0.
TEST_F(DriveGame, OwnEntryIsFoundAsMeOrByUserId) {
    struct Case {
        const char* json;
        int expected;
    };
    const Case cases[] = {
        {R"({"data":[{"score":70,"user":{"id":"me","name":"Me"}},{"score":90,"user":{"id":"B","name":"B"}}]})",
         70},
        {R"({"data":[{"score":80,"user":{"id":"42","name":"Me"}}]})", 80},
        {R"({"data":[{"score":90,"user":{"id":"B","name":"B"}}]})", 0},
        {R"(not json)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new network for each case, since the rules of the previous one were added first and
        // would answer first. The fixture's pointer must move along, because the login goes
        // through it.
        social = &engine->Get<zd::SocialSdk>().Install(std::make_unique<zd::ScriptedSocialNetwork>());
        LogInWithScores(c.json, "42");
        MakeGame();
        // The first frame starts the controller and sends the request; by the end of the second
        // the answer has been handled.
        engine->RunFrames(2);
        EXPECT_EQ(game->FBUserscore, c.expected);
        engine->Destroy(&game->node());
    }
}

// Each name is filled on its own, so a response without a last name still sets the first and
// leaves "Login" for the other. An array is valid JSON but not an object, and changes neither
// name.
TEST_F(DriveGame, NameResponseFillsTheNamesOnlyFromAJsonObject) {
    struct Case {
        const char* text;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {R"({"first_name":"Alex","last_name":"Rider","id":"1"})", "Alex", "Rider"},
        {R"({"first_name":"Alex"})", "Alex", "Login"},
        {R"(["first_name","Alex"])", "No_FB", "Login"},
        {"<html>503</html>", "No_FB", "Login"},
        {"", "No_FB", "Login"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        social = &engine->Get<zd::SocialSdk>().Install(std::make_unique<zd::ScriptedSocialNetwork>());
        social->SetLoggedIn(true, "1");
        social->On("/me?fields=first_name,last_name", zd::ScriptedSocialNetwork::Text(c.text));
        MakeGame();
        // Before any frame has run, the name must still be the placeholder.
        EXPECT_EQ(game->fname, "No_FB");
        engine->RunFrames(2);
        // The raw response is kept whatever its form, including text that cannot be parsed.
        EXPECT_EQ(game->get_data, c.text);
        EXPECT_EQ(game->fname, c.first);
        EXPECT_EQ(game->fname2, c.last);
        engine->Destroy(&game->node());
    }
}

// The test never logs in. Five passes are made as well, because a change of score is also a moment
// at which the next friend could be looked up.
TEST_F(DriveGame, LoggedOutSendsNothingAndHidesTheNextFriend) {
    StartGame();
    Pass(5);
    EXPECT_TRUE(social->requests().empty());
    EXPECT_FALSE(nextText->node().activeSelf());
    EXPECT_FALSE(nextImage->node().activeSelf());
}

// The contact starts three things: the score is banked at once, the results replace the score
// display after one second, and time and sound stop after three.
TEST_F(DriveGame, CrashTimelineBanksAtOnceShowsResultsAtOneSecondFreezesAtThree) {
    settings->SetInt("coin", 1000);
    StartGame();
    Pass(7);
    Crash();
    zd::Rigidbody* body = car->GetComponent<zd::Rigidbody>();
    EXPECT_EQ(static_cast<int>(body->constraints), 20);
    // 1000 + 7 passes of 10.
    EXPECT_EQ(settings->GetInt("coin"), 1070);  // banked at the contact
    EXPECT_FALSE(Shown(game->Leaderboard));

    // Just short of one second, so the results must still be hidden; the next 0.1 s carries the
    // run to 1.05 s.
    RunSeconds(0.95);
    EXPECT_FALSE(Shown(game->Leaderboard));
    EXPECT_TRUE(Shown(game->ScoreCount));
    EXPECT_TRUE(pauseButton->enabled());
    RunSeconds(0.1);
    EXPECT_TRUE(Shown(game->Leaderboard));
    EXPECT_FALSE(Shown(game->ScoreCount));
    EXPECT_FALSE(pauseButton->enabled());
    EXPECT_TRUE(Shown(game->post));  // 70 beats the best of 0

    RunSeconds(1.85);  // 2.9 s after the contact
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(zd::AudioListener::volume(*engine), 1.0f);
    // Goes from 2.9 s to 3.05 s after the contact, across the moment of the freeze.
    RunSeconds(0.15);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(zd::AudioListener::volume(*engine), 0.0f);
    EXPECT_FALSE(camera->GetComponent<CarChaseCamera>()->enabled());
    // The balance is read again at the end, since a second banking with the results or the freeze
    // would show as 1140.
    EXPECT_EQ(settings->GetInt("coin"), 1070);
}

// Contacts come at 0, 0.5 and 1.5 s. If a later one restarted the timeline, the freeze would fall
// at 3.5 or 4.5 s, so stopped time at 3.1 s shows that the first one still rules. A second banking
// would show as 1100 or more.
TEST_F(DriveGame, RepeatedContactsAndLatePassesKeepTheFirstContactsScoreAndTimeline) {
    settings->SetInt("coin", 1000);
    StartGame();
    Pass(5);
    Crash();
    RunSeconds(0.5);
    Pass(1);  // the crash has ended the run: this pass does not count
    Crash();
    RunSeconds(1.0);  // past the first results routine
    Crash();
    Pass(1);
    EXPECT_EQ(game->score, 50);
    EXPECT_EQ(scoreText->text, "50");
    EXPECT_EQ(settings->GetInt("coin"), 1050);
    RunSeconds(1.6);  // 3.1 s after the first contact
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(settings->GetInt("coin"), 1050);
}

// With the controller gone there is nothing to bank, freeze or stop the camera. The 3.5 s run past
// the moment at which a freeze would have come.
TEST_F(DriveGame, ContactWithoutAGameControllerOnlyPinsTheCar) {
    MakeGame();
    engine->Destroy(&game->node());
    engine->Tick();
    Crash();
    EXPECT_EQ(static_cast<int>(car->GetComponent<zd::Rigidbody>()->constraints), 20);
    RunSeconds(3.5);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_TRUE(camera->GetComponent<CarChaseCamera>()->enabled());
    EXPECT_FALSE(settings->HasKey("coin"));
}

// Layer 0 and the player's own layer stand for the road and for the car itself. Neither may pin
// the car or end the run.
TEST_F(DriveGame, ContactWithAnythingButTrafficIsIgnored) {
    StartGame();
    crash->OnVolumeEnter(ColliderOn(0, "RoadPiece"));
    crash->OnVolumeEnter(ColliderOn(kPlayerLayer, "Self"));
    EXPECT_EQ(static_cast<int>(car->GetComponent<zd::Rigidbody>()->constraints), 0);
    EXPECT_FALSE(game->ended());
}

// The best must be beaten, not equalled: 10 passes make 100 and offer nothing against 100, while
// 11 make 110 and do. Without a stored best the bound is 0, so one pass is enough and none is not.
TEST_F(DriveGame, BestScoreOfferOnlyWhenTheRunBeatsTheStoredBest) {
    struct Case {
        int storedBest;  // -1: no key yet
        int passes;
        bool offered;
    };
    const Case cases[] = {{100, 9, false}, {100, 10, false}, {100, 11, true}, {-1, 1, true}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedBest * 100 + c.passes);
        settings->DeleteAll();
        if (c.storedBest >= 0) settings->SetInt("Best Score", c.storedBest);
        // The held best is static and outlives the controller, so the value of the previous case
        // would carry over into this one.
        SaveManager::bestScore = 0;  // program start
        MakeGame();
        engine->Tick();
        // The default of -7 tells a key that was never written from one written as 0.
        EXPECT_EQ(settings->GetInt("Best Score", -7), c.storedBest >= 0 ? c.storedBest : 0);
        Pass(c.passes);
        game->Die();
        RunSeconds(1.05);
        EXPECT_EQ(Shown(game->post), c.offered);
        engine->Destroy(&game->node());
        engine->Tick();
    }
}

TEST_F(DriveGame, SaveManagerKeepsTheBestScoreAndWritesItThrough) {
    SaveManager::bestScore = 77;
    SaveManager::CreateAndLoadData(*settings);  // no key: created as 0, the held value stays
    EXPECT_TRUE(settings->HasKey("Best Score"));
    EXPECT_EQ(SaveManager::GetBestScore(), 77);
    settings->SetInt("Best Score", 300);
    SaveManager::CreateAndLoadData(*settings);
    EXPECT_EQ(SaveManager::GetBestScore(), 300);
    // Taken just before the call, so that the last check counts the saves of that one call.
    const int saves = settings->SaveCount();
    SaveManager::SetBestScore(*settings, 450);
    EXPECT_EQ(settings->GetInt("Best Score"), 450);
    EXPECT_EQ(SaveManager::GetBestScore(), 450);
    EXPECT_EQ(settings->SaveCount(), saves + 1);
}

// One check for four unrelated classes: the member pointer picks the flag that belongs to the
// class, and each class must have a takaro11 to hold the lock.
template <class Cover>
void CheckCover(zd::Engine& e, zd::MemorySettings& s, const char* key, int Cover::*flag) {
    for (int stored : {0, 1, 2}) {
        SCOPED_TRACE(std::string(key) + "=" + std::to_string(stored));
        s.SetInt(key, stored);
        // A Ref turns empty when its node is destroyed, so it can be tested after the frame, where
        // a raw pointer would dangle.
        const zd::Ref<zd::Node> lock = e.CreateNode("Lock");
        auto* cover = e.CreateNode("Car")->AddComponent<Cover>();
        cover->takaro11 = lock;
        // The flag starts at 1, so the stored 0 and 2 can only show up in it if the first frame
        // reads the settings.
        EXPECT_EQ(cover->*flag, 1);  // before the first frame
        e.Tick();
        EXPECT_EQ(cover->*flag, stored);
        EXPECT_EQ(static_cast<bool>(lock), stored != 2);
    }
}

TEST_F(DriveGame, UnlockCoversRemoveTheLockOnlyForAnUnlockedCar) {
    CheckCover(*engine, *settings, "blokk1", &chevyunlock::blokk1);
    CheckCover(*engine, *settings, "blokkf1", &f1unlock::blokkf1);
    CheckCover(*engine, *settings, "blokklama", &takaro2::blokklama);
    CheckCover(*engine, *settings, "blokknascar", &nascarunlock1::blokknascar);
}

TEST_F(DriveGame, CoinShowsTheStoredBalance) {
    settings->SetInt("coin", 31415);
    auto* text = engine->CreateNode("Balance")->AddComponent<zd::Text>();
    auto* c = engine->CreateNode("Coin")->AddComponent<coin>();
    // The text is linked before the first frame, in which the component reads the balance and
    // shows it.
    c->Cointext = text;
    engine->Tick();
    EXPECT_EQ(c->coins, 31415);
    EXPECT_EQ(text->text, "31415");
}

}  // namespace
}  // namespace drive_test
