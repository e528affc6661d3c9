// Mesh assets as the front end draws them: each material's colour on its
// own triangles, blended surfaces over what is behind them, the scene's sun
// and sky light, the sky behind them; and offscreen frames that keep the
// memory flat.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "desktop/DesktopFixture.h"
#include "platform/desktop/DesktopRenderer.h"
#include "platform/desktop/Gl.h"
#include "platform/presentation/render/Atmosphere.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/Light.h"
#include "platform/presentation/render/MeshAsset.h"
#include "platform/presentation/render/MeshAssetLibrary.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/render/TextMesh.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Text.h"

namespace zd {
namespace {

constexpr int kW = 320, kH = 180;

// A 2 x 2 square facing the camera (-z): its left half red, its right half
// blue, and a see-through black square in front of the right half's top.
// `offset` moves every vertex along z, away from the node's own position.
std::shared_ptr<MeshAsset> Panel(const char* name = "panel", float offset = 0.0f) {
    auto m = std::make_shared<MeshAsset>();
    m->name = name;
    const glm::vec3 n{0.0f, 0.0f, -1.0f};
    auto quad = [&](float x0, float x1, float y0, float y1, float z) {
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (glm::vec2 p : {glm::vec2(x0, y0), glm::vec2(x0, y1), glm::vec2(x1, y1), glm::vec2(x1, y0)})
            m->vertices.push_back({{p.x, p.y, z + offset}, n, Color::white});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + k);
    };
    quad(-1, 0, -1, 1, 0);
    quad(0, 1, -1, 1, 0);
    quad(0, 1, 0, 1, -0.1f);
    m->materials = {{"red", Color::red, {}, false},
                    {"blue", Color::blue, {}, false},
                    {"smoke", {0, 0, 0, 0.5f}, {}, true}};
    m->surfaces = {{0, 6, 0}, {6, 6, 1}, {12, 6, 2}};
    m->boundsMin = {-1, -1, offset - 0.1f};
    m->boundsMax = {1, 1, offset};
    return m;
}

class MeshAssetDraw : public ::testing::Test {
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
        Node* cam = engine.CreateNode("Camera");
        cam->SetPosition({0.0f, 0.0f, -3.0f});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::white;
        camera->fieldOfView = 60.0f;
        engine.Get<MeshAssetLibrary>().Add(Panel());
        Node* panel = engine.CreateNode("Panel");
        renderer = panel->AddComponent<MeshRenderer>();
        renderer->meshAsset.name = "panel";
        Node* sun = engine.CreateNode("Sun");
        sun->SetEulerAngles({0.0f, 0.0f, 0.0f});  // shining along +z, straight at the panel's face
        light = sun->AddComponent<Light>();
        light->color = Color::white;
        light->intensity = 0.6f;
        air = sun->AddComponent<Atmosphere>();
        air->ambientColor = {0.4f, 0.4f, 0.4f, 1.0f};
    }
    // The pixel at a point of the panel's plane (x, y in its units).
    Color32 At(float x, float y) {
        const float half = std::tan(30.0f * 0.0174533f) * 3.0f;  // half the view's height at the panel
        return session->Pixel(static_cast<int>(kW / 2 + x / half * kH / 2),
                              static_cast<int>(kH / 2 + y / half * kH / 2));
    }

    Engine engine{test::EngineBuilder().Options()};
    std::unique_ptr<DesktopSession> session;
    Camera* camera = nullptr;
    MeshRenderer* renderer = nullptr;
    Light* light = nullptr;
    Atmosphere* air = nullptr;
};

TEST_F(MeshAssetDraw, EachMaterialColoursItsTrianglesLitBySunAndSkyAndBlendedSurfacesShowWhatIsBehind) {
    session->Frame();
    const Color32 left = At(-0.5f, -0.5f), right = At(0.5f, -0.5f), smoked = At(0.5f, 0.5f);
    // Facing the sun: full sun (0.6) and the sky light (0.4 x 0.75 on an upright face).
    EXPECT_NEAR(left.r, 255 * 0.9, 6);
    EXPECT_LT(left.b, 10);
    EXPECT_NEAR(right.b, 255 * 0.9, 6);
    EXPECT_LT(right.r, 10);
    EXPECT_NEAR(smoked.b, 255 * 0.45, 8) << "half-see-through black over the blue";
    EXPECT_EQ(session->renderer().scene().stats().meshDraws, 2)
        << "one draw for the opaque surfaces, one blended";

    // The sun from behind: half-Lambert leaves no sun on the face, only the sky.
    light->node().SetEulerAngles({0.0f, 180.0f, 0.0f});
    session->Frame();
    EXPECT_NEAR(At(-0.5f, -0.5f).r, 255 * 0.3, 6);
    // The tint multiplies every material; a mesh that was never loaded draws nothing.
    light->node().SetEulerAngles({0.0f, 0.0f, 0.0f});
    renderer->material().color = {0.5f, 0.5f, 0.5f, 1.0f};
    session->Frame();
    EXPECT_NEAR(At(-0.5f, -0.5f).r, 255 * 0.45, 6);
    renderer->meshAsset.name = "models/never-loaded.gltf";
    session->Frame();
    EXPECT_EQ(At(-0.5f, -0.5f), (Color32{255, 255, 255, 255}));
}

