// The immediate-mode GUI as drawn: its boxes and buttons where the draw list
// puts them, a button's active look while held, a click from the pointer, and
// layout from the front end's real text sizes.

#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "platform/desktop/DesktopRenderer.h"
#include "platform/desktop/GuiRenderer.h"
#include "platform/presentation/gui/Gui.h"
#include "platform/presentation/render/Camera.h"

namespace zd {
namespace {

constexpr int kW = 640, kH = 360;

class Screen : public Behaviour {
    ZD_COMPONENT(Screen)
  public:
    int clicks = 0;
    void OnImmediateGui() override {
        Gui& gui = engine().Get<Gui>();
        gui.Box({20, 20, 200, 100}, "Results");
        if (gui.Button({300, 200, 200, 80}, "Restart")) ++clicks;
    }
};
ZD_DEFINE_COMPONENT(Screen)

TEST(GuiDraw, BoxesAndButtonsDrawWhereTheListSaysAndClickFromThePointer) {
    test::UseHeadlessDrivers();
    Engine engine(test::EngineBuilder().Options());
    DesktopOptions o;
    o.width = kW;
    o.height = kH;
    o.audio = false;
    o.realTime = false;
    o.maxFramesPerSecond = 0;
    DesktopSession session(engine, o);
    ASSERT_TRUE(session.ok()) << session.error();
    Node* cam = engine.CreateNode("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::white;
    auto* screen = engine.CreateNode("Screen")->AddComponent<Screen>();
    session.Frame();

    // GUI space has y down: the box's middle (120, 70) is pixel row 360 - 70 from the bottom.
    const GuiLook look = session.renderer().gui().look;
    const Color32 box = session.Pixel(40, kH - 1 - 100);
    const float expectBox = look.boxFill.x * look.boxFill.w + (1.0f - look.boxFill.w);
    EXPECT_NEAR(box.r, expectBox * 255.0f, 3.0f);
    const Color32 button = session.Pixel(310, kH - 1 - 270);
    const float expectButton = look.buttonFill.x * look.buttonFill.w + (1.0f - look.buttonFill.w);
    EXPECT_NEAR(button.r, expectButton * 255.0f, 3.0f);

    test::PushMouse(session, SDL_MOUSEMOTION, 310, 270);
    test::PushMouse(session, SDL_MOUSEBUTTONDOWN, 310, 270);
    session.Frame();
    session.Frame();
    const float expectActive = look.buttonActive.x * look.buttonActive.w + (1.0f - look.buttonActive.w);
    EXPECT_NEAR(session.Pixel(310, kH - 1 - 270).r, expectActive * 255.0f, 3.0f);
    test::PushMouse(session, SDL_MOUSEBUTTONUP, 310, 270);
    session.Frame();
    EXPECT_EQ(screen->clicks, 1);

    // The GUI lays out with this front end's font: wider text measures wider.
    const glm::vec2 narrow = session.renderer().gui().MeasureText("iiii", 20);
    const glm::vec2 wide = session.renderer().gui().MeasureText("WWWW", 20);
    EXPECT_GT(wide.x, narrow.x * 2.0f);
    Gui& gui = engine.Get<Gui>();
    EXPECT_GT(gui.CalcSize("WWWW", gui.skin.label).x, gui.CalcSize("iiii", gui.skin.label).x + 20.0f)
        << "the GUI measures with the real font, not its headless estimate";
}

}  // namespace
}  // namespace zd
