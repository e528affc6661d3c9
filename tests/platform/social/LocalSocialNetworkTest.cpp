#include "platform/social/LocalSocialNetwork.h"

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestEngine.h"
#include "platform/core/CallLog.h"
#include "platform/core/Engine.h"
#include "platform/services/MemorySettings.h"
#include "platform/social/SocialSdk.h"

namespace zd {
namespace {

using Json = nlohmann::json;

// Bea and Dora tie at 150 with Csaba's 100 between them, so a sorted score list differs from the
// data order and also shows how ties are kept. The default delay of 3 frames is what the
// RunFrames(3) calls below rely on.
LocalNetworkData SmallNetwork(int deliveryFrames = 3) {
    LocalNetworkData d;
    d.deliveryFrames = deliveryFrames;
    d.player = {"500", "Alex", "Rider", 0, false};
    d.friends = {{"501", "Bea", "Kovacs", 150, true},
                 {"502", "Csaba", "Nagy", 100, true},
                 {"503", "Dora", "Szabo", 150, true}};
    return d;
}

// The raw pointers are borrowed: the builder fills in log and settings, and the installed network
// is held by the engine's SocialSdk. They are valid only as long as the current engine.
struct LocalNetwork : ::testing::Test {
    test::CallLog calls;  // before the engine, whose behaviours write to it until it goes
    CapturedLog* log = nullptr;
    MemorySettings* settings = nullptr;
    std::unique_ptr<Engine> engine;
    LocalSocialNetwork* net = nullptr;

    void SetUp() override { Make(SmallNetwork()); }

    // Can be called again within a test to start over with other data. It replaces the engine and
    // resets log, settings and net, so pointers or references taken from the earlier ones must not
    // be used afterwards.
    void Make(LocalNetworkData data) {
        engine = test::EngineBuilder().Log(log).Settings(settings).Make();
        net = &engine->Get<SocialSdk>().Install(
            std::make_unique<LocalSocialNetwork>(std::move(data), *settings, *log));
    }

    // Sends a request and runs frames until it is answered.
    GraphResult Request(std::string_view path, HttpMethod method = HttpMethod::Get,
                        const FormFields& form = {}) {
        // The handler fills this in during a later Tick. The loop gives up after 20 frames, well
        // beyond the usual 3, and a request that got no answer then fails the test and returns an
        // error result instead of an empty optional.
        std::optional<GraphResult> got;
        net->Graph(path, method, form, [&](const GraphResult& r) { got = r; });
        for (int i = 0; i < 20 && !got; ++i) engine->Tick();
        EXPECT_TRUE(got.has_value()) << path;
        return got.value_or(GraphResult{"never answered", {}, {}});
    }

