/*
 * Checks interface elements from layout to input: rectangles computed from anchors, button clicks
 * with their bound calls and listeners, and slider values. The fixtures build a canvas with
 * elements at known positions, and pointer tests feed mouse states into the engine one frame at a
 * time so that its event handling picks the control. Results are read from the controls themselves
 * or from a shared list of strings, which also shows the order in which handlers ran.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/EventSystem.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Slider.h"
#include "tests/platform/presentation/ClickTarget.h"
#include "tests/platform/presentation/PresentationTestUtil.h"

namespace zd {
namespace {

using Strings = std::vector<std::string>;

// A root canvas covering the 800 x 600 screen.
struct UiFixture : test::PresentationFixture {
    Node* canvasNode = engine.CreateNode("Canvas");
    // Declared after canvasNode because members initialise in declaration order and this one uses
    // the node.
    Canvas* canvas = canvasNode->AddComponent<Canvas>();

    UiFixture() { canvasNode->AddComponent<RectTransform>(); }

    // With anchors and pivot all at the bottom left, the position and size given become the
    // element's rectangle directly. When a parent is passed, the position counts from that
    // parent's bottom-left corner.
    RectTransform* Element(const char* name, Rect canvasRect, Node* parent = nullptr) {
        Node* n = engine.CreateNode(name, parent ? parent : canvasNode);
        auto* rt = n->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = canvasRect.position();
        rt->sizeDelta = canvasRect.size();
        return rt;
    }
    // Input is pixels from the bottom left.
    void Pointer(glm::vec2 at, bool held) {
        // The tick makes the event handling see this state before the next one replaces it.
        engine.input().SetMouse(at, held);
        engine.Tick();
    }
    // Press and release take separate frames. Different points for the two describe a pointer that
    // moved while held.
    void Click(glm::vec2 down, glm::vec2 up) {
        Pointer(down, true);
        Pointer(up, false);
    }
};

struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The first rectangle is measured from the canvas's bottom left, the second from the element's
    // own pivot. A 100 x 50 element with a centred pivot therefore has a local rect starting at
    // (-50, -25).
    Rect canvasRect;
    Rect rect;
};

// An element's size is its parent's size times the anchor span, plus sizeDelta; anchoredPosition
// then moves the pivot from its anchor point. For the top strip, the width is 800 - 40 = 760 and
// the pivot lies at (400, 595), so the rectangle starts at x = 400 - 380 = 20 and y = 595 - 30 =
// 565.
TEST(RectTransform, RectFromAnchorsAndPivot) {
    const RectCase cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {350, 275, 100, 50},
         {-50, -25, 100, 50}},
        {"centred, moved",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, -5},
         {100, 50},
         {360, 270, 100, 50},
         {-50, -25, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}, {-400, -300, 800, 600}},
        {"stretched, inset 10",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         {10, 10, 780, 580},
         {-390, -290, 780, 580}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 40}, {10, 20, 100, 40}, {0, 0, 100, 40}},
        {"top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 40},
         {690, 550, 100, 40},
         {-100, -40, 100, 40}},
        {"stretched across, pivot at the left",
         {0, .5f},
         {1, .5f},
         {0, .5f},
         {10, 0},
         {-100, 50},
         {10, 275, 700, 50},
         {0, -25, 700, 50}},
        {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, -5}, {-40, 30}, {20, 565, 760, 30}, {-380, -30, 760, 30}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        auto* rt = f.engine.CreateNode("el", f.canvasNode)->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt->canvasRect(), c.canvasRect);
        EXPECT_EQ(rt->rect(), c.rect);
    }
}

TEST(RectTransform, NestedRectsAndCanvasScale) {
    UiFixture f;
    RectTransform* panel = f.Element("panel", {10, 20, 100, 40});
    auto* inner = f.engine.CreateNode("inner", &panel->node())->AddComponent<RectTransform>();
    inner->anchorMin = {0, 0};
    inner->anchorMax = {1, 1};
    inner->sizeDelta = {-10, -10};
    // The panel's 100 x 40 less 10 each way is 90 x 30, centred in the panel: 5 units in from its
    // corner at (10, 20).
    EXPECT_EQ(inner->canvasRect(), (Rect{15, 25, 90, 30}));
    // A node without a RectTransform in between passes its parent's rect through.
    Node* plain = f.engine.CreateNode("plain", &panel->node());
    auto* deep = f.engine.CreateNode("deep", plain)->AddComponent<RectTransform>();
    deep->anchorMin = deep->anchorMax = deep->pivot = {1, 1};
    deep->sizeDelta = {10, 10};
    // The panel's top right corner is (110, 60), and the pivot there places the 10 x 10 element
    // below and to the left of it.
    EXPECT_EQ(deep->canvasRect(), (Rect{100, 50, 10, 10}));

    f.canvas->scaleFactor = 2.0f;  // the canvas is now 400 x 300 units
    EXPECT_EQ(f.canvasNode->GetComponent<RectTransform>()->canvasRect(), (Rect{0, 0, 400, 300}));
    // The panel is anchored at the bottom left, so the inner canvas rectangle stays {15, 25, 90,
    // 30}; screen pixels are twice that.
    EXPECT_EQ(inner->screenRect(), (Rect{30, 50, 180, 60}));
    // The element stretches with its 100-unit parent, so a width of 50 has to come from the size
    // offset while the anchors stay as they are.
    inner->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_EQ(inner->canvasRect().width, 50.0f);
}

// Adds a button covering x 100..300 and y 100..150, and a target outside the canvas that records
// the calls it receives in the list the listeners also write to.
struct ButtonFixture : UiFixture {
    Strings calls;
    Button* button = Element("button", {100, 100, 200, 50})->node().AddComponent<Button>();
    test::ClickTarget* target = engine.CreateNode("target")->AddComponent<test::ClickTarget>();

    ButtonFixture() { target->calls = &calls; }
    // Appends a call, so calls run in the order they were bound. The argument matters for the Int
    // mode, which passes it to the method.
    void Bind(const char* method, PersistentCallMode mode = PersistentCallMode::EventDefined, int arg = 0) {
        PersistentCall call;
        call.target = target;
        call.method = method;
        call.mode = mode;
        call.intArgument = arg;
        button->onClick.persistentCalls.push_back(call);
    }
};

TEST(Button, DesignerBoundCallsRunBeforeListeners) {
    ButtonFixture f;
    f.Bind("Clicked");
    f.Bind("Kind", PersistentCallMode::Int, 3);
    f.button->onClick.AddListener([&] { f.calls.push_back("A"); });
    f.button->onClick.AddListener([&] { f.calls.push_back("B"); });
    EXPECT_TRUE(f.button->Press());
    EXPECT_EQ(f.calls, (Strings{"Clicked", "Kind 3", "A", "B"}));
    EXPECT_EQ(EventSystem::current(f.engine).currentSelected(), &f.button->node());

    f.calls.clear();
    f.button->onClick.RemoveAllListeners();  // designer-bound calls stay
    f.button->Press();
    EXPECT_EQ(f.calls, (Strings{"Clicked", "Kind 3"}));

    // A node target answers SetActive with the bound argument.
    Node* panel = f.engine.CreateNode("panel");
    PersistentCall hide;
    hide.target = panel;
    hide.method = "SetActive";
    hide.mode = PersistentCallMode::Bool;
    hide.boolArgument = false;
    // Replaces both earlier bindings, so this press runs the node call alone.
    f.button->onClick.persistentCalls = {hide};
    f.button->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(f.log->Empty());
}

TEST(Button, OnlyAnInteractableLiveButtonClicks) {
    struct Case {
        const char* name;
        bool interactable, enabled, active;
        bool clicks;
    };
    const Case cases[] = {
        {"normal", true, true, true, true},
        {"not interactable", false, true, true, false},
        {"disabled", true, false, true, false},
        {"inactive node", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonFixture f;
        f.Bind("Clicked");
        f.button->onClick.AddListener([&] { f.calls.push_back("listener"); });
        f.button->interactable = c.interactable;
        f.button->SetEnabled(c.enabled);
        f.button->node().SetActive(c.active);
        // Press() returns whether the click went through, not just whether a handler was present.
        EXPECT_EQ(f.button->Press(), c.clicks);
        // Through the pointer as well: down and up over the button.
        f.Click({150, 120}, {150, 120});
        // One bound call and one listener run for Press() and again for the pointer click, which
        // makes 4.
        EXPECT_EQ(f.calls.size(), c.clicks ? 4u : 0u);
    }
}

TEST(Button, ListenersChangedWhileFiring) {
    ButtonFixture f;
    int id = 0;
    // The id is captured by reference because the second listener, whose id it will hold, is added
    // only after this lambda exists.
    f.button->onClick.AddListener([&] {
        f.calls.push_back("first");
        f.button->onClick.RemoveListener(id);
        f.button->onClick.AddListener([&] { f.calls.push_back("added"); });
    });
    id = f.button->onClick.AddListener([&] { f.calls.push_back("second"); });
    f.button->Press();
    EXPECT_EQ(f.calls, (Strings{"first"}));  // removed at once, added from the next firing on
    f.button->Press();
    EXPECT_EQ(f.calls, (Strings{"first", "first", "added"}));
    // The first listener plus one "added" from each of the two presses. On the second press the id
    // to remove is already gone, and removing it again changes nothing.
    EXPECT_EQ(f.button->onClick.listenerCount(), 3);
}

TEST(Button, UnknownMethodIsReportedAndAGoneTargetSkipped) {
    ButtonFixture f;
    f.Bind("Missing");
    f.button->Press();
    ASSERT_EQ(f.log->CountContaining("has no method 'Missing'"), 1u);
    EXPECT_NE(f.log->Last()->text.find("Describe"), std::string::npos);

    f.log->Clear();
    // Drops the unknown method first, since it would be reported again and spoil the empty-log
    // check.
    f.button->onClick.persistentCalls.clear();
    f.Bind("Clicked");
    f.engine.Destroy(&f.target->node());
    f.button->Press();
    EXPECT_TRUE(f.calls.empty());
    EXPECT_TRUE(f.log->Empty());
}

TEST(EventSystem, ClickNeedsReleaseOverTheControlPressed) {
    ButtonFixture f;
    Button* other = f.Element("other", {400, 100, 100, 50})->node().AddComponent<Button>();
    int clicks = 0, otherClicks = 0;
    f.button->onClick.AddListener([&] { ++clicks; });
    other->onClick.AddListener([&] { ++otherClicks; });

    // The release point is still inside the button, whose right edge is at x = 300 and top at y =
    // 150.
    f.Click({150, 120}, {290, 140});  // moved, but still over it
    EXPECT_EQ(clicks, 1);
    f.Click({150, 120}, {450, 120});  // released over the other button
    f.Click({450, 120}, {150, 120});
    f.Click({50, 50}, {150, 120});  // went down on nothing
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);

    // A raycast-target image drawn over the button takes the pointer.
    Image* cover = f.Element("cover", {0, 0, 800, 600})->node().AddComponent<Image>();
    f.Click({150, 120}, {150, 120});
    EXPECT_EQ(clicks, 1);
    cover->raycastTarget = false;
    f.Click({150, 120}, {150, 120});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(EventSystem::current(f.engine).currentSelected(), &f.button->node());
}

struct SliderCase {
    float min, max;
    bool whole;
    float set;
    float value;
    float normalized;
};

TEST(Slider, ValueIsClampedAndRounded) {
    const SliderCase cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},
        {0, 1, false, 1.5f, 1.0f, 1.0f},
        {0, 1, false, -0.5f, 0.0f, 0.0f},
        {0, 10, true, 3.4f, 3.0f, 0.3f},
        {0, 10, true, 3.6f, 4.0f, 0.4f},
        {10, 0, false, 2.5f, 2.5f, 0.75f},  // reversed range
        {10, 0, false, 12.0f, 10.0f, 0.0f},
        {2, 4, false, std::numeric_limits<float>::quiet_NaN(), 2.0f, 0.0f},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        UiFixture f;
        auto* s = f.Element("slider", {0, 0, 100, 20})->node().AddComponent<Slider>();
        // Range and rounding are set before the value so that SetValue applies the limits of this
        // case.
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.value);
        EXPECT_NEAR(s->normalizedValue(), c.normalized, 1e-6f);
    }
}

TEST(Slider, ReportsEachChangeWithTheNewValue) {
    UiFixture f;
    auto* s = f.Element("slider", {0, 0, 100, 20})->node().AddComponent<Slider>();
    auto* target = f.engine.CreateNode("target")->AddComponent<test::ClickTarget>();
    Strings calls;
    target->calls = &calls;
    PersistentCall dynamic;
    dynamic.target = target;
    dynamic.method = "Value";
    // Both calls name the same method. The dynamic one receives the slider's new value, while the
    // Float mode sends its stored 9 whatever the value is.
    PersistentCall fixed = dynamic;
    fixed.mode = PersistentCallMode::Float;
    fixed.floatArgument = 9.0f;
    s->onValueChanged.persistentCalls = {dynamic, fixed};
    s->onValueChanged.AddListener([&](float v) { calls.push_back("listener " + std::to_string(v)); });

    s->SetValue(0.5f);
    EXPECT_EQ(calls, (Strings{"Value 0.5", "Value 9", "listener 0.500000"}));
    calls.clear();
    s->SetValue(0.5f);  // no change, no report
    s->SetValueWithoutNotify(0.75f);
    EXPECT_TRUE(calls.empty());
    // Shrinking the range clamps the silent 0.75 to 0.6, and that counts as a change: two bound
    // calls and one listener make 3 entries.
    s->SetMaxValue(0.6f);  // the value no longer fits
    EXPECT_FLOAT_EQ(s->value(), 0.6f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Slider, PointerDragsTheValueAndTheFillFollows) {
    UiFixture f;
    RectTransform* area = f.Element("slider", {100, 100, 200, 20});
    auto* s = area->node().AddComponent<Slider>();
    s->SetMaxValue(100.0f);
    RectTransform* fill = f.Element("fill", {0, 0, 0, 0}, &area->node());
    RectTransform* handle = f.Element("handle", {0, 0, 10, 10}, &area->node());
    s->fillRect = fill;
    s->handleRect = handle;
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The slider spans x 100..300, so x = 150 is (150 - 100) / 200 = 0.25 of the way, or 25 of
    // 100.
    f.Pointer({150, 110}, true);  // a quarter of the way along
    f.Pointer({250, 115}, true);  // dragged to three quarters
    f.Pointer({250, 115}, false);
    // Two entries for three pointer frames: the release at an unchanged position reports nothing.
    EXPECT_EQ(seen, (std::vector<float>{25.0f, 75.0f}));
    EXPECT_EQ(fill->anchorMax.x, 0.75f);
    EXPECT_EQ(fill->anchorMin.x, 0.0f);
    EXPECT_EQ(handle->anchorMin.x, 0.75f);
    EXPECT_EQ(handle->anchorMax.x, 0.75f);

    // Measured from the right, x = 150 is three quarters along, so the value stays at 75. The fill
    // must still move to the other side, from 0.25 to 1.
    s->direction = SliderDirection::RightToLeft;
    f.Pointer({150, 110}, true);
    EXPECT_FLOAT_EQ(s->value(), 75.0f);
    EXPECT_EQ(fill->anchorMin.x, 0.25f);
    EXPECT_EQ(fill->anchorMax.x, 1.0f);
}

}  // namespace
}  // namespace zd
