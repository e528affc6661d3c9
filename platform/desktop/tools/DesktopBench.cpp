// Frames per second of the desktop front end on a busy scene: 200 turning
// boxes over a ground plane, particles, a 3D text, a full UI (panel, texts,
// buttons, a slider, a filled gauge) and an immediate-mode GUI box, at
// 1280x720. Runs on whatever video driver SDL picks (x11 under Xvfb), or
// offscreen with --offscreen; writes a screenshot of the last frame on request.
//
//   zd_desktop_bench [--offscreen] [--frames N] [--screenshot FILE] [--window]

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/desktop/DesktopRenderer.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/GuiRenderer.h"
#include "platform/presentation/gui/Gui.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "platform/presentation/render/TextMesh.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Slider.h"
#include "platform/presentation/ui/Text.h"

namespace zd {
namespace {

// Scaling by deltaTime keeps the turn at `speed` degrees per second of engine time, however many
// frames that second holds.
class Spinner : public Behaviour {
    ZD_COMPONENT(Spinner)
  public:
    float speed = 45.0f;  // degrees per second
    void Update() override { node().Rotate({0.0f, speed * time().deltaTime, 0.0f}); }
};
ZD_DEFINE_COMPONENT(Spinner)

class ScoreTicker : public Behaviour {
    ZD_COMPONENT(ScoreTicker)
  public:
    // Update dereferences both pointers without a test, so they must be set before the first frame
    // runs; BuildScene does this right after adding the component.
    Text* text = nullptr;
    Image* gauge = nullptr;
    void Update() override {
        // The score changes every frame, so the label is never the same twice running and the
        // measured time includes the cost of changing text.
        score += 7;
        label = "Score " + std::to_string(score);  // a game would do the same
        text->text = label;
        // Maps the sine's -1 to 1 onto the 0 to 1 range of a fill: at time 0 the gauge is half
        // full.
        gauge->SetFillAmount(0.5f + 0.5f * std::sin(time().time));
    }
    int score = 0;
    std::string label;
};
ZD_DEFINE_COMPONENT(ScoreTicker)

class GuiPanel : public Behaviour {
    ZD_COMPONENT(GuiPanel)
  public:
    // Declares the whole box anew on each call, as immediate mode requires. Begin and End calls
    // must pair up and nest, the vertical group inside the area. The results of the Button calls
    // are ignored, so these two only cost drawing and layout.
    void OnImmediateGui() override {
        Gui& gui = engine().Get<Gui>();
        gui.BeginArea({20, 140, 260, 200});
        gui.BeginVertical(gui.skin.box);
        gui.Label("Immediate-mode GUI");
        gui.Button("Leaderboard");
        gui.Button("Invite friends");
        gui.EndVertical();
        gui.EndArea();
    }
};
ZD_DEFINE_COMPONENT(GuiPanel)

RectTransform* AddRect(Engine& e, Node* parent, const char* name, glm::vec2 anchor, glm::vec2 pos,
                       glm::vec2 size) {
    Node* n = e.CreateNode(name, parent);
    auto* rt = n->AddComponent<RectTransform>();
    // Both anchors start at one point, with the pivot on it too. Callers that want a stretched
    // rect or another pivot overwrite these fields afterwards, as the top bar, the slider's fill
    // and the needle do.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Text* AddText(Engine& e, Node* parent, const char* text, int size, Color color, TextAnchor align) {
    auto* rt = AddRect(e, parent, "Text", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Replaces AddRect's point anchor with the parent's full extent and no extra size, so the
    // text's alignment works within the parent's rect. A caller can still inset it by setting
    // sizeDelta on the same node.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* t = rt->node().AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return t;
}

void BuildScene(Engine& e) {
    Node* cam = e.CreateNode("Main Camera");
    cam->tag = "MainCamera";
    cam->SetPosition({0.0f, 9.0f, -16.0f});
    cam->SetEulerAngles({22.0f, 0.0f, 0.0f});
    auto* camera = cam->AddComponent<Camera>();
    // With the default 200 boxes the last row is at z = 19 * 4 = 76, which is 92 units in front of
    // the camera along z and so inside this plane.
    camera->farClipPlane = 120.0f;

    Node* ground = e.CreateNode("Ground");
    ground->SetLocalScale({6.0f, 1.0f, 12.0f});
    ground->SetPosition({0.0f, -0.5f, 40.0f});
    ground->AddComponent<MeshRenderer>()->mesh = PrimitiveType::Plane;
    ground->GetComponent<MeshRenderer>()->material().color = {0.35f, 0.55f, 0.3f, 1.0f};

    const PrimitiveType shapes[4] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                     PrimitiveType::Capsule};
    const char* boxesEnv = std::getenv("ZD_BENCH_BOXES");  // for finding where the time goes
    // atoi gives 0 for text that is not a number, so such a value, like 0 or a negative count,
    // builds a scene without boxes.
    const int boxes = boxesEnv ? std::atoi(boxesEnv) : 200;
    for (int i = 0; i < boxes; ++i) {
        Node* n = e.CreateNode("Box");
        // Ten boxes to a row, centred on x = 0 with columns from -11.7 to 11.7. Box 37 is row 3,
        // column 7, so it stands at x = 2 * 2.6 + 1.3 = 6.5 and z = 12.
        const int row = i / 10, col = i % 10;
        n->SetPosition({static_cast<float>(col - 5) * 2.6f + 1.3f, 0.5f + (i % 3 == 0 ? 0.5f : 0.0f),
                        static_cast<float>(row) * 4.0f});
        auto* m = n->AddComponent<MeshRenderer>();
        // Each 17th box takes the next shape in the table, the rest are cubes: 0 is a cube, 17 a
        // sphere, 34 a cylinder, 51 a capsule, and 68 starts again with a cube.
        m->mesh = i % 17 == 0 ? shapes[(i / 17) % 4] : PrimitiveType::Cube;
        // Runs from 0 to just under 1 over 200 boxes, one full turn of the sines below. Their
        // phases lie about a third of a turn apart, which spreads the hues, and each channel stays
        // between 0.1 and 1.
        const float h = static_cast<float>(i) / 200.0f;
        m->material().color = {0.55f + 0.45f * std::sin(6.28f * h),
                               0.55f + 0.45f * std::sin(6.28f * h + 2.1f),
                               0.55f + 0.45f * std::sin(6.28f * h + 4.2f), 1.0f};
        // Seven speeds from 20 to 110 degrees per second in steps of 15, so neighbouring boxes do
        // not turn in step.
        n->AddComponent<Spinner>()->speed = 20.0f + static_cast<float>(i % 7) * 15.0f;
    }
    Node* sparks = e.CreateNode("Sparks");
    sparks->SetPosition({0.0f, 0.5f, -2.0f});
    sparks->SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // At 60 particles a second, each living 1.5 seconds, the system levels off at about 90 live
    // particles.
    ps->rateOverTime = 60.0f;
    ps->startLifetime = 1.5f;
    ps->startSpeed = 4.0f;
    ps->startSize = 0.4f;
    ps->startColor = {1.0f, 0.8f, 0.2f, 1.0f};
    Node* sign = e.CreateNode("Sign");
    sign->SetPosition({0.0f, 4.0f, 30.0f});
    auto* tm = sign->AddComponent<TextMesh>();
    tm->text = "ZENDRIFT";
    tm->characterSize = 2.0f;
    tm->anchor = TextAnchor::MiddleCenter;
    tm->color = {1.0f, 0.95f, 0.3f, 1.0f};

    Node* canvasNode = e.CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>();
    auto* top = AddRect(e, canvasNode, "TopBar", {0.5f, 1.0f}, {0, 0}, {0, 90});
    // Widens the point anchor to the canvas's whole top edge; the size passed above then adds no
    // width, only the height of 90.
    top->anchorMin = {0, 1};
    top->anchorMax = {1, 1};
    top->node().AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.45f};
    Text* score = AddText(e, &top->node(), "Score 0", 40, Color::white, TextAnchor::MiddleLeft);
    // A negative width pulls the stretched text in from the ends of the bar; the text on the right
    // gets the same inset.
    score->node().GetComponent<RectTransform>()->sizeDelta = {-40, 0};
    AddText(e, &top->node(), "Next friend: Anna 1,240", 26, {1.0f, 0.9f, 0.5f, 1.0f}, TextAnchor::MiddleRight)
        ->node()
        .GetComponent<RectTransform>()
        ->sizeDelta = {-40, 0};

