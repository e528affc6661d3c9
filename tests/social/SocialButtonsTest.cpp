// The social set-up behaviours and the login, invite and share buttons.

#include <gtest/gtest.h>

#include "drive/Manager_Game.h"
#include "platform/presentation/ui/Button.h"
#include "social/BragButtonUp.h"
#include "social/Button_FBInvite.h"
#include "social/Button_FBLogin.h"
#include "social/Button_FBLogin1.h"
#include "social/Button_FBPost.h"
#include "social/FacebookButtonUp.h"
#include "social/InviteButtonUp.h"
#include "social/LoginWatch.h"
#include "social/Manager_Menu.h"
#include "social/MenuManager.h"
#include "social/MockGameController.h"
#include "social/startFBLogin.h"
#include "tests/social/SocialFixture.h"

namespace social_test {
namespace {

// Hears the scene-wide login message.
class LoginListener final : public zd::Behaviour {
    ZD_COMPONENT(LoginListener)
  public:
    // A count, not a flag, so that a login told twice can be told from one told once.
    int heard = 0;
    // The message finds its receiver by the registered string, so the C++ method is free to have
    // another name. Changing the string would leave the listener deaf.
    static void Describe(zd::TypeBuilder<LoginListener>& t) {
        t.Method("OnFacebookLogin", &LoginListener::Heard);
    }
    void Heard() { ++heard; }
};
ZD_DEFINE_COMPONENT(LoginListener)

// One of each button, made after the login state is set.
struct Buttons {
    zd::Node* login;
    zd::Button* loginButton;
    Button_FBLogin1* login1;
    // The parent of Login1's node. Button_FBLogin1 hides this panel, not the node it sits on.
    zd::Node* login1Panel;
    zd::Node* up;
    // Sits two levels below a root of its own, to show that a message to the scene reaches past
    // the sender's own tree.
    zd::Node* upNested;
    zd::Node* inviteTarget;
    zd::Button* postButton;
    zd::Node* menuButton;
    LoginListener* listener;
};

// Takes the world as a parameter so that it can fill both a fixture and a separate world made
// inside a test. No frame runs in here, so the references between the parts are set before the
// behaviours' first frame.
Buttons MakeButtons(SocialWorld& w) {
    auto Node = [&w](const std::string& name, zd::Node* parent = nullptr) { return w.Node(name, parent); };
    {
        Buttons b{};
        b.login = Node("Login");
        b.loginButton = b.login->AddComponent<zd::Button>();
        b.login->AddComponent<Button_FBLogin>();
        b.login1Panel = Node("LoginPanel");
        b.login1 = Node("Login1", b.login1Panel)->AddComponent<Button_FBLogin1>();
        b.up = Node("FacebookUp");
        b.up->AddComponent<FacebookButtonUp>();
        b.upNested = Node("NestedUp", Node("Deep", Node("World")));
        b.upNested->AddComponent<FacebookButtonUp>();
        b.inviteTarget = Node("InviteShown");
        // The behaviour sits on one node and switches another, so it stays active itself and can
        // show the target later.
        Node("Invite")->AddComponent<InviteButtonUp>()->Button = b.inviteTarget;
        zd::Node* post = Node("Post");
        b.postButton = post->AddComponent<zd::Button>();
        post->AddComponent<Button_FBPost>();
        b.menuButton = Node("MenuLogin");
        Node("Menu")->AddComponent<MenuManager>()->facebookButton = b.menuButton;
        b.listener = Node("Listener")->AddComponent<LoginListener>();
        return b;
    }
}

struct SocialButtons : SocialFixture {
    Buttons Make() { return MakeButtons(*this); }
};

TEST_F(SocialButtons, EachButtonHidesOrDisablesItselfForTheLoginStateAtStart) {
    for (bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        // A fresh world for each state, since the buttons settle their look at start and a world
        // already run would carry over the first state. The login state is set before the buttons
        // exist.
        SocialWorld f;
        f.social->SetLoggedIn(loggedIn, "42");
        const Buttons b = MakeButtons(f);
        f.engine->RunFrames(3);                             // Start, then the network's initialisation answer
        EXPECT_EQ(b.login->activeSelf(), !loggedIn);        // Button_FBLogin: hidden when logged in
        EXPECT_EQ(b.login1Panel->activeSelf(), !loggedIn);  // Button_FBLogin1: its parent hidden
        // activeSelf reports only the node's own flag, which stays true while the hidden parent
        // takes the button off the screen.
        EXPECT_TRUE(b.login1->node().activeSelf());
        EXPECT_EQ(b.up->activeSelf(), !loggedIn);  // FacebookButtonUp
        EXPECT_EQ(b.upNested->activeSelf(), !loggedIn);
        EXPECT_EQ(b.inviteTarget->activeSelf(), loggedIn);  // InviteButtonUp: shown only when logged in
        EXPECT_EQ(b.postButton->interactable, loggedIn);    // Button_FBPost: answers only when logged in
        EXPECT_EQ(b.menuButton->activeSelf(), !loggedIn);   // MenuManager, once the network is ready
        // Several behaviours here need the network, yet they must share a single initialisation.
        EXPECT_EQ(f.social->initCalls, 1);
        // Appearing on the screen asks for no login; that takes a press.
        EXPECT_TRUE(f.social->loginPermissions.empty());
    }
}

TEST_F(SocialButtons, ALoginFromAButtonHidesOrDisablesItOnceItSucceeds) {
    const Buttons b = Make();
    engine->RunFrames(2);
    // Both buttons are pressed before the next tick, so two logins are under way at once and each
    // must deal with its own answer.
    b.login->GetComponent<Button_FBLogin>()->FBLoginButtonPressed();
    b.login1->FBLoginButtonPressed();
    EXPECT_TRUE(b.loginButton->interactable);  // nothing changes before the answer
    engine->Tick();
    EXPECT_TRUE(fb().LoggedIn());
    EXPECT_TRUE(b.login->activeSelf());  // Button_FBLogin stays, but no longer answers
    EXPECT_FALSE(b.loginButton->interactable);
    EXPECT_FALSE(b.login1Panel->activeSelf());
    EXPECT_TRUE(b.up->activeSelf());  // told nothing: only its own login tells the scene
    EXPECT_EQ(b.listener->heard, 0);
    // The vector holds two equal strings, one for each press: the second request is made in full
    // although the first is still unanswered.
    EXPECT_EQ(social->loginPermissions,
              (std::vector<std::string>(2, "public_profile,user_friends,publish_actions")));
}

TEST_F(SocialButtons, AWorldButtonsLoginTellsTheWholeSceneAndEveryOneHides) {
    const Buttons b = Make();
    engine->RunFrames(2);
    // Calls the handler directly, so no collider or pointer position is needed.
    b.up->GetComponent<FacebookButtonUp>()->OnPointerRelease();
    engine->Tick();
    EXPECT_FALSE(b.up->activeSelf());
    EXPECT_FALSE(b.upNested->activeSelf());  // deep in another root
    EXPECT_EQ(b.listener->heard, 1);
    EXPECT_FALSE(log->CountContaining("OnFacebookLogin"));  // no receiver is required
}

TEST_F(SocialButtons, ALoginWatchTellsTheSceneOfEachLoginWhicheverButtonMadeIt) {
    const Buttons b = Make();
    // Added before the first frame and while logged out, so the watch has a logged-out state to
    // compare the login with.
    Node("Watch")->AddComponent<LoginWatch>();
    engine->RunFrames(2);
    // The same press told the scene nothing in the test without a watch, so the message heard here
    // comes from the watch.
    b.login->GetComponent<Button_FBLogin>()->FBLoginButtonPressed();
    engine->RunFrames(2);
    EXPECT_EQ(b.listener->heard, 1);
    // The screens that answer: the login buttons go, sharing answers again.
    EXPECT_FALSE(b.login->activeSelf());
    EXPECT_FALSE(b.up->activeSelf());
    EXPECT_TRUE(b.postButton->interactable);
    engine->RunFrames(3);
    EXPECT_EQ(b.listener->heard, 1) << "told once";
    // Frames run between the logout and the next login so that the logged-out state is there to be
    // seen. Switched off and on within one frame, it would look like one unbroken login.
    social->SetLoggedIn(false);
    engine->RunFrames(2);
    social->SetLoggedIn(true, "42");
    engine->RunFrames(2);
    EXPECT_EQ(b.listener->heard, 2) << "a later login is told again";

    // A scene that starts logged in has nothing to tell.
    SocialWorld f;
    // Set before the watch exists, so its first look already finds the player logged in and there
    // is no change to tell.
    f.social->SetLoggedIn(true, "42");
    auto* listener = f.Node("Listener")->AddComponent<LoginListener>();
    f.Node("Watch")->AddComponent<LoginWatch>();
    f.engine->RunFrames(3);
    EXPECT_EQ(listener->heard, 0);
}

TEST_F(SocialButtons, AFailedLoginChangesNothing) {
    const Buttons b = Make();
    engine->RunFrames(2);
    // Set before the three presses, so that all of them are answered with the error. The buttons
    // must stay visible and usable, which lets the player try again.
    social->loginError = "user cancelled";
    b.login->GetComponent<Button_FBLogin>()->FBLoginButtonPressed();
    b.login1->FBLoginButtonPressed();
    b.up->GetComponent<FacebookButtonUp>()->OnPointerRelease();
    engine->RunFrames(2);
    EXPECT_TRUE(b.loginButton->interactable);
    EXPECT_TRUE(b.login1Panel->activeSelf());
    EXPECT_TRUE(b.up->activeSelf());
    EXPECT_EQ(b.listener->heard, 0);
}

TEST_F(SocialButtons, TheMenusInitialiseTheNetworkOnceAndTheStartScreenLogsIn) {
    Node("Menu")->AddComponent<Manager_Menu>();
    Node("Menu2")->AddComponent<Manager_Menu>();  // the second finds it called
    engine->RunFrames(2);
    EXPECT_EQ(social->initCalls, 1);
    EXPECT_TRUE(fb().InitCalled());

    zd::Node* hidden = Node("MenuLogin");
    social->SetLoggedIn(true, "42");
    Node("MenuManager")->AddComponent<MenuManager>()->facebookButton = hidden;
    // The start screen asks for a login by itself, with no press, even though the player is
    // already logged in. That is the one entry expected in loginPermissions below.
    Node("Start")->AddComponent<startFBLogin>();
    engine->RunFrames(2);
    EXPECT_EQ(social->initCalls, 1);  // already called this run: not again
    EXPECT_EQ(social->loginPermissions,
              (std::vector<std::string>{"public_profile,user_friends,publish_actions"}));
}

TEST_F(SocialButtons, InviteAndShareButtonsOpenTheDialogsWithTheGamesTexts) {
    social->SetLoggedIn(true, "42");
    // The handlers are called without running a frame first, so the dialogs must open without help
    // from a start or update step.
    Node("InviteUI")->AddComponent<Button_FBInvite>()->FBInvitePressed();
    Node("InviteWorld")->AddComponent<InviteButtonUp>()->OnPointerRelease();

    // An inactive node is enough, as the game serves here only to hold the score that the share
    // text quotes.
    auto* game = Node("Game", nullptr, false)->AddComponent<Manager_Game>();
    game->score = 1230;
    auto* post = Node("Post")->AddComponent<Button_FBPost>();
    post->gameController = game;
    post->FBPostButtonPressed();
    auto* taps = Node("Taps", nullptr, false)->AddComponent<MockGameController>();
    // Zero is a score like others: the text must say 0 instead of leaving it out or opening no
    // dialog.
    taps->score = 0;
    auto* brag = Node("Brag")->AddComponent<BragButtonUp>();
    brag->gameController = taps;
    brag->OnPointerRelease();
    Node("Unwired")->AddComponent<BragButtonUp>()->OnPointerRelease();  // no controller: nothing

    const auto& dialogs = social->Dialogs();
    // Two invites, one post and one brag make four; the unwired button adds none. The assertion is
    // fatal because the lines below index up to 3.
    ASSERT_EQ(dialogs.size(), 4u);
    // Dialogs are kept in the order they were opened, so 0 and 1 are the invites, 2 is the post
    // and 3 is the brag.
    for (int i : {0, 1}) {
        EXPECT_EQ(dialogs[i].kind, zd::SocialDialog::Kind::Invite);
        EXPECT_EQ(dialogs[i].invite.message, "Try to chase me down now! Download free!");
        EXPECT_EQ(dialogs[i].invite.title, "Select friends to invite.");
    }
    // The two share buttons put the score in different fields, the post in the link's name and the
    // brag in its caption.
    EXPECT_EQ(dialogs[2].share.linkName, "I just scored 1230 in Zendrift. Beat my Score!");
    EXPECT_EQ(dialogs[3].share.linkCaption, "I just scored 0 Beat my Score!");
}

}  // namespace
}  // namespace social_test
