#include "social/FacebookManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/services/MemorySettings.h"
#include "platform/social/LocalSocialNetwork.h"
#include "platform/social/ScriptedSocialNetwork.h"
#include "platform/social/SocialSdk.h"

namespace {

using Facebook::LeaderboardEntry;
using Facebook::Texture;
using zd::ScriptedSocialNetwork;

// The order of the members matters, because they are initialised from top to bottom. The log
// pointer must exist before the engine's builder fills it, as a later initialiser would set it
// back to null; the network is installed before the manager is fetched, and the error list comes
// before the callback that writes to it.
struct Manager : ::testing::Test {
    zd::CapturedLog* log = nullptr;
    zd::Engine engine{zd::test::EngineBuilder().Log(log).Options()};
    ScriptedSocialNetwork& net =
        engine.Get<zd::SocialSdk>().Install(std::make_unique<ScriptedSocialNetwork>());
    FacebookManager& fb = FacebookManager::Instance(engine);
    std::vector<std::string> errors;
    // Collects messages in order of arrival, so a test can check both how many errors came and
    // what they said.
    Facebook::Callback<std::string> onError = [this](std::string e) { errors.push_back(std::move(e)); };

    // Tests begin logged in as user 42; those about login or a missing user log out first.
    void SetUp() override { net.SetLoggedIn(true, "42"); }

