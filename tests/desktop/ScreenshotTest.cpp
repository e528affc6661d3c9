// The frame a player sees, read back from GL: the world through the main
// camera, UI text where its rectangle is, and a button's pressed look.

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "desktop/DesktopFixture.h"
#include "platform/desktop/DesktopRenderer.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "platform/presentation/render/Sprite.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Text.h"

namespace zd {
namespace {

// Builds a small scene of a box, a label and a button on an engine with a headless desktop
// session, runs frames and checks the pixels read back from them. Pixels are counted from the
// lower left, as the UI's screen rectangles and the camera's projected points are, so the tests
// use those directly; only SDL mouse events need y flipped. A change to the scene shows once
// another frame has run, so each check follows a frame.
constexpr int kW = 640, kH = 360;

// Plain pointers to the components that Build adds to the engine's nodes; nothing here frees them.
struct Scene {
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
    Text* text = nullptr;
    RectTransform* textRect = nullptr;
    Button* button = nullptr;
    Image* buttonImage = nullptr;
    RectTransform* buttonRect = nullptr;
    int clicks = 0;
};

// A red box 5 units in front of the camera, a black text in the upper left
// and a white button in the lower right.
void Build(Engine& e, Scene& s) {
    Node* cam = e.CreateNode("Main Camera");
    cam->tag = "MainCamera";
    s.camera = cam->AddComponent<Camera>();
    s.camera->clearFlags = CameraClearFlags::SolidColor;
    // In bytes this is about 51, 77, 128, the figures the tests look for wherever nothing else is
    // drawn.
    s.camera->backgroundColor = {0.2f, 0.3f, 0.5f, 1.0f};

    Node* box = e.CreateNode("Box");
    box->SetPosition({0.0f, 0.0f, 5.0f});
    s.box = box->AddComponent<MeshRenderer>();
    s.box->material().color = Color::red;

    Node* canvasNode = e.CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>();
    Node* label = e.CreateNode("Label", canvasNode);
    s.textRect = label->AddComponent<RectTransform>();
    // Anchor and pivot are both the upper left corner, so the offset is from there to the text's
    // own corner. With one canvas unit to a pixel, the rectangle spans x 20 to 220 and y 290 to
    // 340 of the 360 rows.
    s.textRect->anchorMin = s.textRect->anchorMax = {0.0f, 1.0f};
    s.textRect->pivot = {0.0f, 1.0f};
    s.textRect->anchoredPosition = {20.0f, -20.0f};
    s.textRect->sizeDelta = {200.0f, 50.0f};
    s.text = label->AddComponent<Text>();
    s.text->text = "SCORE 120";
    s.text->fontSize = 32;
    s.text->color = Color::black;

    Node* buttonNode = e.CreateNode("Button", canvasNode);
    s.buttonRect = buttonNode->AddComponent<RectTransform>();
    // The same scheme from the lower right corner: the button spans x 500 to 620 and y 20 to 80,
    // so its centre is (560, 50).
    s.buttonRect->anchorMin = s.buttonRect->anchorMax = {1.0f, 0.0f};
    s.buttonRect->pivot = {1.0f, 0.0f};
    s.buttonRect->anchoredPosition = {-20.0f, 20.0f};
    s.buttonRect->sizeDelta = {120.0f, 60.0f};
    s.buttonImage = buttonNode->AddComponent<Image>();
    s.button = buttonNode->AddComponent<Button>();
    // The listener keeps a reference to the Scene, which must therefore stay at the same address
    // for as long as the button can be clicked.
    s.button->onClick.AddListener([&s] { ++s.clicks; });
}

struct Counts {
    int dark = 0;  // text-coloured pixels
    int total = 0;
};

// Edges are cut to whole pixels and the upper ones are left out. The rectangle is not clipped, so
// it must lie inside the frame: a row outside it would index past the pixels, and a column outside
// would read a neighbouring row.
Counts CountDark(const std::vector<Color32>& px, const Rect& r) {
    Counts c;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const Color32 p = px[static_cast<std::size_t>(y * kW + x)];
            ++c.total;
            // All three channels have to be low. The clear colour's red, 51, would pass alone, but
            // its green 77 and blue 128 keep the background from counting as text.
            if (p.r < 60 && p.g < 60 && p.b < 60) ++c.dark;
        }
    return c;
}

// GoogleTest makes a new fixture for each test, so clicks and changes to the scene do not carry
// over between tests; within one test they add up.
class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::UseHeadlessDrivers();
        DesktopOptions o;
        o.width = kW;
        o.height = kH;
        o.audio = false;
        o.realTime = false;
        o.vsync = false;
        o.maxFramesPerSecond = 0;
        session = std::make_unique<DesktopSession>(engine, o);
        ASSERT_TRUE(session->ok()) << session->error();
        Build(engine, scene);
    }
    Color32 At(glm::vec2 p) { return session->Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

    Engine engine{test::EngineBuilder().Options()};
    std::unique_ptr<DesktopSession> session;
    Scene scene;
};