    auto* panel = AddRect(e, canvasNode, "Panel", {1.0f, 0.5f}, {-20, 0}, {300, 380});
    panel->node().AddComponent<Image>()->color = {1.0f, 1.0f, 1.0f, 0.85f};
    const char* labels[4] = {"Restart", "Menu", "Share", "Leaderboard"};
    for (int i = 0; i < 4; ++i) {
        // Buttons are 56 high and 70 apart, which leaves gaps of 14. Their tops lie 20, 90, 160
        // and 230 below the panel's top, so the last ends at 286 of 380 and leaves room for the
        // slider at the bottom.
        auto* b = AddRect(e, &panel->node(), "Button", {0.5f, 1.0f},
                          {0.0f, -20.0f - 70.0f * static_cast<float>(i)}, {240, 56});
        b->node().AddComponent<Image>()->color = {0.25f, 0.55f, 0.9f, 1.0f};
        b->node().AddComponent<Button>();
        AddText(e, &b->node(), labels[i], 24, Color::white, TextAnchor::MiddleCenter);
    }
    auto* slider = AddRect(e, &panel->node(), "Slider", {0.5f, 0.0f}, {0, 30}, {240, 24});
    slider->node().AddComponent<Image>()->color = {0.6f, 0.6f, 0.6f, 1.0f};
    auto* fill = AddRect(e, &slider->node(), "Fill", {0.0f, 0.5f}, {0, 0}, {0, 0});
    // Both anchors sit at the left edge, so the fill starts with no width and depends on the
    // slider to give it one.
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {0.0f, 1.0f};
    fill->node().AddComponent<Image>()->color = {0.2f, 0.8f, 0.3f, 1.0f};
    auto* sl = slider->node().AddComponent<Slider>();
    // The fill is attached before the value is set, so the slider already knows its fill rect when
    // SetValue runs.
    sl->fillRect = fill;
    sl->SetValue(0.7f);