    // A single opaque grey pixel, whose shade tells one answer from another.
    static zd::SocialPicture Pic(std::uint8_t shade) { return {1, 1, {shade, shade, shade, 255}}; }
};

// The cache is the evidence here: a picture fetched in the first scene must still be there after
// the second has loaded.
TEST_F(Manager, IsOnePerEngineAndOutlivesScenes) {
    int built = 0;
    engine.RegisterScene("a", [&](zd::Engine&) {
        ++built;
        return true;
    });
    engine.RegisterScene("b", [&](zd::Engine&) {
        ++built;
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow("a"));
    // The star covers the width and height in the query, so the rule answers any size.
    net.On("/42/picture*", ScriptedSocialNetwork::Picture(Pic(9)));
    fb.RequestPicture("42", 64, 64, false, {}, onError);
    engine.Tick();
    ASSERT_TRUE(engine.LoadSceneNow("b"));
    EXPECT_EQ(built, 2);
    EXPECT_EQ(&FacebookManager::Instance(engine), &fb);
    fb.RequestPicture("42", 64, 64, false, {}, onError);
    EXPECT_EQ(net.requests().size(), 1u);  // the cache came through the scene change

    zd::Engine other;  // another engine, another manager
    EXPECT_NE(&FacebookManager::Instance(other), &fb);
}

// InitCalled tells that initialising has been asked for, not that it is finished: it is true right
// after the call, while the callback waits for the next frame. A second call is passed on to the
// network again, hence the count of 2.
TEST_F(Manager, InitializeMarksTheCallAndInitialisesEveryTime) {
    int ready = 0;
    EXPECT_FALSE(fb.InitCalled());
    fb.Initialize([&] { ++ready; });
    EXPECT_TRUE(fb.InitCalled());  // at the call, not on completion
    EXPECT_EQ(ready, 0);
    engine.Tick();
    EXPECT_EQ(ready, 1);
    fb.Initialize({});  // an empty callback is fine
    engine.Tick();
    EXPECT_EQ(net.initCalls, 2);
}

// One failed and one successful login in a row. The counters are checked after both, so a callback
// too many in either would show.
TEST_F(Manager, LoginCallsSuccessOrErrorNeverBoth) {
    net.SetLoggedIn(false);
    int ok = 0;
    net.loginError = "user cancelled";
    fb.Login(
        FacebookManager::kLoginPermissions, [&] { ++ok; }, onError);
    engine.Tick();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(errors, (std::vector<std::string>{"user cancelled"}));
    EXPECT_FALSE(fb.LoggedIn());

    net.loginError.clear();
    net.loginUserId = "77";
    fb.Login(
        FacebookManager::kLoginPermissions, [&] { ++ok; }, onError);
    engine.Tick();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(fb.LoggedIn());
    EXPECT_EQ(fb.UserID(), "77");
    // The permission list reaches the network as one text joined by commas.
    EXPECT_EQ(net.loginPermissions.back(), "public_profile,user_friends,publish_actions");
    fb.Logout();
    EXPECT_FALSE(fb.LoggedIn());
}

TEST_F(Manager, RequestsUseTheServicePathsAndDeliverParsedRecords) {
    std::optional<std::vector<LeaderboardEntry>> scores;
    std::optional<Facebook::Profile> me;
    std::optional<std::vector<Facebook::Profile>> friends;
    std::optional<std::vector<std::string>> perms;
    fb.RequestScores([&](std::vector<LeaderboardEntry> l) { scores = std::move(l); }, onError);
    fb.RequestPlayerInfo([&](Facebook::Profile p) { me = std::move(p); }, onError);
    fb.RequestFriends([&](std::vector<Facebook::Profile> l) { friends = std::move(l); }, onError);
    fb.GetPermissions([&](std::vector<std::string> l) { perms = std::move(l); }, onError);
    // The four requests are recorded at the call, in call order, before any frame has run. Their
    // indices are what the replies below refer to.
    ASSERT_EQ(net.requests().size(), 4u);
    EXPECT_EQ(net.requests()[0].path, "/app/scores?fields=score,user.limit(20)");
    EXPECT_EQ(net.requests()[1].path, "/me?fields=id,first_name,last_name");
    EXPECT_EQ(net.requests()[2].path, "/me?fields=friends.limit(100).fields(id,first_name,last_name)");
    EXPECT_EQ(net.requests()[3].path, "/me/permissions");

    const std::string scoreText = R"({"data":[{"score":90,"user":{"name":"Bea","id":"7"}},)"
                                  R"({"score":40,"user":{"name":"Me Myself","id":"42"}}]})";
    // The last argument is the number of frames until the answer arrives. Requests 3 and 2 are
    // answered after one frame, 1 after two and 0 after three, so the first Tick completes the
    // permissions and the friends, and the two frames after it the rest.
    net.Reply(3,
              ScriptedSocialNetwork::Text(R"({"data":[{"permission":"public_profile","status":"granted"}]})"),
              1);
    net.Reply(2, ScriptedSocialNetwork::Text(R"({"friends":{"data":[{"id":"7","first_name":"Bea"}]}})"), 1);
    net.Reply(1, ScriptedSocialNetwork::Text(R"({"id":"42","first_name":"Me","last_name":"Myself"})"), 2);
    net.Reply(0, ScriptedSocialNetwork::Text(scoreText), 3);
    engine.Tick();
    EXPECT_TRUE(perms && friends);
    EXPECT_FALSE(me || scores);  // answers come in whatever order the network sends them
    engine.RunFrames(2);
    ASSERT_TRUE(scores && me);
    // The list holds the member names of the answer, not the permissions granted: public_profile
    // does not appear in it.
    EXPECT_EQ(*perms, (std::vector<std::string>{"permission", "status"}));
    EXPECT_EQ((*friends)[0].FirstName(), "Bea");
    EXPECT_EQ(me->LastName(), "Myself");
    ASSERT_EQ(scores->size(), 2u);
    EXPECT_EQ((*scores)[0].Id(), "7");
    // The row of user 42, who is logged in, comes back under the id me; the other row keeps its
    // own.
    EXPECT_EQ((*scores)[1].Id(), "me");
    EXPECT_EQ((*scores)[1].Score(), 40);
    EXPECT_EQ(log->Count(scoreText), 1u);  // the raw answer is logged
    EXPECT_TRUE(errors.empty());
    // The manager's own record fields are never filled.
    EXPECT_TRUE(fb.Leaderboard().empty());
    EXPECT_TRUE(fb.Friends().empty());
    EXPECT_EQ(fb.Profile().Id(), "");
}

TEST_F(Manager, AnEmptyListStillSucceedsAndErrorsOnlyReachTheErrorCallback) {
    int successes = 0;
    // A generic parameter lets one counter serve three callbacks that take different types.
    auto count = [&](auto) { ++successes; };
    net.On("/app/scores*", ScriptedSocialNetwork::Text(R"({"data":[]})"));
    // A list with rows in it would add 100, so the count of 1 proves both that success was called
    // and that the list was empty.
    fb.RequestScores([&](std::vector<LeaderboardEntry> l) { successes += l.empty() ? 1 : 100; }, onError);
    engine.Tick();
    EXPECT_EQ(successes, 1);

    // The pattern covers the player, friends and permissions paths, so one rule fails all three
    // requests.
    net.On("/me*", ScriptedSocialNetwork::Error("(#190) token expired"));
    fb.RequestPlayerInfo(count, onError);
    fb.RequestFriends(count, onError);
    fb.GetPermissions(count, onError);
    engine.Tick();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, std::vector<std::string>(3, "(#190) token expired"));
}

// Text that cannot be parsed, or JSON without the expected members, still ends in the success
// callback, with an empty list or a profile without an id. Callers therefore cannot take success
// as a sign that there is data.
TEST_F(Manager, AnAnswerThatIsNotJsonIsAnEmptyListNotAFailure) {
    std::optional<std::vector<LeaderboardEntry>> scores;
    std::optional<Facebook::Profile> me;
    fb.RequestScores([&](std::vector<LeaderboardEntry> l) { scores = std::move(l); }, onError);
    fb.RequestPlayerInfo([&](Facebook::Profile p) { me = std::move(p); }, onError);
    net.Reply(std::size_t{0}, ScriptedSocialNetwork::Text("<html>502</html>"));
    net.Reply(std::size_t{1}, ScriptedSocialNetwork::Text(R"({"data":[1,2]})"));
    engine.Tick();
    ASSERT_TRUE(scores && me);
    EXPECT_TRUE(scores->empty());
    EXPECT_EQ(me->Id(), "");
    EXPECT_TRUE(errors.empty());
}

// Both me and the real id stand for the player, but just while logged in for the id. The empty
// text needs its own check, as the user id is empty too when nobody is logged in.
TEST_F(Manager, IsCurrentUserMatchesMeAndTheUserId) {
    EXPECT_TRUE(fb.IsCurrentUser("me"));
    EXPECT_TRUE(fb.IsCurrentUser("42"));
    EXPECT_FALSE(fb.IsCurrentUser("7"));
    EXPECT_FALSE(fb.IsCurrentUser(""));
    net.SetLoggedIn(false);
    EXPECT_FALSE(fb.IsCurrentUser(""));  // logged out: the empty user id matches nothing
    EXPECT_FALSE(fb.IsCurrentUser("42"));
}

TEST_F(Manager, PicturesAreCachedByUserIdAndMeIsTheUser) {
    std::vector<Texture> got;
    auto keep = [&](Texture t) { got.push_back(std::move(t)); };
    // The rule names the real id although the request below says me: the alias is resolved before
    // the path is built, and so both names share one cache entry.
    net.On("/42/picture?width=64&height=64", ScriptedSocialNetwork::Picture(Pic(1)));
    fb.RequestPicture("me", 64, 64, false, keep, onError);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_TRUE(got.empty());
    engine.Tick();
    ASSERT_EQ(got.size(), 1u);

    // Asked again by the real id, or as me: answered at once from the cache.
    fb.RequestPicture("42", 64, 64, false, keep, onError);
    fb.RequestPicture("me", 64, 64, false, keep, onError);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1], got[0]);
    EXPECT_EQ(got[2], got[0]);
    EXPECT_EQ(net.requests().size(), 1u);

    // ignoreCache fetches again and the newer picture replaces the cached one
    // (the cache is by id, whatever the size).
    fb.RequestPicture("42", 32, 32, true, keep, onError);
    ASSERT_EQ(net.requests().size(), 2u);
    EXPECT_TRUE(net.Reply("/42/picture?width=32&height=32", ScriptedSocialNetwork::Picture(Pic(2))));
    engine.Tick();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3]->GetPixels32()[0].r, 2);
    // Asks for 64 x 64 and gets the picture fetched at 32 x 32, without a third request: a caller
    // cannot rely on the size of a cached picture.
    fb.RequestPicture("me", 64, 64, false, keep, onError);
    EXPECT_EQ(got.back(), got[3]);
    EXPECT_EQ(net.requests().size(), 2u);
}

