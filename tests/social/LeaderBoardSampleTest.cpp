// The web leaderboard screen, drawn against a leaderboard client whose
// calls are answered by the test.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "drive/Manager_Game.h"
#include "platform/leaderboard/LeaderboardClient.h"
#include "platform/leaderboard/LeaderboardWorker.h"
#include "platform/presentation/gui/Gui.h"
#include "platform/presentation/ui/Text.h"
#include "social/LeaderBoardSample.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

// Answers the client's calls with a fixed list, or fails them; called on the worker thread.
class ScriptedBoard final : public zd::LeaderboardTransport {
  public:
    // The board is up or down for its whole life, since nothing changes the flag after
    // construction.
    explicit ScriptedBoard(std::vector<zd::LeaderboardRecord> records, bool down = false)
        : records_(std::move(records)), down_(down) {}
    // The call is recorded before the reply is chosen, so a submission to a board that is down is
    // counted too. The lock is needed because the worker thread writes this list while the test
    // thread may be reading it.
    zd::LeaderboardReply Submit(std::string_view name, int score) override {
        const std::lock_guard lock(mutex_);
        submitted_.emplace_back(name, score);
        return {!down_, down_ ? "down" : "", {}, score};
    }
    zd::LeaderboardReply Fetch(int limit) override {
        const std::lock_guard lock(mutex_);
        ++fetches_;
        if (down_) return {false, "down", {}, 0};
        // The limit is cut to the number of records, so asking for 10 out of 3 copies 3 instead of
        // running past the end. std::ssize gives a signed count, which lets it be compared with
        // the ptrdiff_t limit.
        std::vector<zd::LeaderboardRecord> top(
            records_.begin(), records_.begin() + std::min<std::ptrdiff_t>(limit, std::ssize(records_)));
        return {true, "", std::move(top), 0};
    }
    // Returns a copy made under the lock, so the test can compare it at leisure while the worker
    // goes on appending.
    std::vector<std::pair<std::string, int>> submitted() const {
        const std::lock_guard lock(mutex_);
        return submitted_;
    }
    int fetches() const {
        const std::lock_guard lock(mutex_);
        return fetches_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<zd::LeaderboardRecord> records_;
    bool down_;
    std::vector<std::pair<std::string, int>> submitted_;
    int fetches_ = 0;
};

// Scores fall by 10 from 1000, so the list is already sorted from high to low: Records(3) gives
// 1000, 990 and 980.
std::vector<zd::LeaderboardRecord> Records(int n) {
    std::vector<zd::LeaderboardRecord> out;
    for (int i = 0; i < n; ++i) out.push_back({"player " + std::to_string(i + 1), 1000 - 10 * i});
    return out;
}

// Kept apart from the gtest fixture so that one test can build several fresh worlds in a loop. The
// gui reference can be initialised from engine because the base class is constructed before the
// members.
struct ScreenWorld : SocialWorld {
    zd::Gui& gui = engine->Get<zd::Gui>();
    LeaderBoardSample* screen = nullptr;
    zd::LeaderboardClient* client = nullptr;
    std::shared_ptr<ScriptedBoard> board;