TEST_F(ScreenshotTest, BoxColourAtTheCentreAndTextInsideItsRect) {
    session->Frame();
    std::vector<Color32> px;
    session->ReadPixels(px);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(kW * kH));

    // Rows follow one another in the buffer, so the centre is at 180 * 640 + 320 = 115520. The box
    // stands straight ahead of the unturned camera and covers it.
    const Color32 centre = px[static_cast<std::size_t>((kH / 2) * kW + kW / 2)];
    EXPECT_GT(centre.r, 150) << "the box's lit face is red";
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    // Beside the box: the camera's clear colour.
    const Color32 side = px[static_cast<std::size_t>((kH / 2) * kW + 40)];
    EXPECT_NEAR(side.r, 51, 2);
    EXPECT_NEAR(side.g, 77, 2);
    EXPECT_NEAR(side.b, 128, 2);

    // Text: dark pixels fill part of its rect and none of the same-sized rect below it.
    const Rect textRect = scene.textRect->screenRect();
    const Counts inside = CountDark(px, textRect);
    const Counts below =
        CountDark(px, {textRect.x, textRect.y - textRect.height, textRect.width, textRect.height});
    // The rectangle has 200 x 50 = 10000 pixels, so between 500 and 5000 must be dark: enough for
    // strokes, too few for a filled block.
    EXPECT_GT(inside.dark, inside.total / 20) << "glyphs cover a good share of the text's rect";
    EXPECT_LT(inside.dark, inside.total / 2);
    EXPECT_EQ(below.dark, 0);

    // No text, no dark pixels.
    scene.text->text.clear();
    session->Frame();
    session->ReadPixels(px);
    EXPECT_EQ(CountDark(px, textRect).dark, 0);
}

TEST_F(ScreenshotTest, WorldPointsLandWhereTheCameraSaysTheyDo) {
    // A small box off to the upper right, and the camera turned a little:
    // the engine's own projection and the GL one must agree.
    scene.box->node().SetPosition({1.5f, 0.8f, 6.0f});
    // The box is made small so that the check is tight: a projected point off by more than the
    // box's size lands on the clear colour, whose red is only 51.
    scene.box->node().SetLocalScale(glm::vec3(0.3f));
    scene.camera->node().SetEulerAngles({5.0f, 10.0f, 0.0f});
    scene.camera->fieldOfView = 50.0f;
    session->Frame();
    const glm::vec3 p = scene.camera->WorldToScreenPoint(scene.box->node().position());
    const Color32 c = At({p.x, p.y});
    EXPECT_GT(c.r, 150);
    EXPECT_LT(c.g, 40);
}