    void LogIn(std::string_view permissions = "public_profile,user_friends,publish_actions") {
        bool done = false;
        net->Login(permissions, [&](const GraphResult& r) {
            EXPECT_FALSE(r.HasError()) << r.error;
            done = true;
        });
        for (int i = 0; i < 20 && !done; ++i) engine->Tick();
        // The handler having run is not enough; the network itself must report the login before a
        // test goes on to send requests.
        ASSERT_TRUE(net->IsLoggedIn());
    }
};

TEST_F(LocalNetwork, AnswersArriveAFewFramesLaterAtTheFrameStartOnTheMainThread) {
    Node* n = engine->CreateNode("watcher");
    auto* rec = n->AddComponent<test::Recorder>();
    rec->label = "b";
    rec->log = &calls;
    engine->Tick();  // Start
    LogIn();
    calls.clear();

    std::thread::id answeredOn;
    int answeredAt = -1;
    int asked = engine->time().frameCount;
    net->Graph("/me?fields=first_name", HttpMethod::Get, {}, [&](const GraphResult&) {
        answeredOn = std::this_thread::get_id();
        answeredAt = engine->time().frameCount;
        calls.push_back("answer");
    });
    // Two ticks, frames asked + 1 and asked + 2, must pass without an answer; the third tick below
    // delivers it.
    for (int i = 1; i < 3; ++i) {
        engine->Tick();
        EXPECT_EQ(answeredAt, -1) << "frame " << i;  // not before its third frame
    }
    // Emptied again so that calls holds only the third frame, where the answer has to come ahead
    // of the recorder's own entries.
    calls.clear();
    engine->Tick();
    EXPECT_EQ(answeredAt, asked + 3);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    // At the frame's start: before every behaviour call of that frame.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "answer");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b:Update"), calls.end());
}

TEST_F(LocalNetwork, FramesAreCountedEvenWhenGameTimeIsFrozen) {
    LogIn();
    engine->SetTimeScale(0.0f);  // the drive scene freezes at game over; answers still come
    bool got = false;
    net->Graph("/app/scores", HttpMethod::Get, {}, [&](const GraphResult&) { got = true; });
    // Exactly the delivery delay of SmallNetwork: if waiting were measured in scaled game time, no
    // answer would come at a time scale of 0.
    engine->RunFrames(3);
    EXPECT_TRUE(got);
}

TEST_F(LocalNetwork, GraphPathsAnswerAsTheServiceDoes) {
    LogIn();
    Json me = Json::parse(Request("/me?fields=id,first_name,last_name").text);
    // Parsed objects are compared rather than text, so the order of keys in the answer does not
    // matter here or below.
    EXPECT_EQ(me, Json::parse(R"({"id":"500","first_name":"Alex","last_name":"Rider"})"));

    // The drive controller's name request: the service adds the id.
    Json names = Json::parse(Request("/me?fields=first_name,last_name").text);
    EXPECT_EQ(names, Json::parse(R"({"first_name":"Alex","last_name":"Rider","id":"500"})"));

    Json friends = Json::parse(Request("/me?fields=friends.limit(100).fields(id,first_name,last_name)").text);
    ASSERT_TRUE(friends["friends"]["data"].is_array());
    ASSERT_EQ(friends["friends"]["data"].size(), 3u);
    // Friends come in data file order, not by score: Dora is third here although her 150 beats
    // Csaba's 100.
    EXPECT_EQ(friends["friends"]["data"][2],
              Json::parse(R"({"id":"503","first_name":"Dora","last_name":"Szabo"})"));
    EXPECT_EQ(friends["friends"]["summary"]["total_count"], 3);
    Json two = Json::parse(Request("/me?fields=friends.limit(2)").text);
    // limit(2) cuts the three friends to the first two, and without a nested field list each row
    // carries just name and id.
    EXPECT_EQ(two["friends"]["data"].size(), 2u);
    EXPECT_EQ(two["friends"]["data"][0], Json::parse(R"({"name":"Bea Kovacs","id":"501"})"));

    // Highest first; equal scores keep the data file's order; the player has
    // no row before posting a score.
    Json scores = Json::parse(Request("/app/scores?fields=score,user.limit(20)").text);
    EXPECT_EQ(scores, Json::parse(R"({"data":[
        {"score":150,"user":{"name":"Bea Kovacs","id":"501"}},
        {"score":150,"user":{"name":"Dora Szabo","id":"503"}},
        {"score":100,"user":{"name":"Csaba Nagy","id":"502"}}]})"));