    // Wires the whole scene before any frame runs, and hands the client its scripted transport
    // before it can ask for anything. It must come before Settle, which reads the client pointer
    // set here.
    void Make(std::shared_ptr<ScriptedBoard> scripted, const char* bestText = "1230") {
        board = std::move(scripted);
        client = Node("LeaderboardClient")->AddComponent<zd::LeaderboardClient>();
        client->UseTransport(board);
        auto* best = Node("BestScore")->AddComponent<zd::Text>();
        best->text = bestText;
        screen = Node("Screen", Node("LeaderboardPanel"))->AddComponent<LeaderBoardSample>();
        screen->best = best;
        screen->box.name = "box";
    }
    // Frames until the worker has answered everything asked so far (a few at most).
    void Settle() {
        auto& worker = engine->Get<zd::LeaderboardWorker>();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The first tick comes before the check, because the requests are made during a frame and
        // nothing would be pending yet. The short sleep gives the worker thread time to answer,
        // and the five-second deadline ends the wait if it never does.
        do {
            engine->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while ((worker.pending() > 0 || client->submitting() || client->loading()) &&
                 std::chrono::steady_clock::now() < end);
        engine->Tick();  // one more draw with what arrived
    }
    // Lists the label texts in drawing order, so comparing the result checks the layout order as
    // well as the words.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const auto& c : gui.drawList())
            if (c.kind == zd::GuiDrawKind::Label) out.emplace_back(gui.TextOf(c));
        return out;
    }
    // A missing label is reported as a failure, and an empty command is returned in its place, so
    // the caller can go on reading fields without following a null pointer. That command is static
    // because the function returns a reference.
    const zd::GuiDrawCommand& LabelShowing(std::string_view text) const {
        const zd::GuiDrawCommand* c = gui.Find(zd::GuiDrawKind::Label, text);
        EXPECT_NE(c, nullptr) << text;
        static const zd::GuiDrawCommand none;
        return c ? *c : none;
    }
};

struct ScreenFixture : ::testing::Test, ScreenWorld {};

TEST_F(ScreenFixture, ShowsLoadingUntilAListArrivesThenAllOfAShortList) {
    Make(std::make_shared<ScriptedBoard>(Records(3)));
    engine->Tick();  // the list is asked for now and can only arrive at a later frame
    EXPECT_EQ(Labels(), (std::vector<std::string>{"No_FB_Login", "Score: 1230", "(loading...)"}));
    Settle();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"No_FB_Login", "Score: 1230", "player 1", "1000",
                                                  "player 2", "990", "player 3", "980"}));
}

TEST_F(ScreenFixture, ShowsTheFirstTenOfALongerList) {
    Make(std::make_shared<ScriptedBoard>(Records(15)));
    // All 15 records must reach the client, otherwise the fetch limit and not the screen would be
    // what shortens the list. The last check in this test confirms that they did.
    client->listLength = 15;
    Settle();
    const auto labels = Labels();
    // The player's name and the best score take two labels, then each row takes a name and a
    // score: 2 + 2 * 10 = 22.
    ASSERT_EQ(labels.size(), 2u + 2u * 10u);
    EXPECT_EQ(labels[2], "player 1");
    EXPECT_EQ(labels.back(), "910");  // the tenth
    EXPECT_EQ(client->ToListHighToLow()->size(), 15u);
}

TEST_F(ScreenFixture, AServiceThatIsDownLeavesLoadingOnScreen) {
    Make(std::make_shared<ScriptedBoard>(Records(3), true));
    // Each Settle runs at least two frames, so five of them would reveal a later frame that
    // dropped the loading text or drew rows from a failed reply.
    for (int i = 0; i < 5; ++i) Settle();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"No_FB_Login", "Score: 1230", "(loading...)"}));
    EXPECT_TRUE(gui.Find(zd::GuiDrawKind::Button, "Back"));
}