TEST_F(ScreenshotTest, NothingDrawnForInactiveNodesDisabledRenderersOrCulledLayers) {
    const glm::vec2 centre{kW / 2, kH / 2};
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing and get the scene as their
        // argument.
        void (*apply)(Scene&);
    };
    const Case cases[] = {
        {"inactive node", [](Scene& s) { s.box->node().SetActive(false); }},
        {"disabled renderer", [](Scene& s) { s.box->SetEnabled(false); }},
        {"layer not in the culling mask",
         [](Scene& s) {
             // The mask has one bit for each layer; this one clears bit 8 and leaves the others
             // set, while the -1 restored below sets them all.
             s.box->node().layer = 8;
             s.camera->cullingMask = ~(1 << 8);
         }},
        {"beyond the layer's cull distance",
         [](Scene& s) {
             // The box is 5 units away, past the limit of 4 set for its layer. A distance of 0, as
             // the loop restores, sets no limit, or the box would not show before each change.
             s.box->node().layer = 9;
             s.camera->layerCullDistances[9] = 4.0f;
         }},
        {"beyond the far plane", [](Scene& s) { s.camera->farClipPlane = 4.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so every setting that any of them changes is put back first.
        // A new case that touches another setting needs its reset here too, or it would spoil the
        // cases after it.
        scene.box->node().SetActive(true);
        scene.box->SetEnabled(true);
        scene.box->node().layer = 0;
        scene.camera->cullingMask = -1;
        scene.camera->layerCullDistances.fill(0.0f);
        scene.camera->farClipPlane = 1000.0f;
        session->Frame();
        ASSERT_GT(At(centre).r, 150) << "visible before the change";
        c.apply(scene);
        session->Frame();
        // Between the clear colour's red of 51 and the more than 150 of the lit box.
        EXPECT_LT(At(centre).r, 80);
    }
}

TEST_F(ScreenshotTest, ButtonLooksPressedWhileHeldAndClicksOnRelease) {
    const Rect r = scene.buttonRect->screenRect();
    const glm::vec2 centre = r.center();
    // SDL's y runs down from the top, so the button's centre at y 50 is sent as 360 - 1 - 50 =
    // 309.
    const int sdlX = static_cast<int>(centre.x), sdlY = kH - 1 - static_cast<int>(centre.y);

    session->Frame();
    const Color32 normal = At(centre);
    EXPECT_GE(normal.r, 250);

    test::PushMouse(*session, SDL_MOUSEMOTION, sdlX, sdlY);
    test::PushMouse(*session, SDL_MOUSEBUTTONDOWN, sdlX, sdlY);
    session->Frame();
    const Color32 pressed = At(centre);
    EXPECT_NEAR(pressed.r, 199, 3) << "pressed tint";
    // The press alone must not count; the click comes with the release over the button.
    EXPECT_EQ(scene.clicks, 0);

    test::PushMouse(*session, SDL_MOUSEBUTTONUP, sdlX, sdlY);
    session->Frame();
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_GE(At(centre).r, 250) << "back to normal once released";

    // Dragged off before release: no click, and it stops looking pressed.
    test::PushMouse(*session, SDL_MOUSEBUTTONDOWN, sdlX, sdlY);
    session->Frame();
    // SDL's (10, 10) is near the upper left corner, far from the button. The release there must
    // leave the count at the 1 from the first click.
    test::PushMouse(*session, SDL_MOUSEMOTION, 10, 10);
    session->Frame();
    EXPECT_GE(At(centre).r, 250);
    test::PushMouse(*session, SDL_MOUSEBUTTONUP, 10, 10);
    session->Frame();
    EXPECT_EQ(scene.clicks, 1);

    // Disabled: greyed and half transparent over the clear colour, and deaf.
    scene.button->interactable = false;
    session->Frame();
    const Color32 disabled = At(centre);
    // Half of the grey 199 and half of the clear colour's red 51 make 125.
    EXPECT_NEAR(disabled.r, (199 + 51) / 2, 4);
    test::PushMouse(*session, SDL_MOUSEBUTTONDOWN, sdlX, sdlY);
    session->Frame();
    // Compared with the disabled look read just before, so a press that changed the tint would
    // show.
    EXPECT_NEAR(At(centre).r, disabled.r, 1);
    test::PushMouse(*session, SDL_MOUSEBUTTONUP, sdlX, sdlY);
    session->Frame();
    EXPECT_EQ(scene.clicks, 1);
}

TEST_F(ScreenshotTest, AUiImageNamedInDataShowsItsPictureFile) {
    // The padlock of assets/ui/: white, a dark keyhole, transparent corners.
    Node* n = engine.CreateNode("Lock", scene.textRect->node().parent());
    // With anchors and pivot at the lower left, the picture covers x 20 to 84 and y 150 to 214.
    // The points below are given from its left and top edges: the keyhole, 32 across and 41 down,
    // is read at (52, 173).
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = {20.0f, 150.0f};
    rt->sizeDelta = {64.0f, 64.0f};
    n->AddComponent<Image>()->sprite = Sprite::FromAsset({"ui/lock.png"});
    session->Frame();
    const Color32 keyhole = At({20 + 32, 150 + 64 - 41});
    const Color32 body = At({20 + 14, 150 + 64 - 54});
    const Color32 corner = At({20 + 2, 150 + 62});
    EXPECT_LT(keyhole.r, 90);
    EXPECT_GT(body.r, 230);
    EXPECT_NEAR(corner.r, 51, 3) << "the clear colour shows through";
    EXPECT_NEAR(corner.b, 128, 3);
}

TEST_F(ScreenshotTest, ScreenshotFileIsAPng) {
    session->Frame();
    // The process id keeps test runs going on at the same time from writing to one another's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("zd_desktop_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(session->SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

TEST_F(ScreenshotTest, PlayingParticlesShowAsBillboardsAndClearRemovesThem) {
    // The box stands where the emitter is put, and its red would mix with what the particles draw.
    scene.box->node().SetActive(false);
    Node* n = engine.CreateNode("Sparks");
    n->SetPosition({0.0f, 0.0f, 5.0f});
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->startSpeed = 0.0f;  // they stay where they are born, in front of the camera
    ps->startSize = 1.0f;
    ps->startColor = Color::green;
    ps->rateOverTime = 30.0f;
    for (int i = 0; i < 10; ++i) session->Frame();
    ASSERT_GT(ps->particleCount(), 0);
    const Color32 c = At({kW / 2, kH / 2});
    EXPECT_GT(c.g, 120) << "green billboards at the emitter";
    EXPECT_LT(c.r, 60);

    // Long after the first ones died, the stream goes on.
    ps->startLifetime = 0.5f;
    for (int i = 0; i < 120; ++i) session->Frame();
    EXPECT_GT(At({kW / 2, kH / 2}).g, 120) << "new particles replace those that died";

    // Clear takes away the particles that are alive, and Stop keeps the next frame from adding new
    // ones at 30 a second; the check needs both.
    ps->Clear();
    ps->Stop();
    session->Frame();
    // The clear colour's green is 77, under this limit, while the particles gave more than 120.
    EXPECT_LT(At({kW / 2, kH / 2}).g, 90) << "cleared: only the clear colour";
}

}  // namespace
}  // namespace zd