// A request still under way does not stop a second one for the same id. Each callback gets its own
// answer, and the cache keeps the one that arrived last, not the one asked for last.
TEST_F(Manager, TwoRequestsForOneIdBothFetchAndTheLaterAnswerStays) {
    std::vector<int> shades;
    auto keep = [&](Texture t) { shades.push_back(t->GetPixels32()[0].r); };
    fb.RequestPicture("7", 64, 64, false, keep, onError);
    fb.RequestPicture("7", 64, 64, false, keep, onError);
    ASSERT_EQ(net.requests().size(), 2u);
    EXPECT_EQ(net.requests()[0].path, "/7/picture?width=64&height=64");
    // The second request is answered first, with shade 20 after one frame; the first follows with
    // shade 10 after two. The cache therefore ends with 10.
    net.Reply(std::size_t{1}, ScriptedSocialNetwork::Picture(Pic(20)), 1);
    net.Reply(std::size_t{0}, ScriptedSocialNetwork::Picture(Pic(10)), 2);
    engine.RunFrames(2);
    EXPECT_EQ(shades, (std::vector<int>{20, 10}));
    fb.RequestPicture("7", 64, 64, false, keep, onError);
    EXPECT_EQ(shades.back(), 10);  // the answer that arrived last
}

TEST_F(Manager, FailedPicturesAreNotCached) {
    int ok = 0;
    net.On("/7/picture*", ScriptedSocialNetwork::Error("(#803) unknown"));
    // An answer of the wrong kind counts as a failure just like an error from the network.
    net.On("/8/picture*", ScriptedSocialNetwork::Text(R"({"data":{"url":"x"}})"));  // not a picture
    fb.RequestPicture(
        "7", 64, 64, false, [&](Texture) { ++ok; }, onError);
    fb.RequestPicture(
        "8", 64, 64, false, [&](Texture) { ++ok; }, onError);
    engine.Tick();
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "(#803) unknown");
    // A failure is not remembered either: the same id goes out again as the third request.
    fb.RequestPicture("7", 64, 64, false, {}, onError);
    EXPECT_EQ(net.requests().size(), 3u);
}