TEST_F(ScreenFixture, SubmitsTheBestScoreOnceUnderTheDriveModesName) {
    struct Case {
        const char* what;
        bool withController;
        const char* first;
        const char* last;
        const char* expected;
    } cases[] = {
        {"no drive controller", false, nullptr, nullptr, "No_FB_Login"},
        {"before the player logs in", true, nullptr, nullptr, "No_FB_Login"},
        {"logged in", true, "Bea", "Kis", "Bea_Kis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenWorld f;
        if (c.withController) {
            auto* game = f.Node("GameManager")->AddComponent<Manager_Game>();
            if (c.first) {
                game->fname = c.first;
                game->fname2 = c.last;
            }
        } else {
            // The instance pointer is static and so outlives any one world. Clearing it keeps a
            // controller from elsewhere from supplying a name in this case.
            Manager_Game::instance = nullptr;
        }
        f.Make(std::make_shared<ScriptedBoard>(Records(1)));
        for (int i = 0; i < 3; ++i) f.Settle();  // a screen drawn for many frames
        EXPECT_EQ(f.screen->playerName, c.expected);
        EXPECT_EQ(f.Labels().at(0), c.expected);
        // A single pair after three rounds of frames shows that drawing does not submit again. The
        // number 1230 comes from the best score's text, which Make sets by default.
        EXPECT_EQ(f.board->submitted(), (std::vector<std::pair<std::string, int>>{{c.expected, 1230}}));
    }
}

TEST_F(ScreenFixture, TheAreaIsCentredAcrossTheFullHeightAndSizedFromTheScreen) {
    Make(std::make_shared<ScriptedBoard>(Records(2)));
    Settle();
    // 800 x 600: the area is (400 - 333.33, 0, 666.67, 600), padded W / 9 = 88 on the left.
    const zd::GuiDrawCommand* area = nullptr;
    // Each match overwrites the last, so this ends with the background drawn last.
    for (const auto& cmd : gui.drawList())
        if (cmd.kind == zd::GuiDrawKind::Background) area = &cmd;
    ASSERT_NE(area, nullptr);
    EXPECT_NEAR(area->rect.x, 400.0f - 800.0f / 1.2f / 2.0f, 1e-3f);
    EXPECT_NEAR(area->rect.x + area->rect.width / 2.0f, 400.0f, 1e-3f);
    EXPECT_EQ(area->rect.y, 0.0f);
    EXPECT_EQ(area->rect.height, 600.0f);
    EXPECT_EQ(area->padding.left, 88.0f);

    const auto& name = LabelShowing("No_FB_Login");
    // The font sizes are whole numbers, so 600 / 35 is 17 here and not 17.14.
    EXPECT_EQ(name.fontSize, 600 / 35);
    EXPECT_GE(name.rect.x, area->rect.x + 88.0f);
    const auto& row = LabelShowing("player 2");
    const auto& rowScore = LabelShowing("990");
    EXPECT_EQ(row.fontSize, 600 / 20);
    EXPECT_EQ(row.rect.width, 400.0f);
    EXPECT_EQ(rowScore.rect.width, 400.0f);
    EXPECT_EQ(row.rect.y, rowScore.rect.y);  // one horizontal row
    EXPECT_GT(rowScore.rect.x, row.rect.x);
    EXPECT_EQ(gui.skin.label.fontSize, zd::GuiSkin{}.label.fontSize);  // the shared skin is left as it was

    const zd::GuiDrawCommand* back = gui.Find(zd::GuiDrawKind::Button, "Back");
    ASSERT_NE(back, nullptr);
    // The fractions are cut, not rounded: 800 / 6 gives 133 and 600 / 7 gives 85.
    EXPECT_EQ(back->rect, (zd::Rect{133, 500, 400, 85}));  // (W / 6, H - H / 6, W / 2, H / 7)
}

TEST_F(ScreenFixture, BackHidesTheScreensParent) {
    Make(std::make_shared<ScriptedBoard>(Records(2)));
    Settle();
    zd::Input& input = engine->input();
    // The mouse's y runs up from the bottom of the screen while the drawing rectangles run down
    // from the top, hence 600 - 540. The point (300, 540) lies inside the button, which spans 133
    // to 533 across and 500 to 585 down. Press and release go in separate ticks so that the button
    // sees both.
    input.SetMouse({300, 600 - 540}, true);  // on "Back"
    engine->Tick();
    input.SetMouse({300, 600 - 540}, false);
    engine->Tick();
    // The parent's own flag is cleared and the screen's stays set, so showing the parent again is
    // enough to bring the screen back.
    EXPECT_FALSE(screen->node().parent()->activeSelf());
    EXPECT_TRUE(screen->node().activeSelf());
}

}  // namespace
}  // namespace social_test
