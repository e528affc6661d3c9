// The race scenes' results panel, friends' list and world scores screen, as
// a player meets them in the scene files.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/leaderboard/LeaderboardClient.h"
#include "platform/leaderboard/LeaderboardStore.h"
#include "platform/leaderboard/LeaderboardWorker.h"
#include "platform/presentation/gui/Gui.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Text.h"
#include "social/LoginWatch.h"
#include "tests/social/RaceScreenFixture.h"

namespace social_test {
namespace {

// Loads race scenes by name, ends a run and checks the screen by node path, rectangle and text.
// The login answer, the friends' rows and the world scores arrive some time after the action that
// asks for them, so the tests let frames pass between acting and checking. The first three tests
// look at nodes of the Canvas tree, while the last also reads the GUI's draw list. Loading,
// logging in and crashing are wrapped in ASSERT_NO_FATAL_FAILURE because a fatal assertion inside
// a helper ends only that helper, and the test would go on with a half-made scene.
constexpr const char* kRows = "Canvas/Leaderboard/Friends/Panel_ScrollView";
constexpr const char* kView = "Canvas/Leaderboard/Friends";

// Gathers the strings in the order the component search gives them. The callers rely on place,
// name and score coming in that order, as in "12", "Bea Kovacs", "40".
std::vector<std::string> Texts(zd::Node* row) {
    std::vector<zd::Text*> texts;
    row->GetComponentsInChildren(texts);
    std::vector<std::string> out;
    for (zd::Text* t : texts) out.push_back(t->text);
    return out;
}

TEST_F(RaceScreenFixture, TwelveFriendsGetTwelveOrderedSeparateRowsThatScrollIntoView) {
    ASSERT_NO_FATAL_FAILURE(Load("RaceCar2"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CrashAndWaitForRows());
    zd::Node* list = At(kRows);
    ASSERT_EQ(list->childCount(), 12);
    // Measured once and used again after the drag: only the rows may move, the view they are seen
    // through stays where it is.
    const zd::Rect view = ScreenRect(kView);
    std::vector<zd::Rect> rects;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        zd::Node* row = list->GetChild(i);
        EXPECT_EQ(Texts(row).at(0), std::to_string(i + 1));
        const zd::Rect r = row->GetComponent<zd::RectTransform>()->screenRect();
        EXPECT_GT(r.height, 20.0f);
        EXPECT_GE(r.xMin(), view.xMin());
        EXPECT_LE(r.xMax(), view.xMax());
        // Compares the row with all rows before it, 66 pairs for twelve rows. Screen y grows
        // upward here, so lying below means that this row's top is no higher than the earlier
        // row's bottom.
        for (std::size_t j = 0; j < rects.size(); ++j) {
            EXPECT_FALSE(r.Overlaps(rects[j])) << "row " << j + 1;
            EXPECT_LE(r.yMax(), rects[j].yMin()) << "below row " << j + 1;
        }
        rects.push_back(r);
    }
    // The first rows fill the view from its top; the last lies below it until the list is dragged up.
    EXPECT_NEAR(rects[0].yMax(), view.yMax(), 10.0f);
    EXPECT_LT(rects[11].yMax(), view.yMin());
    // Starts just inside the view's corner and pulls up by 2000. The last row must still come to
    // rest within the view, so the list has to stop at its end instead of following the whole
    // drag.
    Drag({view.x + 4.0f, view.y + 10.0f}, {0.0f, 2000.0f});
    const zd::Rect last = list->GetChild(11)->GetComponent<zd::RectTransform>()->screenRect();
    EXPECT_GE(last.yMin(), view.yMin());
    EXPECT_LE(last.yMax(), view.yMax());
    EXPECT_EQ(Texts(list->GetChild(11)), (std::vector<std::string>{"12", "Bea Kovacs", "40"}));
    EXPECT_EQ(Problems(), 0u) << Logged();
}

TEST_F(RaceScreenFixture, LoggingInOnTheResultsPanelBringsUpTheFriendsAndTheShareButton) {
    ASSERT_NO_FATAL_FAILURE(Load("RaceCar2"));
    Seconds(0.2);
    // The number and its text are set by hand and must agree, as no driving has earned this score.
    Game()->score = 300;
    Game()->ScoreText->text = "300";
    ASSERT_NO_FATAL_FAILURE(CrashAndWaitForRows());
    EXPECT_EQ(At(kRows)->childCount(), 0) << "logged out: no list";
    EXPECT_TRUE(Shown("Canvas/Leaderboard/FacebookLogin/FriendsHint")) << "but a word on how to get one";
    ASSERT_TRUE(Shown("Canvas/Post"));  // a new best
    // The pointer is kept across the login, so the later check shows this same button being
    // enabled, not a new one taking its place.
    auto* share = Get<zd::Button>("Canvas/Post");
    EXPECT_FALSE(share->interactable);

    Click("Canvas/Leaderboard/FacebookLogin");
    Seconds(0.2);  // the network answers a few frames later
    ASSERT_TRUE(fb().LoggedIn());
    EXPECT_FALSE(Shown("Canvas/Leaderboard/FacebookLogin"));
    EXPECT_FALSE(Shown("Canvas/Leaderboard/FacebookLogin/FriendsHint"));
    EXPECT_TRUE(share->interactable);
    Seconds(1.9);
    ASSERT_EQ(At(kRows)->childCount(), 12);
    EXPECT_EQ(Texts(At(kRows)->GetChild(0)), (std::vector<std::string>{"1", "Mate Lakatos", "8000"}));
    // Another announcement (a second login button) builds no second set of rows.
    AnnounceLogin(*engine);
    // About as long as the first rows were given to appear, so a second set would have had time to
    // show and make 24.
    Seconds(2.0);
    EXPECT_EQ(At(kRows)->childCount(), 12);
    EXPECT_EQ(Problems(), 0u) << Logged();
}

TEST_F(RaceScreenFixture, LoggingInOnTheMenuTakesTheLoginButtonAway) {
    ASSERT_NO_FATAL_FAILURE(Load("RaceCarmenu"));
    // The button must be seen before the click, or its absence afterwards would prove nothing.
    Seconds(2.1);
    ASSERT_TRUE(Shown("Canvas/Menu/FacebookLogin"));
    Click("Canvas/Menu/FacebookLogin");
    Seconds(0.2);
    ASSERT_TRUE(fb().LoggedIn());
    EXPECT_FALSE(Shown("Canvas/Menu/FacebookLogin"));
}

// The embedded leaderboard's file, made for one test with a few players on it.
struct BoardFile {
    // The process id keeps test processes that run at the same time from sharing one file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zd_world_scores_" + std::to_string(::getpid()) + ".db");
    // A file left by an earlier process with the same id is removed first, so the board holds just
    // these three players. The store is local to the constructor and is gone before a client is
    // pointed at the file.
    BoardFile() {
        std::filesystem::remove(path);
        std::string error;
        auto store = zd::LeaderboardStore::Open(path, error);
        EXPECT_TRUE(store) << error;
        for (auto [name, score] : {std::pair{"Rita", 900}, std::pair{"Sam", 450}, std::pair{"Tom", 120}})
            store->Add(name, score);
    }
    ~BoardFile() { std::filesystem::remove(path); }
};

TEST_F(RaceScreenFixture, WorldScoresShowsTheEmbeddedLeaderboardOverTheResultsAndBackCloses) {
    // One file serves all five races, so the player's 300 can already be on the board from an
    // earlier race. The same ten labels are expected each time: posting 300 again under the same
    // name must not show as a second entry.
    const BoardFile board;
    for (const char* race : {"RaceCar2", "RaceCar3", "RaceCar4", "RaceCar5", "RaceCar6"}) {
        SCOPED_TRACE(race);
        ASSERT_NO_FATAL_FAILURE(Load(race));
        auto* client = engine->FindComponent<zd::LeaderboardClient>();
        ASSERT_NE(client, nullptr);
        client->localFile = board.path.string();  // before its first frame
        EXPECT_FALSE(Shown("WebLeaderboard"));
        Seconds(0.2);
        // The best score is static and outlives a scene change. Without the reset, 300 would only
        // tie with the previous race's best.
        SaveManager::bestScore = 0;
        Game()->score = 300;
        Game()->ScoreText->text = "300";
        Game()->Die();
        Seconds(1.2);
        ASSERT_TRUE(Shown("Canvas/Leaderboard"));
        Click("Canvas/Leaderboard/OpenWebLeaderboard");
        ASSERT_TRUE(Shown("WebLeaderboard"));

        // Drawn until the board has taken the player's best and sent its list back.
        zd::Gui& gui = engine->Get<zd::Gui>();
        auto labels = [&] {
            std::vector<std::string> out;
            for (const auto& c : gui.drawList())
                if (c.kind == zd::GuiDrawKind::Label) out.emplace_back(gui.TextOf(c));
            return out;
        };
        // The player's name and best, then the board high to low with the player's best among them.
        const std::vector<std::string> shown{"No_FB_Login", "Score: 300",  "Rita", "900", "Sam",
                                             "450",         "No_FB_Login", "300",  "Tom", "120"};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Ends as soon as the labels match. The limit is five seconds of real time, so an answer
        // that does not come fails the comparison below instead of hanging the test.
        while (labels() != shown && std::chrono::steady_clock::now() < end) {
            engine->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(labels(), shown);

        // Its cover keeps the results panel's buttons beneath from the pointer; Back closes it.
        const std::string scene = Scene();
        const zd::GuiDrawCommand* back = gui.Find(zd::GuiDrawKind::Button, "Back");
        ASSERT_NE(back, nullptr);
        // The draw list counts y from the top and the nodes' rectangles count it from the bottom,
        // hence h - y: on a screen 600 high, a point at 50 from the bottom is at 550 in the draw
        // list.
        const float h = static_cast<float>(engine->application().screenHeight);
        const glm::vec2 onBoth = ScreenRect("Canvas/Leaderboard/MainMenu").center();
        ASSERT_TRUE(back->rect.Contains({onBoth.x, h - onBoth.y})) << "Back lies over Main menu";
        Tap(onBoth);
        EXPECT_FALSE(Shown("WebLeaderboard"));
        EXPECT_TRUE(Shown("Canvas/Leaderboard"));
        EXPECT_EQ(Scene(), scene);
        // A scene change can take effect a tick after it is asked for, so the scene is checked
        // once more.
        engine->Tick();
        EXPECT_EQ(Scene(), scene) << "the tap on Back did not reach Main menu beneath it";
    }
    EXPECT_EQ(Problems(), 0u) << Logged();
}

}  // namespace
}  // namespace social_test