// The id becomes part of the request path, as in /7/picture?width=64&height=64, so a slash, a
// question mark or an ampersand in it would ask for something else. Such ids are refused before a
// request is made.
TEST_F(Manager, IdsFromOutsideCannotReshapeThePath) {
    const char* bad[] = {"", "../app", "42/scores", "7?width=1", "7&height=9", "7#", "a b", "7\n"};
    for (const char* id : bad) {
        SCOPED_TRACE(id);
        errors.clear();
        int ok = 0;
        fb.RequestPicture(
            id, 64, 64, false, [&](Texture) { ++ok; }, onError);
        EXPECT_EQ(ok, 0);
        // Checked without running a frame, so the error has to come from the call itself.
        EXPECT_EQ(errors.size(), 1u);  // refused at once
    }
    net.SetLoggedIn(false);
    errors.clear();
    fb.RequestPicture("me", 64, 64, false, {}, onError);  // no user to stand for
    // The path of a posted score holds the user id, so without a login there is nowhere to send
    // it.
    fb.PostScore(10, {}, onError);
    EXPECT_EQ(errors.size(), 2u);
    // Covers the whole test: none of the ids above reached the network.
    EXPECT_TRUE(net.requests().empty());
}

// The two scores are the smallest used and the largest a 32-bit int holds, and both must arrive as
// plain decimal text. The answers differ, which shows that each post reports its own result.
TEST_F(Manager, PostScorePostsTheScoreForTheUser) {
    int ok = 0;
    fb.PostScore(
        0, [&] { ++ok; }, onError);
    fb.PostScore(
        2147483647, [&] { ++ok; }, onError);
    ASSERT_EQ(net.requests().size(), 2u);
    EXPECT_EQ(net.requests()[0].path, "/42/scores");
    EXPECT_EQ(net.requests()[0].method, zd::HttpMethod::Post);
    EXPECT_EQ(net.requests()[0].form, (zd::FormFields{{"score", "0"}}));
    EXPECT_EQ(net.requests()[1].form, (zd::FormFields{{"score", "2147483647"}}));
    net.Reply(std::size_t{0}, ScriptedSocialNetwork::Text(R"({"success":true})"));
    net.Reply(std::size_t{1}, ScriptedSocialNetwork::Error("(#200) publish_actions"));
    engine.Tick();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"(#200) publish_actions"}));
}

