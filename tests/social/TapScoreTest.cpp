// The tap-score screen and its results panel.

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/presentation/render/Sprite.h"
#include "platform/presentation/render/SpriteRenderer.h"
#include "platform/presentation/render/TextMesh.h"
#include "social/MockGameController.h"
#include "social/MockGiveResults.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

// Plays the tap-score screen by calling its handlers directly and letting frames pass for the
// network's answers. Make wires the game and its results panel to each other and must come before
// the first tick; a test that needs a login sets it before that. Taps count only between LoadGame,
// which enables the collider, and Die, which disables it and fills the panel. Friends' scores come
// from the scripted network, where On prepares an answer in advance and Reply answers a request
// already made, so a request must be waiting before each Reply.
struct TapFixture : SocialFixture {
    MockGameController* game = nullptr;
    MockGiveResults* results = nullptr;
    // Kept at hand because its enabled state tells whether play is on.
    zd::BoxCollider2D* box = nullptr;

    void Make() {
        zd::Node* n = Node("TapArea");
        box = n->AddComponent<zd::BoxCollider2D>();
        // Off from the start, so that taps before LoadGame are ignored.
        box->SetEnabled(false);
        game = n->AddComponent<MockGameController>();
        game->MainMenu = Node("MainMenu");
        game->ScoreCount = Node("ScoreCount", nullptr, false);
        game->KillButton = Node("Kill")->AddComponent<zd::TextMesh>();
        game->ScoreWhite = Node("White")->AddComponent<zd::TextMesh>();
        game->nextPlayer = Node("NextPicture")->AddComponent<zd::SpriteRenderer>();
        game->nextPlayerText = Node("NextScore")->AddComponent<zd::TextMesh>();
        // Only the panel itself is hidden. Its children keep their own active flags, apart from
        // EnableFB, which starts off so that filling the panel can be seen to switch it on.
        zd::Node* panel = Node("Results", nullptr, false);
        results = panel->AddComponent<MockGiveResults>();
        results->GC = game;
        results->Score = Node("Score", panel)->AddComponent<zd::TextMesh>();
        results->ScoreBest = Node("Best", panel)->AddComponent<zd::TextMesh>();
        results->bragButton = Node("Brag", panel);
        results->facebookButton = Node("FacebookLogin", panel);
        results->EnableFB = Node("EnableFB", panel, false);
        game->Scores = results;
    }
    // Goes straight to the handler without a hit test, so it is the game that must refuse taps
    // while the collider is off.
    void Tap(int times) {
        for (int i = 0; i < times; ++i) game->OnPointerDown();
    }
    // The picture and the score belong together: one of them hidden is enough for false.
    bool NextShown() const {
        return game->nextPlayer->node().activeSelf() && game->nextPlayerText->node().activeSelf();
    }
};

TEST_F(TapFixture, TapsCountWhilePlayingAndTheNextFriendToBeatFollows) {
    social->SetLoggedIn(true, "42");
    // Replies are matched by path, so this must be the very text the game asks for.
    const std::string scoresPath = "/app/scores?fields=score,user.limit(20)";
    social->On("/3/picture*", Picture(3));
    social->On("/5/picture*", Picture(5));
    Make();
    engine->Tick();
    ASSERT_TRUE(social->Reply(scoresPath,
                              zd::ScriptedSocialNetwork::Text(Scores({{"5", "Five", 5}, {"42", "Me", 2}}))));
    engine->Tick();
    EXPECT_EQ(game->FBUserscore, 2);  // the player's own entry ("me") gives the social score

    Tap(2);
    EXPECT_EQ(game->score, 0);  // not playing yet: the collider is off
    game->LoadGame();
    EXPECT_FALSE(game->MainMenu->activeSelf());
    EXPECT_TRUE(game->ScoreCount->activeSelf());
    EXPECT_TRUE(box->enabled());
    // LoadGame has asked for the scores again. The new list is out of order and holds a tie, so
    // the next friend must be found by comparing scores, not by taking an end of the list.
    ASSERT_TRUE(
        social->Reply(scoresPath, zd::ScriptedSocialNetwork::Text(
                                      Scores({{"5", "Five", 5}, {"3", "Three", 3}, {"6", "Also five", 5}}))));
    engine->RunFrames(2);
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(game->nextPlayerText->text, "3");  // the lowest score above 0
    ASSERT_TRUE(game->nextPlayer->sprite);

    // Reaching 3 only equals Three's score, so the target must move on to a strictly higher one,
    // 5.
    Tap(3);
    EXPECT_EQ(game->ScoreWhite->text, "3");
    EXPECT_EQ(game->nextPlayerText->text, "5");
    EXPECT_EQ(game->currentNext->Name(), "Five");  // of two equal scores, the one listed first
    engine->RunFrames(2);
    // Picture(5) fills all its bytes with 5, so the red value shows whose picture this is.
    EXPECT_EQ(game->nextPlayer->sprite->texture->GetPixel(0, 0).r, 5.0f / 255.0f);
    // Graph paths begin with a slash, so this prefix counts all requests made so far.
    const std::size_t asked = Requests("/");
    Tap(1);  // 4: the same friend is next, nothing is asked again
    EXPECT_EQ(Requests("/"), asked);
    Tap(1);  // 5: nobody scores more
    EXPECT_FALSE(NextShown());
}

