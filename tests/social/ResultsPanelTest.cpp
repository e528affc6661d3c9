// The results panels: best-score keeping (drive mode and tap screen) and the
// drive mode's rows of friends' scores.

#include <gtest/gtest.h>

#include "drive/Manager_Game.h"
#include "platform/math/Vector.h"
#include "platform/presentation/render/Sprite.h"
#include "platform/presentation/render/TextMesh.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/Text.h"
#include "social/Manager_Leaderboard.h"
#include "social/MockGameController.h"
#include "social/MockGiveResults.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

// One situation with everything expected of it. The run's score is given as text because both
// panels read it from a text component, which is how a score that is not a number can occur.
struct BestCase {
    const char* what;
    int storedBest;
    const char* runText;
    int socialScore;
    bool loggedIn;
    const char* bestShown;
    int bestAfter;
    bool saved;  // the best was stored (and written out)
    int posted;  // the score posted to the social network, -1 for none
};

// Two separate comparisons are covered, and both are strict. The run replaces the best only when
// higher: 301 beats a stored 300, while another 300 saves nothing. The resulting best is then
// posted only if the player is logged in and it exceeds the social score, so 301 is posted over 0
// but not over 301. A lower run can therefore still cause a post, as when 500 is kept and sent
// after a run of 300.
const BestCase kBestCases[] = {
    {"a lower run keeps the best", 500, "300", 0, true, "500", 500, false, 500},
    {"an equal run keeps the stored value", 300, "300", 0, true, "300", 300, false, 300},
    {"a strictly higher run replaces it", 300, "301", 0, true, "301", 301, true, 301},
    {"no post when the social score is as high", 300, "301", 301, true, "301", 301, true, -1},
    {"no post when the social score is higher", 300, "200", 500, true, "300", 300, false, -1},
    {"a zero social score posts any positive best", 40, "10", 0, true, "40", 40, false, 40},
    {"a zero best is not posted over a zero social score", 0, "0", 0, true, "0", 0, false, -1},
    {"logged out: kept, not posted", 100, "250", 0, false, "250", 250, true, -1},
    {"a score text that is not a number reads 0", 100, "designer", 0, false, "100", 100, false, -1},
};

// Runs one case through the drive mode's panel or the tap screen's.
void RunBestCase(const BestCase& c, bool tapScreen) {
    SocialWorld w;
    w.social->SetLoggedIn(c.loggedIn, "42");
    // The best lives both in the settings and in a static of SaveManager. Both are seeded, because
    // the static would otherwise carry the previous case's best into this one.
    w.settings->SetInt(SaveManager::kBestScoreKey, c.storedBest);
    SaveManager::bestScore = c.storedBest;
    // Taken after the seeding, so that only saves made by the panel count.
    const int savesBefore = w.settings->SaveCount();
    std::string shown;
    if (!tapScreen) {
        auto* game = w.Node("Game", nullptr, false)->AddComponent<Manager_Game>();  // not started: only read
        game->ScoreText = w.Node("ScoreText")->AddComponent<zd::Text>();
        game->ScoreText->text = c.runText;
        game->FBUserscore = c.socialScore;
        auto* panel = w.Node("Results")->AddComponent<Manager_Leaderboard>();
        panel->GC = game;
        panel->Score = w.Node("Score")->AddComponent<zd::Text>();
        panel->ScoreBest = w.Node("Best")->AddComponent<zd::Text>();
        // The drive mode's panel fills itself during this first frame, so its fields have to be
        // wired before it. The tap screen's branch runs no frame and calls Fill directly.
        w.engine->Tick();
        EXPECT_EQ(panel->Score->text, c.runText);
        shown = panel->ScoreBest->text;
    } else {
        auto* game = w.Node("Taps", nullptr, false)->AddComponent<MockGameController>();
        game->ScoreWhite = w.Node("White")->AddComponent<zd::TextMesh>();
        game->ScoreWhite->text = c.runText;
        game->FBUserscore = c.socialScore;
        auto* results = w.Node("Results")->AddComponent<MockGiveResults>();
        results->GC = game;
        results->Score = w.Node("Score")->AddComponent<zd::TextMesh>();
        results->ScoreBest = w.Node("Best")->AddComponent<zd::TextMesh>();
        results->EnableFB = w.Node("EnableFB", nullptr, false);
        results->Fill();
        // The node starts hidden and Fill must show it in every case, including the logged-out
        // one.
        EXPECT_TRUE(results->EnableFB->activeSelf());
        EXPECT_EQ(results->Score->text, c.runText);
        shown = results->ScoreBest->text;
    }
    EXPECT_EQ(shown, c.bestShown);
    EXPECT_EQ(SaveManager::GetBestScore(), c.bestAfter);
    // Checked apart from the value in memory, so a new best that was kept but not stored would
    // fail here. When nothing is saved, the seeded value must still be there.
    EXPECT_EQ(w.settings->GetInt(SaveManager::kBestScoreKey), c.bestAfter);
    // Asks only whether a save happened, not how many there were.
    EXPECT_EQ(w.settings->SaveCount() > savesBefore, c.saved);
    std::vector<std::string> posts;
    // The network also records requests of other kinds, so only posts are collected. The score is
    // expected as the first form field, and at() throws if a post carries no form.
    for (const auto& r : w.social->requests())
        if (r.method == zd::HttpMethod::Post) posts.push_back(r.path + " score=" + r.form.at(0).second);
    if (c.posted < 0) {
        EXPECT_TRUE(posts.empty());
    } else {
        EXPECT_EQ(posts, (std::vector<std::string>{"/42/scores score=" + std::to_string(c.posted)}));
    }
}

