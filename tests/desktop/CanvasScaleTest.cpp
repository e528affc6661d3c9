// A canvas that scales with the screen, read back from GL: the same button
// covers the same share of the window at two window sizes, and its label
// shrinks with it.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "desktop/DesktopFixture.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Text.h"

namespace zd {
namespace {

// Starts inside out, with the minimums above any pixel index and the maximums below, so the first
// match sets all four edges. Without a match it stays that way, so check count before using the
// edges.
struct PixelBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    int count = 0;
};

// The bounds of the pixels that pass `match`.
template <class Match>
PixelBox Find(const std::vector<Color32>& px, glm::ivec2 size, Match match) {
    PixelBox b;
    // Pixels lie row after row, size.x to a row, so size must be that of the window px was read
    // from.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (match(px[static_cast<std::size_t>(y * size.x + x)])) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
                ++b.count;
            }
    return b;
}

TEST(CanvasScale, AButtonKeepsItsShareOfTheWindowAtTwoSizes) {
    test::UseHeadlessDrivers();
    Engine engine{test::EngineBuilder().Options()};
    DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.audio = false;
    o.realTime = false;
    o.vsync = false;
    o.maxFramesPerSecond = 0;
    DesktopSession session(engine, o);
    ASSERT_TRUE(session.ok()) << session.error();

    Node* cam = engine.CreateNode("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    Node* canvasNode = engine.CreateNode("Canvas");
    auto* canvas = canvasNode->AddComponent<Canvas>();
    canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280, 720};
    // Both windows have the reference's 16:9 shape, so width and height give the same scale: 1 at
    // 1280 x 720 and 0.5 at 640 x 360.
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    Node* button = engine.CreateNode("Play", canvasNode);
    auto* rt = button->AddComponent<RectTransform>();
    rt->anchoredPosition = {0, 110};
    rt->sizeDelta = {320, 70};
    button->AddComponent<Image>()->color = Color::green;
    Node* label = engine.CreateNode("Label", button);
    label->AddComponent<RectTransform>()->sizeDelta = {320, 70};
    auto* text = label->AddComponent<Text>();
    text->text = "PLAY";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white;

    // The two ranges leave a gap: an edge pixel blended half from white and half from green has
    // red near 128 and counts for neither. The black background fails both.
    auto green = [](Color32 c) { return c.g > 200 && c.r < 60 && c.b < 60; };
    auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    std::vector<Color32> px;
    PixelBox buttons[2], labels[2];
    const glm::ivec2 sizes[2] = {{1280, 720}, {640, 360}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        session.Resize(sizes[i].x, sizes[i].y);
        session.Frame();
        session.Frame();
        // Find indexes px by this size, so a mismatch has to end the test before the search.
        ASSERT_EQ(session.screenSize(), sizes[i]);
        session.ReadPixels(px);
        // The white glyphs leave holes in the green but do not move its outer edges, so the bounds
        // still measure the whole button.
        buttons[i] = Find(px, sizes[i], green);
        labels[i] = Find(px, sizes[i], white);
        ASSERT_GT(buttons[i].count, 0);
        ASSERT_GT(labels[i].count, 0);
        // Where the layout says, in this window's pixels.
        const Rect r = rt->screenRect();
        EXPECT_NEAR(buttons[i].x0, r.xMin(), 1.0f);
        // x1 is the last matching pixel while xMax is the edge after it, hence the + 1: 799
        // against 800 in the large window.
        EXPECT_NEAR(buttons[i].x1 + 1, r.xMax(), 1.0f);
        EXPECT_NEAR(buttons[i].y0, r.yMin(), 1.0f);
        EXPECT_NEAR(buttons[i].y1 + 1, r.yMax(), 1.0f);
    }
    // Half the window, half the button, in the same place relative to the window.
    EXPECT_EQ(buttons[0].x0, 480);
    // The button's centre is 110 above the middle and its height is 70: 360 + 110 - 35 = 435.
    // Likewise 640 - 160 = 480 for the left edge.
    EXPECT_EQ(buttons[0].y0, 435);
    EXPECT_NEAR(buttons[1].x0 * 2, buttons[0].x0, 2);
    // Half of 435 is 217.5, so the small window's edge may land on 217 or 218; doubled, these give
    // 434 or 436, both within the margin of 2.
    EXPECT_NEAR(buttons[1].y0 * 2, buttons[0].y0, 2);
    EXPECT_NEAR((buttons[1].x1 - buttons[1].x0 + 1) * 2, buttons[0].x1 - buttons[0].x0 + 1, 2);
    EXPECT_NEAR((buttons[1].y1 - buttons[1].y0 + 1) * 2, buttons[0].y1 - buttons[0].y0 + 1, 2);
    // The label's glyphs shrink with it and stay inside the button.
    const int tall0 = labels[0].y1 - labels[0].y0 + 1, tall1 = labels[1].y1 - labels[1].y0 + 1;
    // The margin of 4 is two pixels of the small window, wider than the button's because glyph
    // edges are blended and may miss the white threshold.
    EXPECT_NEAR(tall1 * 2, tall0, 4);
    EXPECT_GE(labels[1].x0, buttons[1].x0);
    EXPECT_LE(labels[1].x1, buttons[1].x1);
}

}  // namespace
}  // namespace zd
