// The social screens' types as data files and templates see them.

#include <gtest/gtest.h>

#include "platform/leaderboard/LeaderboardClient.h"
#include "social/LeaderBoardSample.h"
#include "social/ScrollView.h"
#include "social/SocialTypes.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

// Checks the social types in the two ways data reaches them: made or called by name through a
// registry, and copied from a template. The first test needs only a bare registry, filled by
// RegisterSocialTypes. The second uses the fixture's engine, sets fields on a template's root,
// instantiates it and reads the same fields from the copy.
TEST(SocialTypes, EveryScreenBehaviourAndTheLeaderboardClientCanBeMadeByName) {
    zd::TypeRegistry registry;
    RegisterSocialTypes(registry);
    for (const char* name :
         {"Manager_Menu", "MenuManager", "startFBLogin", "Button_FBLogin", "Button_FBLogin1",
          "FacebookButtonUp", "Button_FBInvite", "InviteButtonUp", "Button_FBPost", "BragButtonUp",
          "Manager_Leaderboard", "ScrollView", "LbEntry", "MockGameController", "MockGiveResults",
          "LeaderBoardSample", "LeaderboardClient", "LoginWatch"}) {
        const zd::TypeInfo* type = registry.Find(name);
        ASSERT_NE(type, nullptr) << name;
        // A type can be found and still have no create function, in which case it could not be
        // made from its name.
        EXPECT_TRUE(type->create) << name;
    }
    // These strings are how a scene message or a button's wiring reaches the method, so renaming
    // one breaks its callers without a compile error.
    EXPECT_NE(registry.Find("FacebookButtonUp")->FindMethod("OnFacebookLogin"), nullptr);
    EXPECT_NE(registry.Find("Button_FBPost")->FindMethod("FBPostButtonPressed"), nullptr);
}

TEST_F(SocialFixture, StylesSkinsAndTheClientsSettingsCarryIntoACopy) {
    zd::Template* screen = engine->CreateTemplate("LeaderboardScreen");
    auto* sample = screen->root().AddComponent<LeaderBoardSample>();
    sample->font.name = "fonts/DejaVuSans.ttf";
    // Four different values, so that two sides swapped in the copy would show.
    sample->box.padding = {1, 2, 3, 4};
    sample->box.alignment = zd::TextAnchor::LowerRight;
    auto* list = screen->root().AddComponent<ScrollView>();
    list->ScrollSkin.box.fontSize = 33;
    list->ScrollSkin.label.textColor = zd::Color{0.5f, 0.25f, 1.0f, 1.0f};
    auto* client = screen->root().AddComponent<zd::LeaderboardClient>();
    // Plain data here: no frame runs in this test, so the client gets no update in which to use
    // the address.
    client->serviceAddress = "http://127.0.0.1:8780";
    client->listLength = 25;

    zd::Node* copy = engine->Instantiate(*screen);
    const auto* s = copy->GetComponent<LeaderBoardSample>();
    EXPECT_EQ(s->font.name, "fonts/DejaVuSans.ttf");
    EXPECT_EQ(s->box.padding, (zd::RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(s->box.alignment, zd::TextAnchor::LowerRight);
    const auto* l = copy->GetComponent<ScrollView>();
    EXPECT_EQ(l->ScrollSkin.box.fontSize, 33);
    EXPECT_EQ(l->ScrollSkin.label.textColor.b, 1.0f);
    const auto* c = copy->GetComponent<zd::LeaderboardClient>();
    EXPECT_EQ(c->serviceAddress, "http://127.0.0.1:8780");
    EXPECT_EQ(c->listLength, 25);
}

}  // namespace
}  // namespace social_test