    Json perms = Json::parse(Request("/me/permissions").text);
    EXPECT_EQ(perms["data"].size(), 3u);
    // Permissions are listed in the order the login asked for them, so publish_actions, the last
    // of the three, is at index 2.
    EXPECT_EQ(perms["data"][2], Json::parse(R"({"permission":"publish_actions","status":"granted"})"));
}

TEST_F(LocalNetwork, RefusesWhatTheServiceRefuses) {
    struct Case {
        const char* path;
        HttpMethod method;
        FormFields form;
        const char* errorHas;
    };
    // Has to be sent before LogIn, since it checks the answer given without a login.
    GraphResult loggedOut = Request("/me");
    EXPECT_NE(loggedOut.error.find("access token"), std::string::npos);
    EXPECT_TRUE(loggedOut.text.empty());

    // With this permission missing, a post to the player's own 500 fails over publish_actions,
    // while one to 501 is still refused for naming another user.
    LogIn("public_profile");  // no publish_actions
    const Case cases[] = {
        {"/me?fields=email_address", HttpMethod::Get, {}, "nonexisting field (email_address)"},
        {"/me?fields=friends.limit(x)", HttpMethod::Get, {}, "Syntax error"},
        {"/me?fields=friends.fields(id,score)", HttpMethod::Get, {}, "nonexisting field (score)"},
        {"/me/feed", HttpMethod::Get, {}, "Unknown path"},
        {"me", HttpMethod::Get, {}, "Unknown path"},
        {"/999/picture?width=64&height=64", HttpMethod::Get, {}, "do not exist: 999"},
        {"/500/scores", HttpMethod::Post, {{"score", "10"}}, "publish_actions"},
        {"/501/scores", HttpMethod::Post, {{"score", "10"}}, "logged-in user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GraphResult r = Request(c.path, c.method, c.form);
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
        EXPECT_FALSE(r.picture);
    }
    // Neither refused post may leave a score in the settings.
    EXPECT_FALSE(settings->HasKey(LocalSocialNetwork::kScoreKey));
}

TEST_F(LocalNetwork, APostedScoreShowsInTheNextListAndIsKept) {
    LogIn();
    EXPECT_EQ(Request("/500/scores", HttpMethod::Post, {{"score", "125"}}).text, R"({"success":true})");
    Json scores = Json::parse(Request("/app/scores").text);
    ASSERT_EQ(scores["data"].size(), 4u);
    // 125 falls between the two friends at 150 and the one at 100, so the player's new row is the
    // third.
    EXPECT_EQ(scores["data"][2], Json::parse(R"({"score":125,"user":{"name":"Alex Rider","id":"500"}})"));

    // Posting again replaces the score, as the service does; "me" names the player.
    Request("/me/scores", HttpMethod::Post, {{"score", "160"}});
    scores = Json::parse(Request("/app/scores").text);
    // 160 now beats both 150s and moves the player to the top, and the list stays at 4 rows
    // because the old 125 is gone.
    EXPECT_EQ(scores["data"][0]["user"]["id"], "500");
    EXPECT_EQ(scores["data"][0]["score"], 160);
    EXPECT_EQ(scores["data"].size(), 4u);

    // A score must be made of digits alone: empty, signed, trailing letters and exponent forms are
    // all refused, as is a form without the field.
    for (const char* bad : {"", "-1", "12a", "1e3"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Request("/500/scores", HttpMethod::Post, {{"score", bad}}).HasError());
    }
    EXPECT_TRUE(Request("/500/scores", HttpMethod::Post, {}).HasError());

    // A new network over the same stored settings (the next run) keeps the
    // login once initialised, and the score.
    LocalSocialNetwork next(SmallNetwork(1), *settings, *log);
    // The stored login is not picked up by the constructor; it counts only once Init has been
    // answered.
    EXPECT_FALSE(next.IsLoggedIn());
    bool ready = false;
    next.Init([&] { ready = true; });
    // This network is not installed in the engine, so no Tick reaches it and it is pumped by hand.
    // Its delay of 1 frame makes one Pump enough for each answer.
    next.Pump();
    ASSERT_TRUE(ready);
    EXPECT_TRUE(next.IsLoggedIn());
    EXPECT_EQ(next.UserId(), "500");
    std::string text;
    next.Graph("/app/scores", HttpMethod::Get, {}, [&](const GraphResult& r) { text = r.text; });
    next.Pump();
    EXPECT_EQ(Json::parse(text)["data"][0]["score"], 160);

    next.Logout();
    EXPECT_FALSE(next.IsLoggedIn());
    EXPECT_EQ(next.UserId(), "");
    // Logging out also removes the stored login, so a later run over these settings would not find
    // it.
    EXPECT_FALSE(settings->HasKey(LocalSocialNetwork::kLoginKey));
}

TEST_F(LocalNetwork, LoginRefusesUnknownPermissionsAndANetworkWithoutAPlayer) {
    GraphResult got;
    net->Login("public_profile,read_mailbox", [&](const GraphResult& r) { got = r; });
    engine->RunFrames(3);
    // One unknown name refuses the whole login, and the message lists that name but not the valid
    // public_profile beside it.
    EXPECT_EQ(got.error, "Invalid Scopes: read_mailbox");
    EXPECT_FALSE(net->IsLoggedIn());

    // Default data has no player to log in as. net now points to the network of a new engine.
    Make(LocalNetworkData{});
    net->Login("public_profile", [&](const GraphResult& r) { got = r; });
    engine->RunFrames(3);
    EXPECT_TRUE(got.HasError());
    EXPECT_FALSE(net->IsLoggedIn());
}

TEST_F(LocalNetwork, PicturesAreDistinctPerUserAndOfTheAskedSize) {
    LogIn();
    GraphResult mine = Request("/me/picture?width=64&height=64");
    ASSERT_TRUE(mine.picture);
    EXPECT_EQ(mine.picture->width, 64);
    EXPECT_EQ(mine.picture->height, 64);
    // Four bytes per pixel, so 64 by 64 gives 16384 bytes.
    EXPECT_EQ(mine.picture->rgba.size(), 64u * 64u * 4u);
    // "me" is the player's own picture, the same every time.
    EXPECT_EQ(mine.picture->rgba, Request("/500/picture?width=64&height=64").picture->rgba);
    EXPECT_NE(mine.picture->rgba, Request("/501/picture?width=64&height=64").picture->rgba);
    EXPECT_EQ(Request("/501/picture?width=32&height=16").picture->width, 32);
    EXPECT_EQ(Request("/501/picture").picture->width, 50);  // the service's default
    // An oversized width is cut to 512 rather than refused, and a negative height does not turn
    // the request into an error.
    EXPECT_EQ(Request("/501/picture?width=100000&height=-3").picture->width, 512);
}

TEST(LocalNetworkPicture, EveryFriendOfTheDataFileLooksDifferent) {
    CapturedLog log;
    // Reads the default data file, so changing the friends there can break the counts and the
    // uniqueness checked below.
    auto data = LoadLocalNetworkFile(DefaultLocalNetworkPath(), log);
    ASSERT_TRUE(data) << (log.Last() ? log.Last()->text : "");
    EXPECT_EQ(data->friends.size(), 12u);
    std::set<std::vector<std::uint8_t>> looks;
    std::set<std::vector<std::uint8_t>> colours;
    looks.insert(LocalNetworkPicture(data->player.id, 64, 64).rgba);
    for (const auto& f : data->friends) {
        SocialPicture p = LocalNetworkPicture(f.id, 64, 64);
        looks.insert(p.rgba);
        // Recognisable: a pattern on a plain ground, not noise and not blank.
        std::set<std::vector<std::uint8_t>> distinct;
        // The two pointers span the four bytes of one pixel, so the set ends up holding the
        // distinct colours of the picture: exactly two, pattern and ground.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) distinct.insert({p.At(x, y), p.At(x, y) + 4});
        EXPECT_EQ(distinct.size(), 2u) << f.id;
        EXPECT_EQ(p.At(0, 0)[0], 238);  // the margin is ground
        EXPECT_EQ(p.At(0, 0)[3], 255);
    }
    // Whole pictures are compared as byte vectors; 12 friends plus the player must leave 13
    // different entries, and any two alike would collapse into one.
    EXPECT_EQ(looks.size(), data->friends.size() + 1);
}

TEST_F(LocalNetwork, DialogsAreRecordedForTheFrontEnd) {
    InviteDialog invite;
    invite.message = "Try me";
    invite.title = "Pick";
    ShareDialog share;
    share.linkName = "I just scored 10";
    bool answered = false;
    net->AppRequest(invite, {});
    net->Feed(share, [&](const GraphResult& r) { answered = !r.HasError(); });
    // Both dialogs are recorded at once, before any frame has run; only the answer to the share
    // waits for the delivery delay. The invite passes an empty handler, which is allowed.
    ASSERT_EQ(net->Dialogs().size(), 2u);
    EXPECT_EQ(net->Dialogs()[0].kind, SocialDialog::Kind::Invite);
    EXPECT_EQ(net->Dialogs()[0].invite.title, "Pick");
    EXPECT_EQ(net->Dialogs()[1].share.linkName, "I just scored 10");
    engine->RunFrames(3);
    EXPECT_TRUE(answered);
    // Taking the dialogs hands them over and empties the list, so a front end sees each one once.
    EXPECT_EQ(net->TakeDialogs().size(), 2u);
    EXPECT_TRUE(net->Dialogs().empty());
}

TEST_F(LocalNetwork, AnInviteOffersTheFriendsToPickFrom) {
    const std::vector<LocalNetworkUser>& friends = net->data().friends;
    ASSERT_EQ(friends.size(), 3u);
    const LocalNetworkUser& first = friends[0];
    const LocalNetworkUser& second = friends[1];
    InviteDialog everyone;
    InviteDialog notTheFirst;
    notTheFirst.excludeIds = {first.id};
    InviteDialog onlyTheSecond;
    // The list narrows the offer to the friends it names, and an id matching no friend is dropped
    // without an error.
    onlyTheSecond.to = {second.id, "no such friend"};
    for (const InviteDialog* d : {&everyone, &notTheFirst, &onlyTheSecond}) net->AppRequest(*d, {});
    const auto& dialogs = net->Dialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].offered, (std::vector<std::string>{"Bea Kovacs", "Csaba Nagy", "Dora Szabo"}));
    EXPECT_EQ(dialogs[1].offered, (std::vector<std::string>{"Csaba Nagy", "Dora Szabo"}));
    EXPECT_EQ(dialogs[2].offered, std::vector<std::string>{second.Name()});
}

