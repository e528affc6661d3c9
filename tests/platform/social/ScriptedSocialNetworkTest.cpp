/*
 * Checks the scripted network, where the test itself chooses each answer and the number of frames
 * before it arrives. Requests are recorded in order and wait until a rule set beforehand or a
 * later Reply answers them; engine ticks then deliver the results. Handlers append short tagged
 * strings to a shared list, so one comparison shows both what arrived and in which order.
 */
#include "platform/social/ScriptedSocialNetwork.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/social/SocialSdk.h"

namespace zd {
namespace {

struct Scripted : ::testing::Test {
    Engine engine;
    // Owned by the engine's SocialSdk and used here by reference. engine must stay declared above
    // it because this initializer calls into it.
    ScriptedSocialNetwork& net = engine.Get<SocialSdk>().Install(std::make_unique<ScriptedSocialNetwork>());
    std::vector<std::string> got;

    // The tag is copied into the handler, which may run long after this returns. An error takes
    // precedence over a picture, and a picture over text.
    SocialNetwork::ResultHandler Record(std::string tag) {
        return [this, tag](const GraphResult& r) {
            got.push_back(tag + ":" + (r.HasError() ? "error " + r.error : r.picture ? "picture" : r.text));
        };
    }
};

TEST_F(Scripted, TheTestDecidesEachAnswerAndWhenItComes) {
    // The trailing * matches the query string of the request below, which is therefore answered
    // without a Reply, 3 frames after it is sent.
    net.On("/app/scores*", ScriptedSocialNetwork::Text(R"({"data":[]})"), 3);
    net.Graph("/app/scores?fields=score,user.limit(20)", HttpMethod::Get, {}, Record("scores"));
    net.GraphGet("/me?fields=first_name,last_name", Record("name"));
    net.GraphPost("/1/scores", {{"score", "30"}}, Record("post"));
    net.GraphGet("/7/picture?width=64&height=64", Record("pic"));
    ASSERT_EQ(net.requests().size(), 4u);
    // Four requests were sent and the rule has already answered the scores one, leaving three.
    EXPECT_EQ(net.UnansweredCount(), 3u);
    EXPECT_EQ(net.requests()[2].method, HttpMethod::Post);
    EXPECT_EQ(net.requests()[2].form, (FormFields{{"score", "30"}}));

    // Answers in an order other than the requests'.
    EXPECT_TRUE(
        net.Reply("/7/picture?width=64&height=64", ScriptedSocialNetwork::Picture({1, 1, {1, 2, 3, 4}}), 1));
    // Index 1 is the name request, counted from 0 in sending order. With delays of 1, 2 and 3
    // frames the answers arrive as picture, name, scores.
    EXPECT_TRUE(net.Reply(1, ScriptedSocialNetwork::Error("boom"), 2));
    EXPECT_FALSE(net.Reply(1, ScriptedSocialNetwork::Text("again")));  // answered already
    EXPECT_FALSE(net.Reply(9, ScriptedSocialNetwork::Text("none")));
    EXPECT_FALSE(net.Reply("/nobody", ScriptedSocialNetwork::Text("none")));

    engine.Tick();
    EXPECT_EQ(got, (std::vector<std::string>{"pic:picture"}));
    engine.Tick();
    EXPECT_EQ(got.back(), "name:error boom");
    engine.Tick();
    EXPECT_EQ(got.back(), R"(scores:{"data":[]})");
    EXPECT_EQ(net.UnansweredCount(), 1u);  // the post still waits
    engine.RunFrames(10);
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(Scripted, LoginAndInitAnswerAsSetUp) {
    int inits = 0;
    net.initFrames = 2;
    net.Init([&] { ++inits; });
    engine.Tick();
    EXPECT_EQ(inits, 0);
    engine.Tick();
    EXPECT_EQ(inits, 1);

    net.loginError = "cancelled";
    net.Login("public_profile", Record("login"));
    engine.Tick();
    EXPECT_EQ(got.back(), "login:error cancelled");
    EXPECT_FALSE(net.IsLoggedIn());

    net.loginError.clear();
    net.loginUserId = "42";
    net.Login("public_profile,user_friends", Record("login"));
    EXPECT_FALSE(net.IsLoggedIn());  // not until the answer
    engine.Tick();
    EXPECT_TRUE(net.IsLoggedIn());
    EXPECT_EQ(net.UserId(), "42");
    // The permissions of each attempt are kept, including those of the login that failed.
    EXPECT_EQ(net.loginPermissions,
              (std::vector<std::string>{"public_profile", "public_profile,user_friends"}));
    net.Logout();
    EXPECT_EQ(net.UserId(), "");
}

TEST_F(Scripted, InstallingANetworkFromAHandlerIsSafe) {
    net.On("/x", ScriptedSocialNetwork::Text("1"));
    net.GraphGet("/x", [&](const GraphResult&) {
        auto& next = engine.Get<SocialSdk>().Install(std::make_unique<ScriptedSocialNetwork>());
        next.SetLoggedIn(true, "9");
        // The second Install replaces a network that was itself installed within this handler,
        // while the one delivering is still in its pump. The last one installed wins, hence user
        // 10.
        engine.Get<SocialSdk>().Install(std::make_unique<ScriptedSocialNetwork>()).SetLoggedIn(true, "10");
    });
    net.GraphGet("/x", Record("second"));  // same pump: runs on the old network, which is still alive
    engine.Tick();
    EXPECT_EQ(got, (std::vector<std::string>{"second:1"}));
    EXPECT_EQ(engine.Get<SocialSdk>().network().UserId(), "10");
    // One more frame runs the engine on the new network after the switch.
    engine.Tick();
}

}  // namespace
}  // namespace zd