// Dialogs are recorded at the call, with no frame needed. The fields the game does not use must
// stay empty, and a score of 0 is shared like any other.
TEST_F(Manager, InviteAndShareDialogsCarryTheGamesTexts) {
    fb.SendInvitations(FacebookManager::kInviteMessage, FacebookManager::kInviteTitle);
    fb.PostToWall(0);
    fb.PostToWall(12340);
    ASSERT_EQ(net.Dialogs().size(), 3u);
    const zd::InviteDialog& invite = net.Dialogs()[0].invite;
    EXPECT_EQ(net.Dialogs()[0].kind, zd::SocialDialog::Kind::Invite);
    EXPECT_EQ(invite.message, "Try to chase me down now! Download free!");
    EXPECT_EQ(invite.title, "Select friends to invite.");
    EXPECT_TRUE(invite.to.empty() && invite.filters.empty() && invite.excludeIds.empty() &&
                invite.data.empty());
    EXPECT_EQ(invite.maxRecipients, 0);

    const zd::ShareDialog& zero = net.Dialogs()[1].share;
    EXPECT_EQ(net.Dialogs()[1].kind, zd::SocialDialog::Kind::Share);
    EXPECT_EQ(zero.linkName, "I just scored 0 in Zendrift. Beat my Score!");
    // The caption carries the score but leaves out the game's name, unlike the link name above.
    EXPECT_EQ(zero.linkCaption, "I just scored 0 Beat my Score!");
    EXPECT_EQ(zero.link, fb.shareLinks().link);
    EXPECT_EQ(zero.picture, fb.shareLinks().picture);
    EXPECT_TRUE(zero.toId.empty() && zero.linkDescription.empty() && zero.mediaSource.empty() &&
                zero.actionName.empty() && zero.actionLink.empty() && zero.reference.empty());
    EXPECT_EQ(net.Dialogs()[2].share.linkName, "I just scored 12340 in Zendrift. Beat my Score!");
}

TEST_F(Manager, ShareLinksMustBeWebUrls) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://zendrift.example/page", true},
        {"http://zendrift.example", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///x", false},
        {"https://a.example/x y", false},
        {"https://a.example/\"onload", false},
        {"zendrift.example", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        FacebookManager::ShareLinks before = fb.shareLinks();
        // Each address is tried first as the link and then as the picture. One bad half refuses
        // the pair, and the links set before stay as they were.
        EXPECT_EQ(fb.SetShareLinks({c.url, "https://zendrift.example/icon.png"}), c.ok);
        EXPECT_EQ(fb.SetShareLinks({"https://zendrift.example/p", c.url}), c.ok);
        if (!c.ok) {
            EXPECT_EQ(fb.shareLinks().link, before.link);
        }
    }
    fb.PostToWall(5);
    // The second row was the last one accepted and left /p as the link; the eight refused rows
    // after it changed nothing.
    EXPECT_EQ(net.Dialogs().back().share.link, "https://zendrift.example/p");
}

