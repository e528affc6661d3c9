// Lists and screen sizes: the vertical layout group, the scroll view and its
// mask, and the canvas's scale-with-screen modes.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/RectMask.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/ScrollRect.h"
#include "platform/presentation/ui/VerticalLayoutGroup.h"
#include "tests/platform/presentation/PresentationTestUtil.h"

namespace zd {
namespace {

// An 800 x 600 canvas with a 400 x 200 view at (100, 300) and a list
// content anchored along its top, as a results panel's friends list is.
struct ListFixture : test::PresentationFixture {
    Node* canvasNode = engine.CreateNode("Canvas");
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    VerticalLayoutGroup* group = nullptr;
    ScrollRect* scroll = nullptr;

    ListFixture() {
        canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<RectTransform>();
        Node* v = engine.CreateNode("View", canvasNode);
        view = v->AddComponent<RectTransform>();
        view->anchorMin = view->anchorMax = view->pivot = {0, 0};
        view->anchoredPosition = {100, 300};
        view->sizeDelta = {400, 200};
        v->AddComponent<Image>();  // takes the pointer for the drags
        v->AddComponent<RectMask>();
        scroll = v->AddComponent<ScrollRect>();
        Node* c = engine.CreateNode("Content", v);
        content = c->AddComponent<RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        scroll->content = content;
        group = c->AddComponent<VerticalLayoutGroup>();
        group->padding = {10, 20, 5, 7};
        group->spacing = 4;
        group->fitHeight = true;
    }

    // A row as a row template leaves it: centred on its parent, 300 x 30.
    RectTransform* Row(float height = 30) {
        Node* n = engine.CreateNode("Row", &content->node());
        auto* rt = n->AddComponent<RectTransform>();
        rt->sizeDelta = {300, height};
        return rt;
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        engine.input().SetMouse(from, true);
        engine.Tick();
        engine.input().SetMouse(to, true);
        engine.Tick();
        engine.input().SetMouse(to, false);
        engine.Tick();
    }
};

TEST(VerticalLayoutGroup, TwelveRowsStackInOrderWithoutOverlapAndTheContentFitsThem) {
    ListFixture f;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(f.Row());
    f.engine.Tick();
    const Rect c = f.content->canvasRect();
    // 5 + 12 x 30 + 11 x 4 + 7 tall, hanging from the view's top.
    EXPECT_FLOAT_EQ(c.height, 416.0f);
    EXPECT_FLOAT_EQ(c.yMax(), 500.0f);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const Rect r = rows[static_cast<std::size_t>(i)]->canvasRect();
        EXPECT_FLOAT_EQ(r.x, c.x + 10.0f);         // inside the left padding
        EXPECT_FLOAT_EQ(r.width, 400.0f - 30.0f);  // the width inside the padding
        EXPECT_FLOAT_EQ(r.height, 30.0f);
        EXPECT_FLOAT_EQ(r.yMax(), c.yMax() - 5.0f - 34.0f * static_cast<float>(i));
        for (int j = 0; j < i; ++j) {
            const Rect above = rows[static_cast<std::size_t>(j)]->canvasRect();
            EXPECT_FALSE(r.Overlaps(above)) << "row " << j;
            EXPECT_LT(r.yMax(), above.yMin() + 0.001f) << "below row " << j;
        }
    }
    EXPECT_FLOAT_EQ(rows.back()->canvasRect().yMin(), c.yMin() + 7.0f);