TEST(LocalNetworkFile, MalformedFilesAreRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"{", "(file): not JSON"},
        {"[]", "(file): expected an object"},
        {R"({"friends":[]})", "player: missing"},
        {R"({"player":{"id":"1","first_name":"A"}})", "player.last_name"},
        {R"({"player":{"id":"../x","first_name":"A","last_name":"B"}})", "player.id"},
        {R"({"player":{"id":"1","first_name":"A","last_name":"B","score":5}})", "player.score"},
        {R"({"player":{"id":"1","first_name":"A","last_name":"B"},"friends":{}})",
         "friends: expected an array"},
        {R"({"player":{"id":"1","first_name":"A","last_name":"B"},"friends":[{"id":"2","first_name":"C","last_name":"D"}]})",
         "friends[0].score"},
        {R"({"player":{"id":"1","first_name":"A","last_name":"B"},"friends":[{"id":"2","first_name":"C","last_name":"D","score":-4}]})",
         "friends[0].score"},
        {R"({"player":{"id":"1","first_name":"A","last_name":"B"},"friends":[{"id":"1","first_name":"C","last_name":"D","score":4}]})",
         "friends[0].id: used twice"},
        {R"({"deliveryFrames":0,"player":{"id":"1","first_name":"A","last_name":"B"}})", "deliveryFrames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CapturedLog log;
        EXPECT_FALSE(ParseLocalNetwork(c.text, "net.json", log).has_value());
        // Each malformed text gives exactly one log entry, made of the file name and the field
        // path, for example "net.json: friends[0].score". The duplicate id case repeats the
        // player's id in a friend, so ids are unique across both.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].text.find(std::string("net.json: ") + c.field), std::string::npos)
            << log.Entries()[0].text;
    }
    CapturedLog log;
    EXPECT_FALSE(LoadLocalNetworkFile("/nonexistent/net.json", log).has_value());
    EXPECT_EQ(log.CountContaining("cannot read /nonexistent/net.json"), 1u);
}

TEST(SocialSdk, DefaultsToTheLocalNetworkOfTheAssets) {
    Engine engine{test::EngineBuilder().Options()};
    // The cast gives null if the engine started with another kind of network, which the ASSERT
    // catches before data() is used.
    auto* local = dynamic_cast<LocalSocialNetwork*>(&engine.Get<SocialSdk>().network());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->data().friends.size(), 12u);
    EXPECT_EQ(local->data().player.id, "100001");
}

}  // namespace
}  // namespace zd