TEST_F(MeshAssetDraw, FogFadesFarMeshesAndTextIntoTheHorizonColour) {
    camera->clearFlags = CameraClearFlags::Skybox;
    air->horizonColor = {1.0f, 0.0f, 1.0f, 1.0f};
    air->fogStart = 1.0f;
    air->fogEnd = 2.0f;  // the panel, 3 away, is in the fog
    session->Frame();
    const Color32 fogged = At(-0.5f, -0.5f);
    EXPECT_GT(fogged.r, 245);
    EXPECT_LT(fogged.g, 10);
    EXPECT_GT(fogged.b, 245);

    // Black 3D text before the panel's top: dark strokes without fog, none in it.
    Node* label = engine.CreateNode("Label");
    label->SetPosition({0.0f, 0.5f, -0.2f});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "MMM";
    text->characterSize = 0.6f;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = Color::black;
    const auto darkPixels = [&] {
        std::vector<Color32> pixels;
        session->ReadPixels(pixels);
        int dark = 0;
        for (const Color32& c : pixels) dark += c.r < 128 && c.b < 128;
        return dark;
    };
    air->fogEnd = 0.0f;
    session->Frame();
    EXPECT_GT(darkPixels(), 50) << "the text's strokes with no fog";
    air->fogEnd = 2.0f;
    session->Frame();
    EXPECT_EQ(darkPixels(), 0) << "the text is in the fog as the panel is";
}

