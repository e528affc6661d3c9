/*
 * Drives the immediate-mode GUI through whole engine frames and inspects the draw list it leaves
 * behind. A script component forwards its GUI and update callbacks to lambdas, so each test
 * supplies its interface as a function, ticks the engine, then looks up commands by kind and text.
 * Pointer input is set before a tick and seen by the callback during it, so presses, drags and
 * releases each take a frame of their own. Rects in the draw list are in screen pixels, with area
 * offsets, scrolling and the matrix already applied.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Behaviour.h"
#include "platform/presentation/gui/Gui.h"
#include "platform/presentation/render/Texture2D.h"
#include "tests/platform/presentation/PresentationTestUtil.h"

namespace zd {
namespace {

// Either callback may be empty, and a test can replace one between ticks to change the interface
// while the same Gui keeps its state.
class GuiScript final : public Behaviour {
    ZD_COMPONENT(GuiScript)
  public:
    std::function<void(Gui&)> onImmediateGui;
    std::function<void(Gui&)> onUpdate;
    void OnImmediateGui() override {
        if (onImmediateGui) onImmediateGui(engine().Get<Gui>());
    }
    void Update() override {
        if (onUpdate) onUpdate(engine().Get<Gui>());
    }
};
ZD_DEFINE_COMPONENT(GuiScript)

// An 800 x 600 screen and a skin with round numbers: labels 16 px with no
// padding or margin (20 px a line), buttons 16 px with padding 6/6/3/3 and
// margins of 4.
struct GuiFixture : test::PresentationFixture {
    GuiScript* script = engine.CreateNode("hud")->AddComponent<GuiScript>();
    Gui& gui = engine.Get<Gui>();

    GuiFixture() {
        gui.skin.label = {"label", 16, TextAnchor::UpperLeft, Color::white, {}, {}};
        gui.skin.button = {"button", 16, TextAnchor::MiddleCenter, Color::white, {6, 6, 3, 3}, {4, 4, 4, 4}};
    }
    // A missing command fails the test but still yields a reference to an empty command, so the
    // checks that follow can run without dereferencing null. The fallback is static because the
    // reference outlives this call.
    const GuiDrawCommand& Cmd(GuiDrawKind kind, std::string_view text) const {
        const GuiDrawCommand* c = gui.Find(kind, text);
        EXPECT_NE(c, nullptr) << "no command showing '" << text << "'";
        static const GuiDrawCommand none;
        return c ? *c : none;
    }
    // GUI pixels (origin top left); input counts from the bottom left.
    void Pointer(glm::vec2 at, bool held) {
        // Flips y against the 600 px screen height, so GUI y 110 is sent as 490. The tick is part
        // of the call, so two calls in a row are two frames, and a press and its release must be
        // separate calls.
        engine.input().SetMouse({at.x, 600.0f - at.y}, held);
        engine.Tick();
    }
};

// One expected command; the rect is absolute, not relative to the enclosing area or group.
struct Placed {
    GuiDrawKind kind;
    const char* text;
    Rect rect;
};

struct LayoutCase {
    const char* name;
    std::function<void(Gui&)> body;
    std::vector<Placed> expected;
};

TEST(Gui, LayoutPlacesControlsAtExactRects) {
    using K = GuiDrawKind;
    const LayoutCase cases[] = {
        {"area, vertical group, labels and a button",
         [](Gui& g) {
             g.BeginArea({10, 20, 200, 300});
             g.BeginVertical();
             // An explicit width replaces the stretch to the group's full 200 px that "Best" below
             // gets.
             g.Label("Score", GuiLayout::Width(100));
             g.Label("Best");
             g.Button("Go");
             g.EndVertical();
             g.Label(Rect{5, 5, 50, 10}, "fixed");  // relative to the area
             g.EndArea();
         },
         {{K::Label, "Score", {10, 20, 100, 20}},
          {K::Label, "Best", {10, 40, 200, 20}},
          {K::Button, "Go", {14, 64, 192, 26}},  // 4 px margin; 20 + 3 + 3 tall
          {K::Label, "fixed", {15, 25, 50, 10}}}},
        {"horizontal buttons share the spare width",
         [](Gui& g) {
             // Neighbouring margins overlap instead of adding up, so 210 px holds three gaps of 4
             // and leaves 198, or 99 for each button. B therefore starts at 4 + 99 + 4 = 107.
             g.BeginArea({0, 0, 210, 100});
             g.BeginHorizontal();
             g.Button("A");
             g.Button("B");
             g.EndHorizontal();
             g.EndArea();
         },
         {{K::Button, "A", {4, 4, 99, 26}}, {K::Button, "B", {107, 4, 99, 26}}}},
        {"flexible space pushes to the bottom, space adds a gap",
         [](Gui& g) {
             g.BeginArea({0, 0, 100, 200});
             g.Label("top");
             g.Space(15);
             g.Label("gap");
             // Takes up whatever height is left: 200 - 20 - 15 - 20 - 30 = 115 px, which puts
             // "bottom" at 55 + 115 = 170.
             g.FlexibleSpace();
             g.Label("bottom", GuiLayout::Height(30));
             g.EndArea();
         },
         {{K::Label, "top", {0, 0, 100, 20}},
          {K::Label, "gap", {0, 35, 100, 20}},
          {K::Label, "bottom", {0, 170, 100, 30}}}},
        {"nested areas and a group without a skin margin",
         [](Gui& g) {
             g.BeginGroup({100, 100, 300, 300});
             // Offsets add up through the nesting, 100 + 10 = 110 on both axes. Once both are
             // closed, the box below is back in screen coordinates.
             g.BeginArea({10, 10, 100, 100});
             g.Label("inner");
             g.EndArea();
             g.EndGroup();
             g.Box(Rect{1, 2, 3, 4}, "outside");
         },
         {{K::Label, "inner", {110, 110, 100, 20}}, {K::Box, "outside", {1, 2, 3, 4}}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        GuiFixture f;
        f.script->onImmediateGui = c.body;
        f.engine.Tick();
        // The count also catches extra commands, which the lookups by text would miss; areas,
        // groups and spaces draw nothing themselves.
        EXPECT_EQ(f.gui.drawList().size(), c.expected.size());
        for (const Placed& p : c.expected) {
            SCOPED_TRACE(p.text);
            EXPECT_EQ(f.Cmd(p.kind, p.text).rect, p.rect);
        }
        EXPECT_TRUE(f.log->Empty());
    }
}

TEST(Gui, CommandsCarryStyleClipAndTint) {
    GuiFixture f;
    // Starts as a colour the GUI never hands out here, so reading white later proves that the
    // callback ran and saw the reset.
    Color atStart = Color::clear;
    f.script->onImmediateGui = [&](Gui& g) {
        atStart = g.color;
        g.BeginArea({10, 20, 200, 50});
        g.color = Color::red;
        g.Label("Score");
        // Taller than its 50 px area; the clip stays the area's rect and does not grow with the
        // control.
        g.Label("cut off", GuiLayout::Height(100));
        g.EndArea();
    };
    f.engine.Tick();
    const GuiDrawCommand& score = f.Cmd(GuiDrawKind::Label, "Score");
    EXPECT_EQ(score.clip, (Rect{10, 20, 200, 50}));
    EXPECT_EQ(score.fontSize, 16);
    EXPECT_EQ(score.color, Color::red);
    EXPECT_EQ(f.Cmd(GuiDrawKind::Label, "cut off").clip, (Rect{10, 20, 200, 50}));
    f.engine.Tick();
    EXPECT_EQ(atStart, Color::white);  // reset for every pass
}

TEST(Gui, ButtonClicksOnReleaseOverTheControlItWentDownOn) {
    GuiFixture f;
    std::vector<std::string> clicks;
    f.script->onImmediateGui = [&](Gui& g) {
        if (g.Button(Rect{100, 100, 80, 30}, "Fixed")) clicks.push_back("Fixed");
        g.BeginArea({300, 300, 200, 100});
        if (g.Button("Laid out")) clicks.push_back("Laid out");
        g.EndArea();
    };
    // The area's button fills {304, 304, 192, 26} after its 4 px margin, so both laidOut and the
    // later point {420, 320} lie on it.
    const glm::vec2 fixed{120, 110}, laidOut{400, 310}, nowhere{10, 500};
    f.engine.Tick();

    f.Pointer(fixed, true);
    EXPECT_TRUE(clicks.empty());  // not on the press
    EXPECT_EQ(f.Cmd(GuiDrawKind::Button, "Fixed").state, GuiControlState::Active);
    f.Pointer(fixed, false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Fixed"}));
    f.engine.Tick();

    f.Pointer(fixed, true);
    f.Pointer(laidOut, false);  // released over another control
    f.Pointer(nowhere, true);
    f.Pointer(fixed, false);  // went down on nothing
    EXPECT_EQ(clicks.size(), 1u);

    f.Pointer(laidOut, true);
    // The release point differs from the press point, but it is still the same control, so this
    // counts as a click.
    f.Pointer({420, 320}, false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Fixed", "Laid out"}));

    f.script->onImmediateGui = [&](Gui& g) {
        // Set inside the callback so that it applies before the button in each pass. The count
        // then stays at 2 and the button is drawn as disabled even with the pointer held on it.
        g.enabled = false;
        if (g.Button(Rect{100, 100, 80, 30}, "Fixed")) clicks.push_back("disabled");
    };
    f.Pointer(fixed, true);
    f.Pointer(fixed, false);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(f.Cmd(GuiDrawKind::Button, "Fixed").state, GuiControlState::Disabled);
}

TEST(Gui, MatrixScalesWhatIsDrawnAndWhereThePointerHits) {
    GuiFixture f;
    int clicks = 0;
    f.script->onImmediateGui = [&](Gui& g) {
        g.matrix = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 2.0f, 1.0f));
        if (g.Button(Rect{10, 10, 50, 20}, "Big")) ++clicks;
    };
    f.engine.Tick();
    EXPECT_EQ(f.Cmd(GuiDrawKind::Button, "Big").rect, (Rect{20, 20, 100, 40}));
    // The drawn rect spans x 20 to 120 and y 20 to 60, while the unscaled one ends at x 60 and y
    // 30. A hit here shows that the pointer is tested against the transformed control.
    f.Pointer({110, 55}, true);  // inside only once scaled
    f.Pointer({110, 55}, false);
    EXPECT_EQ(clicks, 1);
}

struct MisuseCase {
    const char* name;
    std::function<void(Gui&)> body;
    const char* message;  // a fragment of the error; null for none
};

TEST(Gui, UnbalancedBeginAndEndAreReportedWithTheFix) {
    const MisuseCase cases[] = {
        {"balanced",
         [](Gui& g) {
             g.BeginVertical();
             g.EndVertical();
         },
         nullptr},
        {"vertical left open",
         [](Gui& g) {
             g.BeginVertical();
             g.Label("still drawn");
         },
         "BeginVertical() needs a matching EndVertical()"},
        {"area left open",
         [](Gui& g) {
             g.BeginArea({0, 0, 10, 10});
         },
         "BeginArea() needs a matching EndArea()"},
        {"end without begin", [](Gui& g) { g.EndHorizontal(); },
         "EndHorizontal() called without a matching BeginHorizontal()"},
        {"ends crossed",
         [](Gui& g) {
             g.BeginHorizontal();
             g.BeginVertical();
             // This is the one call reported, since the vertical group is innermost. The two ends
             // after it close the groups in the right order and add no further error.
             g.EndHorizontal();
             g.EndVertical();
             g.EndHorizontal();
         },
         "innermost open group was started by BeginVertical(); close groups in the reverse order"},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        GuiFixture f;
        f.script->onImmediateGui = c.body;
        f.engine.Tick();
        if (!c.message) {
            EXPECT_TRUE(f.log->Empty());
            continue;
        }
        // Exactly one error per case: a single mistake must not set off a chain of further
        // reports.
        EXPECT_EQ(f.log->CountAt(LogLevel::Error), 1u);
        EXPECT_EQ(f.log->CountContaining(c.message), 1u);
    }
    // A group left open is still laid out and drawn, here across the full 800 px screen width and
    // one 20 px line tall.
    GuiFixture f;
    f.script->onImmediateGui = [](Gui& g) {
        g.BeginVertical();
        g.Label("still drawn");
    };
    f.engine.Tick();
    EXPECT_EQ(f.Cmd(GuiDrawKind::Label, "still drawn").rect, (Rect{0, 0, 800, 20}));
}

TEST(Gui, CallsOutsideTheGuiPassAreRefused) {
    GuiFixture f;
    f.engine.Tick();
    // The callback is installed after a complete frame, so the call is refused even though a GUI
    // pass has already run. It logs one message and adds no command.
    f.script->onUpdate = [](Gui& g) { g.Label(Rect{0, 0, 10, 10}, "early"); };
    f.engine.Tick();
    EXPECT_EQ(f.log->CountContaining("only during the GUI pass"), 1u);
    EXPECT_EQ(f.gui.Find(GuiDrawKind::Label, "early"), nullptr);
}

struct TextureCase {
    ScaleMode mode;
    Rect drawRect;
    Rect uv;
};

TEST(Gui, DrawTextureFitsTheTexture) {
    const TextureCase cases[] = {
        {ScaleMode::StretchToFill, {0, 0, 100, 100}, {0, 0, 1, 1}},
        {ScaleMode::ScaleToFit, {0, 25, 100, 50}, {0, 0, 1, 1}},
        {ScaleMode::ScaleAndCrop, {0, 0, 100, 100}, {0.25f, 0, 0.5f, 1}},
    };
    // The texture is twice as wide as the square target. Fitting scales it to 100 x 50 and centres
    // it at y 25; cropping fills the height and keeps the middle half of the width, so u starts at
    // 0.25 and spans 0.5.
    auto wide = std::make_shared<Texture2D>(200, 100);
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GuiFixture f;
        f.script->onImmediateGui = [&](Gui& g) { g.DrawTexture({0, 0, 100, 100}, wide, c.mode); };
        f.engine.Tick();
        ASSERT_EQ(f.gui.drawList().size(), 1u);
        const GuiDrawCommand& cmd = f.gui.drawList()[0];
        EXPECT_EQ(cmd.texture, wide);
        EXPECT_EQ(cmd.drawRect, c.drawRect);
        EXPECT_EQ(cmd.uv, c.uv);
    }
    GuiFixture f;
    // A texture given by asset reference is stored in the command as a handle, which AssetName()
    // turns back into the path.
    f.script->onImmediateGui = [](Gui& g) { g.DrawTexture({0, 0, 10, 10}, AssetRef{"gui/logo.png"}); };
    f.engine.Tick();
    EXPECT_EQ(f.gui.AssetName(f.gui.drawList()[0].assetTexture), "gui/logo.png");
}

TEST(Gui, ScrollViewScrollsByDraggingWithinItsContent) {
    GuiFixture f;
    glm::vec2 scroll{0.0f};
    f.script->onImmediateGui = [&](Gui& g) {
        // The caller owns the scroll position: it is passed in and replaced by the returned value
        // each pass, so it must live outside the callback for a drag to add up over frames.
        scroll = g.BeginScrollView(scroll, GuiLayout::Height(100));
        for (int i = 0; i < 10; ++i) g.Label("row " + std::to_string(i));
        g.EndScrollView();
    };
    f.engine.Tick();
    EXPECT_EQ(f.Cmd(GuiDrawKind::Label, "row 1").rect, (Rect{0, 20, 800, 20}));
    EXPECT_EQ(f.Cmd(GuiDrawKind::Label, "row 1").clip, (Rect{0, 0, 800, 100}));

    f.Pointer({100, 50}, true);
    f.Pointer({100, 20}, true);  // dragged up by 30
    EXPECT_EQ(scroll, glm::vec2(0, 30));
    // The new offset already applies in the frame that moved the pointer: row 1 goes from y 20 to
    // 20 - 30 = -10.
    EXPECT_EQ(f.Cmd(GuiDrawKind::Label, "row 1").rect, (Rect{0, -10, 800, 20}));
    // The drag goes on although the pointer has left the view. Another 320 px would make 350, but
    // the offset stops at content minus view, 200 - 100 = 100.
    f.Pointer({100, -300}, true);
    EXPECT_EQ(scroll, glm::vec2(0, 100));  // 200 of content in a 100 view
    // Releasing ends the drag, so the next press is judged by where it lands, and y 400 is below
    // the 100 px view.
    f.Pointer({100, -300}, false);
    f.Pointer({100, 400}, true);  // pressed outside: no drag
    f.Pointer({100, 500}, true);
    EXPECT_EQ(scroll, glm::vec2(0, 100));
}

}  // namespace
}  // namespace zd