// With the local network: a posted score is the player's row ("me") in the
// next list, and the own picture comes through "me".
TEST(ManagerOnLocalNetwork, APostedScoreIsTheOwnRowOfTheNextList) {
    zd::CapturedLog* log = nullptr;
    zd::Engine engine{zd::test::EngineBuilder().Log(log).Options()};
    // Uses the log that the engine's builder has just filled in, so it has to come after the
    // engine.
    auto data = zd::LoadLocalNetworkFile(zd::DefaultLocalNetworkPath(), *log);
    ASSERT_TRUE(data);
    engine.Get<zd::SocialSdk>().Install(
        std::make_unique<zd::LocalSocialNetwork>(std::move(*data), engine.settings(), engine.log()));
    FacebookManager& fb = FacebookManager::Instance(engine);
    // No call in this test may fail, so any error is reported as a test failure with its message.
    auto none = [](std::string e) { ADD_FAILURE() << e; };
    bool ready = false;
    fb.Initialize([&] { ready = true; });
    // Login is called without waiting for ready; the three frames below have to complete both.
    fb.Login(
        FacebookManager::kLoginPermissions, [] {}, none);
    engine.RunFrames(3);
    ASSERT_TRUE(ready && fb.LoggedIn());

    std::vector<LeaderboardEntry> list;
    auto take = [&](std::vector<LeaderboardEntry> l) { list = std::move(l); };
    fb.RequestScores(take, none);
    engine.RunFrames(3);
    // The twelve friends alone: the player has no row before posting a score, as the next check
    // confirms.
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](auto& e) { return fb.IsCurrentUser(e.Id()); }), 0);

    bool posted = false;
    fb.PostScore(
        1000, [&] { posted = true; }, none);
    // Sent right behind the post with no frame between them, and the list must already contain the
    // new score.
    fb.RequestScores(take, none);
    engine.RunFrames(3);
    ASSERT_TRUE(posted);
    ASSERT_EQ(list.size(), 13u);
    auto own = std::find_if(list.begin(), list.end(), [&](auto& e) { return fb.IsCurrentUser(e.Id()); });
    ASSERT_NE(own, list.end());
    EXPECT_EQ(own->Id(), "me");
    EXPECT_EQ(own->Score(), 1000);
    EXPECT_EQ(own->Name(), "Alex Rider");
    // Six of the twelve friends have more than 1000 points, so the player's row lands at index 6,
    // counted from 0, and the other six follow.
    EXPECT_EQ(own - list.begin(), 6);  // between 1300 and 900
    // Neighbours may be equal but must not rise, so the new row was put in its place and not
    // appended.
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].Score(), list[i].Score());

    Texture picture;
    // Passes on the id just as the list gave it, which is me; the picture's name below shows that
    // it was resolved to user 100001.
    fb.RequestPicture(
        own->Id(), 64, 64, false, [&](Texture t) { picture = std::move(t); }, none);
    engine.RunFrames(3);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 64);
    EXPECT_EQ(picture->height(), 64);
    EXPECT_EQ(picture->name, "picture 100001");
    // Builds the expected texture from the network's own picture of that user. Passing both ends
    // of both ranges makes std::equal compare the lengths as well as the pixels.
    auto sent = Facebook::TextureFromPicture(zd::LocalNetworkPicture("100001", 64, 64), "100001");
    EXPECT_TRUE(std::equal(picture->GetPixels32().begin(), picture->GetPixels32().end(),
                           sent->GetPixels32().begin(), sent->GetPixels32().end()));
}

}  // namespace