TEST(BestScoreKeeping, FollowsTheSameRulesOnBothResultsPanels) {
    // Running every case through both panels keeps their rules from drifting apart: a change made
    // to one alone fails here under its own prefix.
    for (bool tapScreen : {false, true})
        for (const BestCase& c : kBestCases) {
            SCOPED_TRACE(std::string(tapScreen ? "tap screen: " : "drive mode: ") + c.what);
            RunBestCase(c, tapScreen);
        }
}

// The drive mode's panel with its row template and the panel the rows go under.
struct RowsFixture : SocialFixture {
    Manager_Game* game = nullptr;
    Manager_Leaderboard* panel = nullptr;
    zd::Node* rowsParent = nullptr;

    // Builds the scene with the results node hidden, so the panel does not start until Open. That
    // leaves each test time to set the login state and script the network's answers first.
    RowsFixture() {
        game = Node("Game", nullptr, false)->AddComponent<Manager_Game>();
        game->ScoreText = Node("ScoreText")->AddComponent<zd::Text>();
        game->ScoreText->text = "300";
        rowsParent = Node("Panel_ScrollView", Node("Canvas"));
        rowsParent->SetPosition({100, 200, 0});
        zd::Node* row = Node("Row", nullptr, false);  // a designer row kept hidden in the scene
        // The order matters: RowTexts collects the texts in child order, and the tests expect
        // number, name, score.
        for (const char* part : {"Number", "Name", "Score"}) Node(part, row)->AddComponent<zd::Text>();
        Node("Picture", row)->AddComponent<zd::Image>();
        zd::Node* results = Node("Results", nullptr, false);
        // Differs from the rows' parent at (100, 200, 0), so a test can tell which of the two
        // positions a new row was given.
        results->SetPosition({5, 6, 0});
        panel = results->AddComponent<Manager_Leaderboard>();
        panel->GC = game;
        panel->Score = Node("Score", results)->AddComponent<zd::Text>();
        panel->ScoreBest = Node("Best", results)->AddComponent<zd::Text>();
        panel->templateEntry = row;
    }
    void Open() { panel->node().SetActive(true); }
    // Bea above the player, the player ("42", so "me"), Cy below.
    static zd::GraphResult ZdScores() {
        return zd::ScriptedSocialNetwork::Text(
            Scores({{"7", "Bea", 900}, {"42", "Me", 100}, {"9", "Cy", 50}}));
    }
    std::vector<std::string> RowTexts(zd::Node* row) {
        std::vector<zd::Text*> texts;
        row->GetComponentsInChildren(texts);
        std::vector<std::string> out;
        for (zd::Text* t : texts) out.push_back(t->text);
        return out;
    }
};