    auto* gaugeRect = AddRect(e, canvasNode, "Gauge", {0.0f, 0.0f}, {30, 30}, {160, 160});
    auto* gauge = gaugeRect->node().AddComponent<Image>();
    gauge->type = ImageType::Filled;
    gauge->color = {0.95f, 0.35f, 0.2f, 0.9f};
    auto* needle = AddRect(e, canvasNode, "Needle", {0.0f, 0.0f}, {105, 105}, {8, 70});
    // Moves the pivot to the middle of the bottom edge, so the rotation below swings the needle
    // about its foot.
    needle->pivot = {0.5f, 0.0f};
    needle->node().AddComponent<Image>()->color = Color::white;
    needle->node().SetLocalEulerAngles({0.0f, 0.0f, -40.0f});

    auto* ticker = canvasNode->AddComponent<ScoreTicker>();
    ticker->text = score;
    ticker->gauge = gauge;
    canvasNode->AddComponent<GuiPanel>();
}

}  // namespace
}  // namespace zd

int main(int argc, char** argv) {
    int frames = 600;
    bool offscreen = false;
    bool window = false;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        // An option that takes a value matches only when another argument follows, so a trailing
        // --frames ends in the usage text and exit code 2, as an unknown option does.
        if (!std::strcmp(argv[i], "--offscreen"))
            offscreen = true;
        else if (!std::strcmp(argv[i], "--window"))
            window = true;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            screenshot = argv[++i];
        else {
            std::cerr
                << "usage: zd_desktop_bench [--offscreen] [--frames N] [--screenshot FILE] [--window]\n";
            return 2;
        }
    }
    zd::Engine engine;
    zd::BuildScene(engine);
    zd::DesktopOptions o;
    o.offscreen = offscreen;
    // Without --window there is no vsync, no frame cap and no real-time pacing, so the loop runs
    // as fast as frames can be made. With it, the rate is held to 60 and the result no longer
    // shows the speed limit.
    o.vsync = window;
    o.maxFramesPerSecond = window ? 60 : 0;
    o.realTime = window;
    o.audio = false;
    zd::DesktopSession session(engine, o);
    if (!session.ok()) {
        std::cerr << session.error() << "\n";
        return 1;
    }
    std::cout << "video driver: " << SDL_GetCurrentVideoDriver() << ", " << session.screenSize().x << "x"
              << session.screenSize().y << "\n";
    // These frames run before the clock starts, so first-use costs stay out of the result.
    for (int i = 0; i < 30; ++i) {  // warm up: glyphs, buffers
        session.Frame();
        session.Present();
    }
    const auto start = std::chrono::steady_clock::now();
    int n = 0;
    // A quit request ends the run early; n then holds the frames really done, so the rate below is
    // still frames over elapsed time.
    for (; n < frames && !session.quitRequested(); ++n) {
        session.Frame();
        // Taken after the last frame is drawn and before it is presented. A run cut short by a
        // quit request never gets here with n + 1 == frames, so it saves no picture.
        if (n + 1 == frames && !screenshot.empty()) session.SaveScreenshot(screenshot);
        session.Present();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto& stats = session.renderer().scene().stats();
    std::cout << n << " frames in " << seconds << " s: " << (n / seconds) << " frames per second ("
              << stats.meshesDrawn << " meshes, " << stats.particlesDrawn << " particles, "
              << session.renderer().ui().elementsDrawn() << " UI elements, "
              << session.renderer().gui().commandsDrawn() << " GUI commands, "
              << session.renderer().batch().drawCalls() << " batched draws)\n";
    return 0;
}