    // A hidden row leaves no gap; a row shown again takes its place back.
    rows[3]->node().SetActive(false);
    f.engine.Tick();
    EXPECT_FLOAT_EQ(rows[4]->canvasRect().yMax(), rows[2]->canvasRect().yMin() - 4.0f);
    EXPECT_FLOAT_EQ(f.content->canvasRect().height, 416.0f - 34.0f);
}

TEST(VerticalLayoutGroup, ChildSizesAndAlignment) {
    struct Case {
        const char* what;
        bool controlWidth;
        float childHeight;
        TextAnchor alignment;
        Rect second;  // the second row (own height 50) in canvas units
    };
    // The content spans x 100..500; padding 10 left, 20 right, 5 top.
    const Case cases[] = {
        {"rows fill the width, keep their height",
         true,
         0,
         TextAnchor::UpperLeft,
         {110, 500 - 5 - 34 - 50, 370, 50}},
        {"rows get one height", true, 40, TextAnchor::UpperLeft, {110, 500 - 5 - 44 - 40, 370, 40}},
        {"own width, on the left", false, 0, TextAnchor::UpperLeft, {110, 411, 300, 50}},
        {"own width, centred", false, 0, TextAnchor::MiddleCenter, {145, 411, 300, 50}},
        {"own width, on the right", false, 0, TextAnchor::LowerRight, {180, 411, 300, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListFixture f;
        f.group->childControlWidth = c.controlWidth;
        f.group->childHeight = c.childHeight;
        f.group->childAlignment = c.alignment;
        f.Row(30);
        RectTransform* second = f.Row(50);
        second->pivot = {0.2f, 0.9f};  // the pivot does not move the row
        f.group->Arrange();
        EXPECT_EQ(second->canvasRect(), c.second);
    }
}

TEST(ScrollRect, DragsAndWheelsTheListWithinItsEndsAndTheMaskKeepsHiddenRowsFromThePointer) {
    ListFixture f;
    std::vector<Button*> buttons;
    for (int i = 0; i < 12; ++i) buttons.push_back(f.Row()->node().AddComponent<Button>());
    int lastClicked = -1;
    for (int i = 0; i < 12; ++i)
        buttons[static_cast<std::size_t>(i)]->onClick.AddListener([&, i] { lastClicked = i; });
    f.engine.Tick();
    const float overflow = 416.0f - 200.0f;

    // Dragging down at the start does nothing: the top stays at the view's top.
    // (Drags start in the view's left padding: one that starts on a row's button presses the button.)
    f.Drag({105, 450}, {105, 350});
    EXPECT_FLOAT_EQ(f.scroll->verticalOffset(), 0.0f);
    // Up by 150: the list follows the pointer.
    f.Drag({105, 310}, {105, 460});
    EXPECT_FLOAT_EQ(f.scroll->verticalOffset(), 150.0f);
    // Far past the end: it stops with the last row at the view's bottom.
    f.Drag({105, 310}, {105, 900});
    EXPECT_FLOAT_EQ(f.scroll->verticalOffset(), overflow);
    EXPECT_FLOAT_EQ(buttons.back()->node().GetComponent<RectTransform>()->canvasRect().yMin(), 300.0f + 7.0f);

    // The mouse wheel over a row scrolls the list it lies in, 40 units a notch.
    const glm::vec2 overRow = buttons[10]->node().GetComponent<RectTransform>()->screenRect().center();
    f.engine.input().SetMouse(overRow, false);
    f.engine.input().AddMouseScroll({0, 3});  // away from the player: towards the top
    f.engine.Tick();
    EXPECT_FLOAT_EQ(f.scroll->verticalOffset(), overflow - 120.0f);
    f.engine.input().AddMouseScroll({0, -1});
    f.engine.Tick();
    EXPECT_FLOAT_EQ(f.scroll->verticalOffset(), overflow - 80.0f);
    f.engine.input().AddMouseScroll({0, -10});
    f.engine.Tick();
    EXPECT_FLOAT_EQ(f.scroll->verticalOffset(), overflow) << "no further than the end";
    f.engine.Tick();
    EXPECT_FLOAT_EQ(f.scroll->verticalOffset(), overflow) << "a turn counts once";
    EXPECT_EQ(lastClicked, -1);

    // The first row now lies above the view: a tap there reaches nothing under the mask.
    const Rect first = buttons[0]->node().GetComponent<RectTransform>()->screenRect();
    ASSERT_GT(first.yMin(), 500.0f);
    f.engine.input().SetMouse(first.center(), true);
    f.engine.Tick();
    f.engine.input().SetMouse(first.center(), false);
    f.engine.Tick();
    EXPECT_EQ(lastClicked, -1);
    const Rect last = buttons.back()->node().GetComponent<RectTransform>()->screenRect();
    f.engine.input().SetMouse(last.center(), true);
    f.engine.Tick();
    f.engine.input().SetMouse(last.center(), false);
    f.engine.Tick();
    EXPECT_EQ(lastClicked, 11);

    // Fewer rows than the view holds: the list goes back to the top.
    for (int i = 2; i < 12; ++i) buttons[static_cast<std::size_t>(i)]->node().SetActive(false);
    f.engine.Tick();
    f.scroll->Clamp();
    EXPECT_FLOAT_EQ(f.scroll->verticalOffset(), 0.0f);
    f.scroll->ScrollBy({0, 50});
    EXPECT_FLOAT_EQ(f.scroll->verticalOffset(), 0.0f);
}

TEST(Canvas, ScaleWithScreenSizeKeepsTheReferenceLayoutInProportion) {
    struct Case {
        const char* what;
        CanvasScaleMode mode;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {"constant pixel size uses the scale factor", CanvasScaleMode::ConstantPixelSize,
         ScreenMatchMode::Expand, 0, 640, 360, 1.5f},
        {"the reference screen", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1280, 720,
         1},
        {"half the size", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 640, 360, 0.5f},
        {"expand: narrow keeps the width on screen", CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::Expand, 0, 480, 720, 0.375f},
        {"expand: wide keeps the height on screen", CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::Expand, 0, 2560, 720, 1},
        {"shrink: narrow fills the height", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0,
         480, 720, 1},
        {"match the width", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 640,
         720, 0.5f},
        {"match the height", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1,
         640, 1440, 2},
        {"halfway between: the geometric mean", CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight, 0.5f, 640, 1440, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::PresentationFixture f;
        f.engine.application().screenWidth = c.width;
        f.engine.application().screenHeight = c.height;
        Node* n = f.engine.CreateNode("Canvas");
        auto* canvas = n->AddComponent<Canvas>();
        n->AddComponent<RectTransform>();
        canvas->scaleFactor = 1.5f;
        canvas->uiScaleMode = c.mode;
        canvas->referenceResolution = {1280, 720};
        canvas->screenMatchMode = c.match;
        canvas->matchWidthOrHeight = c.matchWidthOrHeight;
        EXPECT_FLOAT_EQ(canvas->scale(), c.scale);
        EXPECT_FLOAT_EQ(canvas->canvasRect().width, static_cast<float>(c.width) / c.scale);
    }
}

TEST(Canvas, AButtonsRectangleAndItsClickAreaScaleWithTheWindow) {
    test::PresentationFixture f;
    Node* n = f.engine.CreateNode("Canvas");
    auto* canvas = n->AddComponent<Canvas>();
    n->AddComponent<RectTransform>();
    canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280, 720};
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    Node* b = f.engine.CreateNode("Play", n);
    auto* rt = b->AddComponent<RectTransform>();
    rt->anchoredPosition = {0, 110};
    rt->sizeDelta = {320, 70};
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    const Rect expected[] = {{480, 435, 320, 70}, {240, 217.5f, 160, 35}, {720, 652.5f, 480, 105}};
    const glm::ivec2 screens[] = {{1280, 720}, {640, 360}, {1920, 1080}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        f.engine.application().screenWidth = screens[i].x;
        f.engine.application().screenHeight = screens[i].y;
        EXPECT_EQ(rt->screenRect(), expected[i]);
        // A press at the button's corner region in pixels of this screen clicks it.
        const glm::vec2 at = expected[i].position() + glm::vec2(2, 2);
        f.engine.input().SetMouse(at, true);
        f.engine.Tick();
        f.engine.input().SetMouse(at, false);
        f.engine.Tick();
        EXPECT_EQ(clicks, i + 1);
    }
}

}  // namespace
}  // namespace zd