// Meshes that cannot reach the screen are not handed to the driver, judged
// by their vertices' bounds (not the node's position), and the sky drawn
// after them never covers them.
TEST_F(MeshAssetDraw, MeshesOutOfViewOrHiddenInFogAreLeftOutAndTheSkyStaysBehindTheRest) {
    engine.Get<MeshAssetLibrary>().Add(Panel("panel ahead of its node", 13.0f));
    camera->clearFlags = CameraClearFlags::Skybox;
    struct Case {
        const char* what;
        const char* mesh;
        glm::vec3 panelAt;
        glm::vec3 cameraAt;
        float fogEnd;
        bool drawn;
    } cases[] = {
        {"in front", "panel", {0, 0, 0}, {0, 0, -3}, 200, true},
        {"behind the camera", "panel", {0, 0, -6}, {0, 0, -3}, 200, false},
        {"node behind, vertices in front", "panel ahead of its node", {0, 0, -10}, {0, 0, -3}, 200, true},
        {"past the fog's end, below the horizon", "panel", {0, 0, 0}, {0, 1.6f, -3}, 1, false},
        {"past the fog's end, across the horizon (the sky is graded)",
         "panel",
         {0, 0, 0},
         {0, 0, -3},
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->meshAsset.name = c.mesh;
        renderer->node().SetPosition(c.panelAt);
        camera->node().SetPosition(c.cameraAt);
        air->fogStart = c.fogEnd / 2.0f;
        air->fogEnd = c.fogEnd;
        session->Frame();
        const SceneStats& stats = session->renderer().scene().stats();
        EXPECT_EQ(stats.meshesDrawn > 0, c.drawn);
        EXPECT_EQ(stats.meshesCulled, c.drawn ? 0 : 1);
        if (c.drawn && c.fogEnd > 3.0f) {
            const Color32 left = At(-0.5f, -0.5f);
            EXPECT_GT(left.r, 200) << "the panel's red, not the sky";
            EXPECT_LT(left.b, 10);
        }
        if (!c.drawn && c.cameraAt.y > 0.0f) {
            EXPECT_EQ(session->Pixel(kW / 2, kH / 2 - 20), session->Pixel(kW / 2, 1))
                << "the sky below the horizon, as the fogged panel would show";
        }
    }
}

// The sky's colour for each pixel's own view direction, however the camera
// is turned: graded from the horizon's colour up to the top's above the
// horizon, the horizon's below it.
TEST_F(MeshAssetDraw, TheSkyIsGradedAboveTheHorizonAndTheHorizonsColourBelowIt) {
    renderer->SetEnabled(false);
    camera->clearFlags = CameraClearFlags::Skybox;
    air->skyColor = {0.0f, 0.2f, 1.0f, 1.0f};
    air->horizonColor = {1.0f, 0.8f, 0.0f, 1.0f};
    const glm::vec3 turns[] = {{0, 0, 0}, {-50, 0, 0}, {-20, 40, 30}, {-90, 0, 0}, {35, 0, 0}};
    const float tanHalf = std::tan(30.0f * 0.0174533f), aspect = static_cast<float>(kW) / kH;
    for (const glm::vec3& turn : turns) {
        SCOPED_TRACE(testing::Message() << "camera turned " << turn.x << ", " << turn.y << ", " << turn.z);
        camera->node().SetEulerAngles(turn);
        session->Frame();
        std::vector<Color32> pixels;
        session->ReadPixels(pixels);
        for (int py = 5; py < kH; py += 17)
            for (int px = 7; px < kW; px += 29) {
                const glm::vec2 ndc{(px + 0.5f) / kW * 2.0f - 1.0f, (py + 0.5f) / kH * 2.0f - 1.0f};
                const glm::vec3 ray = glm::normalize(camera->node().rotation() *
                                                     glm::vec3(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1));
                const float below = 1.0f - std::clamp(ray.y, 0.0f, 1.0f), t = below * below * below;
                const Color32 got = pixels[static_cast<std::size_t>(py * kW + px)];
                const glm::vec3 want =
                    glm::mix(glm::vec3(0.0f, 0.2f, 1.0f), glm::vec3(1.0f, 0.8f, 0.0f), t) * 255.0f;
                ASSERT_NEAR(got.r, want.x, 3) << "pixel " << px << ", " << py << " looking up " << ray.y;
                ASSERT_NEAR(got.g, want.y, 3) << "pixel " << px << ", " << py << " looking up " << ray.y;
                ASSERT_NEAR(got.b, want.z, 3) << "pixel " << px << ", " << py << " looking up " << ray.y;
            }
    }
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Offscreen frames shown one after another, as `--screenshot` runs them:
// showing a frame hands its drawing to the driver (an offscreen surface's
// swap does not do it by itself, and the driver then keeps every frame's
// buffers), and nothing handed to the driver each frame (batched quads, mesh
// instances) piles up. Each frame is waited for before the next begins: a
// driver left to run behind keeps a few frames' work, more or fewer as the
// machine's load lets it catch up, tens of megabytes that would hide the
// figure the test is about. Waiting flushes as well, so the flushes the
// session makes itself are counted (GL calls go through libepoxy's function
// pointers, which the test wraps). The software driver draws on one worker
// thread, as a pool of them each keeps an allocator of its own, of a size
// that depends on how the work fell on it.
class OffscreenMemory : public MeshAssetDraw {
  protected:
    void SetUp() override {
        setenv("LP_NUM_THREADS", "1", 1);
        MeshAssetDraw::SetUp();
        // Called once first, so that the pointers hold the driver's own
        // functions rather than libepoxy's stubs that look them up.
        glFlush();
        glFinish();
        realFlush = epoxy_glFlush;
        realFinish = epoxy_glFinish;
        epoxy_glFlush = [] {
            ++handedOver;
            realFlush();
        };
        epoxy_glFinish = [] {
            ++handedOver;
            realFinish();
        };
    }
    void TearDown() override {
        epoxy_glFlush = realFlush;
        epoxy_glFinish = realFinish;
    }
    static inline PFNGLFLUSHPROC realFlush = nullptr;
    static inline PFNGLFINISHPROC realFinish = nullptr;
    static inline int handedOver = 0;  // flushes and finishes since last reset
};

TEST_F(OffscreenMemory, TwoThousandOffscreenFramesKeepTheMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory resident in its quarantine";
#endif
    // Forty lines of text and thirty boxes, some see-through: the batch
    // carries about 80 KB a frame.
    Node* canvas = engine.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        Node* label = engine.CreateNode("Label", canvas);
        auto* rect = label->AddComponent<RectTransform>();
        rect->anchoredPosition = {static_cast<float>(i % 2) * 150.0f - 75.0f,
                                  8.0f * static_cast<float>(i / 2) - 80.0f};
        rect->sizeDelta = {150.0f, 12.0f};
        auto* text = label->AddComponent<Text>();
        text->text = "Score " + std::to_string(1000 + i);
        text->fontSize = 10;
    }
    for (int i = 0; i < 30; ++i) {
        Node* box = engine.CreateNode("Box");
        box->SetPosition({static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2.0f, 4.0f});
        box->AddComponent<MeshRenderer>()->material().color = {0.2f, 0.6f, 0.3f, i % 3 == 0 ? 0.5f : 1.0f};
    }
    // Every hundredth frame's reading from the 200th on: the last and the
    // highest both within 20 MB of the first.
    std::string readings;
    long at200 = 0, highest = 0, now = 0;
    for (int frame = 1; frame <= 2000; ++frame) {
        session->Frame();
        handedOver = 0;
        session->Present();
        ASSERT_GT(handedOver, 0) << "frame " << frame
                                 << " was shown without its drawing handed to the driver";
        GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        constexpr GLuint64 kTenSeconds = 10'000'000'000ull;
        const GLenum waited = glClientWaitSync(drawn, GL_SYNC_FLUSH_COMMANDS_BIT, kTenSeconds);
        glDeleteSync(drawn);
        ASSERT_TRUE(waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED)
            << "frame " << frame << " was not drawn in ten seconds";
        if (frame < 200 || frame % 100 != 0) continue;
        now = ResidentKilobytes();
        if (frame == 200) at200 = now;
        highest = std::max(highest, now);
        readings += " " + std::to_string(now / 1024);
    }
    ASSERT_GT(at200, 0) << "no resident memory figure in /proc/self/status";
    EXPECT_LT(now - at200, 20 * 1024) << "resident MB every 100 frames from frame 200:" << readings;
    EXPECT_LT(highest - at200, 20 * 1024) << "resident MB every 100 frames from frame 200:" << readings;
}

}  // namespace
}  // namespace zd
