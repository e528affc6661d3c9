// The immediate-mode friends' list.

#include <gtest/gtest.h>

#include "platform/presentation/gui/Gui.h"
#include "platform/presentation/render/TextMesh.h"
#include "social/MockGiveResults.h"
#include "social/ScrollView.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

struct ScrollViewFixture : SocialFixture {
    ScrollView* view = nullptr;
    zd::Gui& gui = engine->Get<zd::Gui>();

    void Make() {
        auto* results = Node("Results")->AddComponent<MockGiveResults>();
        results->ScoreBest = Node("Best")->AddComponent<zd::TextMesh>();
        results->ScoreBest->text = "500";
        view = Node("List")->AddComponent<ScrollView>();
        view->Results = results;
    }
    std::vector<const zd::GuiDrawCommand*> Commands(zd::GuiDrawKind kind) const {
        std::vector<const zd::GuiDrawCommand*> out;
        for (const auto& c : gui.drawList())
            if (c.kind == kind) out.push_back(&c);
        return out;
    }
};

TEST_F(ScrollViewFixture, DrawsOneRowPerEntryInTheScreensProportions) {
    social->SetLoggedIn(true, "42");
    social->On("/app/scores*",
               zd::ScriptedSocialNetwork::Text(Scores({{"7", "Bea", 900}, {"42", "Me", 100}})));
    social->On("/42/picture*", Picture(30), 10);  // arrives after the first draws
    Make();
    engine->RunFrames(3);
    ASSERT_TRUE(view->hasList());
    // 800 x 600: a = 6, b = 8; the view's content starts at (144, 210).
    struct Box {
        const char* text;
        zd::Rect rect;
    } boxes[] = {
        {"1", {144, 210, 64, 64}},   {"Bea", {240, 210, 400, 64}},
        {"900", {496, 210, 64, 64}}, {"2", {144, 258, 64, 64}},
        {"Me", {240, 258, 400, 64}}, {"500", {496, 258, 64, 64}},  // own row raised to the best
    };
    const auto drawn = Commands(zd::GuiDrawKind::Box);
    ASSERT_EQ(drawn.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(boxes[i].text);
        EXPECT_EQ(gui.TextOf(*drawn[i]), boxes[i].text);
        EXPECT_EQ(drawn[i]->rect, boxes[i].rect);
        EXPECT_EQ(drawn[i]->clip, (zd::Rect{144, 210, 400, 180}));  // inside the view (18b, 35a, 50b, 30a)
    }
    EXPECT_TRUE(Commands(zd::GuiDrawKind::Texture).empty());  // no picture yet: none drawn

    engine->RunFrames(12);  // the picture arrives and shows at the next draw
    const auto pictures = Commands(zd::GuiDrawKind::Texture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->rect, (zd::Rect{184, 258, 48, 48}));  // (5b, y, 8a, 8a)
    EXPECT_EQ(pictures[0]->scaleMode, zd::ScaleMode::ScaleToFit);
    EXPECT_EQ(pictures[0]->texture, view->mLeaderboard[1].Picture());
}

TEST_F(ScrollViewFixture, BeforeAListItDrawsNothingAndSaysItIsDownloading) {
    Make();  // logged out: no list will come
    engine->RunFrames(5);
    EXPECT_FALSE(view->hasList());
    EXPECT_TRUE(gui.drawList().empty());
    EXPECT_EQ(Requests("/app/scores"), 0u);
    EXPECT_EQ(log->Count(ScrollView::kWaitingMessage), 1u);  // once, not at every frame
}

TEST_F(ScrollViewFixture, ScrollsByTheFirstTouchsVerticalMovementOnly) {
    social->SetLoggedIn(true, "42");
    std::string many = R"({"data":[)";
    for (int i = 0; i < 10; ++i)
        many += std::string(i ? "," : "") + R"({"score":1,"user":{"id":"1","name":"x"}})";
    social->On("/app/scores*", zd::ScriptedSocialNetwork::Text(many + "]}"));
    Make();
    engine->RunFrames(3);
    ASSERT_EQ(view->mLeaderboard.size(), 10u);  // 640 tall in a view 180 tall

    zd::Input& input = engine->input();
    input.mouseAsTouch = false;
    input.SetFinger(0, true, {300, 300});  // inside the view
    input.SetFinger(1, true, {500, 300});
    engine->Tick();
    input.SetFinger(0, true, {270, 340});  // left 30, up 40
    input.SetFinger(1, true, {500, 100});  // a second finger: ignored
    engine->Tick();
    EXPECT_EQ(view->scrollPosition, glm::vec2(0.0f, 40.0f));
    EXPECT_EQ(view->touch.fingerId, 0);
    const auto drawn = Commands(zd::GuiDrawKind::Box);
    EXPECT_EQ(drawn[0]->rect, (zd::Rect{144, 170, 64, 64}));  // the rows moved up with it
    input.SetFinger(0, true, {270, 340});                     // held still: no movement
    input.SetFinger(1, false, {500, 100});
    engine->Tick();
    EXPECT_EQ(view->scrollPosition, glm::vec2(0.0f, 40.0f));
}

}  // namespace
}  // namespace social_test
