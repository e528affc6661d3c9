// The services' panels: the local ad network's overlay with its countdown
// and close control, and the social network's dialogs, drawn over the game
// and taking the pointer while they are up.

#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/desktop/DesktopRenderer.h"
#include "platform/presentation/render/Camera.h"
#include "platform/social/SocialSdk.h"

namespace zd {
namespace {

// Runs a headless desktop session over a plain white camera, raises the ad and social panels
// through their services, and reads one pixel near a corner to tell whether a panel is dimming the
// screen. The overlay renderer says where the panel's control lies, and clicks go there as SDL
// mouse events. Services, input and drawing meet only in the session's frames, so each test runs a
// frame between a change and the pixel that should show it.
constexpr int kW = 640, kH = 360;

class OverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::UseHeadlessDrivers();
        DesktopOptions o;
        o.width = kW;
        o.height = kH;
        o.audio = false;
        o.realTime = false;
        o.maxFramesPerSecond = 0;
        session = std::make_unique<DesktopSession>(engine, o);
        ASSERT_TRUE(session->ok()) << session->error();
        Node* cam = engine.CreateNode("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        // White reads 255 where nothing covers it, so the tests can take red below 120 as dimmed
        // and above 250 as uncovered.
        camera->backgroundColor = Color::white;
    }
    // Takes a point with y counted up from the bottom, as the control's rectangle is, and flips it
    // for SDL, which counts down from the top: y 20 becomes 360 - 1 - 20 = 339. Press and release
    // each get a frame of their own.
    void Click(glm::vec2 pixel) {
        const int x = static_cast<int>(pixel.x), y = kH - 1 - static_cast<int>(pixel.y);
        test::PushMouse(*session, SDL_MOUSEBUTTONDOWN, x, y);
        session->Frame();
        test::PushMouse(*session, SDL_MOUSEBUTTONUP, x, y);
        session->Frame();
    }

    // Members are destroyed in reverse order, so the session goes before the engine it was built
    // on; keep the engine first.
    Engine engine{test::EngineBuilder().Options()};
    std::unique_ptr<DesktopSession> session;
};

TEST_F(OverlayTest, AdsCoverTheGameUntilClosedOrSkipped) {
    auto* local = engine.Get<Advertising>().networkAs<LocalAdNetwork>();
    ASSERT_NE(local, nullptr);
    struct Case {
        const char* placement;
        ShowResult expected;  // closing an interstitial is its end; a video skipped is not
    };
    for (const Case& c : {Case{"", ShowResult::Finished}, Case{"rewardedVideo", ShowResult::Skipped}}) {
        SCOPED_TRACE(c.placement);
        // The wait is capped at 400 frames, so an ad that never gets ready fails the assertion
        // below instead of hanging the run.
        for (int i = 0; i < 400 && !local->IsReady(c.placement); ++i) session->Frame();  // warm-up and reload
        ASSERT_TRUE(local->IsReady(c.placement));
        // Neither case expects Failed, so a callback that never ran cannot pass for a result.
        ShowResult result = ShowResult::Failed;
        bool done = false;
        // The callback writes to locals of this pass of the loop, so the ad has to be closed
        // before the pass ends.
        local->Show(c.placement, [&](ShowResult r) { result = r, done = true; });
        session->Frame();
        ASSERT_TRUE(local->overlay().has_value());
        EXPECT_LT(session->Pixel(20, 20).r, 120) << "the white screen is dimmed under the panel";

        const Rect control = session->renderer().overlays().controlRect(session->screenSize());
        // A tap beside the control does nothing and does not reach the game.
        Click({20, 20});
        EXPECT_TRUE(local->overlay().has_value());
        EXPECT_EQ(engine.input().touchCount(), 0);
        Click(control.center());
        session->Frame();
        EXPECT_FALSE(local->overlay().has_value());
        EXPECT_TRUE(done);
        EXPECT_EQ(result, c.expected);
        EXPECT_GT(session->Pixel(20, 20).r, 250) << "the game shows again";
    }
}

TEST_F(OverlayTest, SocialDialogsShowOneAtATimeUntilAnswered) {
    SocialNetwork& net = engine.Get<SocialSdk>().network();
    InviteDialog invite;
    invite.message = "Come and drive";
    net.AppRequest(invite, [](const GraphResult&) {});
    ShareDialog share;
    share.linkName = "I scored 1200";
    net.Feed(share, [](const GraphResult&) {});
    session->Frame();
    // Both requests count as pending at once, and each click on the control answers one: 2, then
    // 1, then 0.
    EXPECT_EQ(session->renderer().overlays().pendingDialogs(), 2u);
    EXPECT_LT(session->Pixel(20, 20).r, 120);
    const Rect control = session->renderer().overlays().controlRect(session->screenSize());
    Click(control.center());
    EXPECT_EQ(session->renderer().overlays().pendingDialogs(), 1u);
    // The rectangle is not asked for again: the second dialog's control must lie where the first
    // one's did.
    Click(control.center());
    EXPECT_EQ(session->renderer().overlays().pendingDialogs(), 0u);
    session->Frame();
    EXPECT_GT(session->Pixel(20, 20).r, 250);
}

}  // namespace
}  // namespace zd