TEST_F(TapFixture, DieOpensTheResultsOnceWhilePlaying) {
    social->SetLoggedIn(true, "42");
    Make();
    engine->Tick();
    game->Die();  // not playing: nothing
    EXPECT_FALSE(results->node().activeSelf());
    game->LoadGame();
    Tap(7);
    game->Die();
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(results->node().activeSelf());
    EXPECT_FALSE(results->facebookButton->activeSelf());  // logged in: the login button goes
    EXPECT_TRUE(results->bragButton->activeSelf());
    EXPECT_EQ(results->Score->text, "7");
    // Equal to the score because the fixture sets the static best to 0 before each test.
    EXPECT_EQ(results->ScoreBest->text, "7");
    EXPECT_TRUE(results->EnableFB->activeSelf());
    EXPECT_FALSE(game->KillButton->enabled());
    Tap(1);
    EXPECT_EQ(game->score, 7);  // play is over

    // Used as a marker: filling the panel switches it on, so if it stays off after the second Die,
    // the panel was left alone.
    results->EnableFB->SetActive(false);
    game->Die();  // again: the panel is not filled again
    EXPECT_FALSE(results->EnableFB->activeSelf());
}

TEST_F(TapFixture, LoggedOutTheNextFriendIsHiddenAndTheShareButtonGoes) {
    Make();
    engine->Tick();
    game->LoadGame();
    EXPECT_FALSE(NextShown());
    Tap(1);
    EXPECT_FALSE(NextShown());
    game->Die();
    // The reverse of the logged-in panel: the login button takes the place of sharing.
    EXPECT_FALSE(results->bragButton->activeSelf());
    EXPECT_TRUE(results->facebookButton->activeSelf());
    EXPECT_EQ(Requests("/"), 0u);
}

TEST_F(TapFixture, TheResultsPanelGlidesToTheOriginAndRestartLoadsItsScene) {
    int built = 0;
    // Counts how often the scene is built and reports success, as the count is above 0 after the
    // first call.
    engine->RegisterScene("TapScreen", [&](zd::Engine&) { return ++built > 0; });
    Make();
    // Activated by hand, so the glide is tested without playing a round.
    results->node().SetActive(true);
    results->node().SetPosition({0, 12, 0});
    engine->Tick();
    // One tick of 1/60 s covers 5/60 of the remaining way, so 12 becomes 11.
    EXPECT_NEAR(results->node().position().y, 12.0f * (1.0f - 5.0f / 60.0f), 1e-4f);
    // Each tick leaves 11/12 of the distance. After 121 ticks in all, about 0.0003 of the 12
    // remains, within the tolerance.
    for (int i = 0; i < 120; ++i) engine->Tick();
    EXPECT_NEAR(results->node().position().y, 0.0f, 1e-3f);
    results->Scene = "TapScreen";
    results->Restart();
    engine->Tick();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine->activeScene().name, "TapScreen");
}

}  // namespace
}  // namespace social_test