TEST_F(RowsFixture, RowsAreBuilt1Point9SecondsLaterWithNumbersNamesScoresAndPictures) {
    social->SetLoggedIn(true, "42");
    social->On("/app/scores*", ZdScores());
    social->On("/7/picture*", Picture(10));
    social->On("/42/picture*", Picture(20));  // "9" never answers
    Open();
    // This and the next 0.1 seconds bracket the delay: no rows after 1.85 seconds, all of them by
    // 1.95. The list itself has arrived by then, so it is the delay that holds the rows back.
    RunSeconds(1.85f);
    EXPECT_EQ(rowsParent->childCount(), 0);
    ASSERT_EQ(panel->mLeaderboard.size(), 3u);  // the list came long ago
    RunSeconds(0.1f);
    ASSERT_EQ(rowsParent->childCount(), 3);
    // The service reported 100 for the player, but the run of 300 became the best and replaces it.
    // The order still follows the received list.
    const char* expected[3][3] = {{"1", "Bea", "900"}, {"2", "Me", "300"}, {"3", "Cy", "50"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        zd::Node* row = rowsParent->GetChild(i);
        EXPECT_EQ(row->name, "Entry" + std::to_string(i + 1));
        EXPECT_TRUE(row->activeSelf());
        EXPECT_EQ(RowTexts(row), (std::vector<std::string>{expected[i][0], expected[i][1], expected[i][2]}));
        // Made at the panel behaviour's position, kept as the local position under the rows' parent.
        EXPECT_TRUE(zd::VecEqual(row->localPosition(), glm::vec3(5, 6, 0)));
        auto* image = row->GetComponentInChildren<zd::Image>();
        if (i < 2) {
            ASSERT_TRUE(image->sprite);
            // The sprite must show the texture held by the entry at the same index, which catches
            // pictures given to the wrong row.
            EXPECT_EQ(image->sprite->texture, panel->mLeaderboard[static_cast<std::size_t>(i)].Picture());
            EXPECT_EQ(image->sprite->rect.width, 2.0f);
            EXPECT_EQ(image->sprite->pivot, glm::vec2(0.5f, 0.5f));
        } else {
            EXPECT_FALSE(image->sprite);  // no picture yet: the row shows none
        }
    }
    // The panel keeps a reference to the row it made last, here the third.
    EXPECT_EQ(panel->instantiatedEntry.get(), rowsParent->GetChild(2));
    // The player's own row ("me") shows the best when that is higher.
    EXPECT_EQ(panel->mLeaderboard[1].Id(), "me");
    EXPECT_EQ(panel->mLeaderboard[1].Score(), 300);
    EXPECT_EQ(log->Count(Manager_Leaderboard::kNoListError), 0u);
}

TEST_F(RowsFixture, WithoutAListTheErrorIsLoggedAndNoRowsAreMade) {
    social->SetLoggedIn(true, "42");  // the list is asked for but never answered
    Open();
    // Two seconds pass the 1.9-second delay, which is when the absence of a list is noticed.
    RunSeconds(2.0f);
    EXPECT_EQ(Requests("/app/scores"), 1u);
    EXPECT_EQ(
        log->Count(
            "leaderboard still not loaded from FB servers. Edit WaitForSeconds above to longer period."),
        1u);
    EXPECT_EQ(rowsParent->childCount(), 0);
}

TEST_F(RowsFixture, LoggedOutNothingIsAskedAndNothingIsLogged) {
    Open();
    RunSeconds(2.0f);
    EXPECT_EQ(Requests("/"), 0u);
    EXPECT_EQ(log->Count(Manager_Leaderboard::kNoListError), 0u);
    EXPECT_EQ(panel->ScoreBest->text, "300");  // the best is still kept
}

TEST_F(RowsFixture, EntrycountContinuesAcrossASecondList) {
    social->SetLoggedIn(true, "42");
    social->On("/app/scores*", ZdScores());
    Open();
    RunSeconds(2.0f);
    // Asks for a second list while the first one's rows are still in place, then waits out the
    // delay again.
    panel->CallLeaderboard();
    RunSeconds(2.0f);
    ASSERT_EQ(panel->mLeaderboard.size(), 3u);
    std::vector<int> ranks;
    for (const auto& e : panel->mLeaderboard) ranks.push_back(e.RankLoc);
    // The counter is not reset between lists: the first takes 0 to 2 and the second 3 to 5,
    // leaving it at 6. The entries themselves are replaced, so there are three and not six, while
    // the rows of both lists stay under the parent.
    EXPECT_EQ(ranks, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(panel->entrycount, 6);
    EXPECT_EQ(rowsParent->childCount(), 6);  // the second list's rows again count from 1
    EXPECT_EQ(rowsParent->GetChild(3)->name, "Entry1");
}

}  // namespace
}  // namespace social_test
