// SDL's events as the game reads them: touches with their phases and
// movement, the pointer picking colliders, keys as tilt and pedal, and the
// window's focus and minimising as application notifications.

#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "platform/desktop/InputMapper.h"
#include "platform/physics/Collider.h"
#include "platform/presentation/render/Camera.h"

namespace zd {
namespace {

// Feeds SDL events in and checks what the engine's Input and the components' callbacks report. The
// fixture's tests push events onto SDL's queue, and nothing changes until the session's Frame()
// takes them in, so the pattern is push, Frame, then look. The KeyTilt tests have no window: they
// call an InputMapper directly and step the engine themselves, which lets them choose how many
// seconds pass. The sizes here are the window's, and the touch positions expected below are worked
// out from them.
constexpr int kW = 640, kH = 360;

// Turns callbacks into words in a shared list, so a test can compare which ones came and in what
// order. A pointer release is logged as "click".
class Recorder : public Behaviour {
    ZD_COMPONENT(Recorder)
  public:
    // Borrowed from the fixture. The callbacks write through it unchecked, so it has to be set
    // before the first frame runs.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown() override { log->push_back("down"); }
    void OnPointerRelease() override { log->push_back("click"); }
    void OnAppPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnAppFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
};
ZD_DEFINE_COMPONENT(Recorder)

class InputMappingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before the session is made, because SDL reads these variables when it starts
        // its video and audio.
        test::UseHeadlessDrivers();
        DesktopOptions o;
        o.width = kW;
        o.height = kH;
        o.audio = false;
        o.realTime = false;
        o.maxFramesPerSecond = 0;
        session = std::make_unique<DesktopSession>(engine, o);
        // A fatal failure in SetUp makes gtest skip the test's body, so the tests can use the
        // session without checking it.
        ASSERT_TRUE(session->ok()) << session->error();
        Node* cam = engine.CreateNode("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        Node* target = engine.CreateNode("Target");
        // Straight ahead of the camera, which keeps its default pose: the middle of the window is
        // over the target and the corners are not.
        target->SetPosition({0.0f, 0.0f, 5.0f});
        target->AddComponent<BoxCollider>();
        target->AddComponent<Recorder>()->log = &log;
        session->Frame();
    }

    // Declared before the session, which is built on it; members are destroyed in reverse, so the
    // session goes first.
    Engine engine{test::EngineBuilder().Options()};
    std::unique_ptr<DesktopSession> session;
    std::vector<std::string> log;
};

struct TouchExpect {
    // The engine's slot number, not SDL's finger id: fingers 77 and 78 read as 0 and 1.
    int fingerId;
    TouchPhase phase;
    glm::vec2 position;  // pixels from the bottom left
    glm::vec2 delta;
};

// One frame's worth of events and what must be read after it. The touches are listed in the order
// GetTouch returns them.
struct Step {
    const char* what;
    void (*push)(DesktopSession&);
    std::vector<TouchExpect> touches;
    // Expected GetMouseButton(0). Fingers count too, but through slot 0: it reads false once the
    // first finger lifts, though the second is still down.
    bool mouseHeld;
};

// The window is 640x360: an SDL y of 60 from the top is the centre of pixel
// row 299 from the bottom; fingers come normalised.
TEST_F(InputMappingTest, EventsBecomeTouchesWithPhasesAndMovement) {
    // The steps share one session and build on each other, so their order matters. Mouse positions
    // gain half a pixel and flip: y 60 becomes 360 - 60 - 0.5 = 299.5, and dragging up to 40 gives
    // a delta of +20. Fingers scale without the half: 0.25 * 640 = 160, and 0.25 from the top is
    // 0.75 * 360 = 270.
    const Step steps[] = {
        {"mouse down",
         [](DesktopSession& s) { test::PushMouse(s, SDL_MOUSEBUTTONDOWN, 100, 60); },
         {{0, TouchPhase::Began, {100.5f, 299.5f}, {0, 0}}},
         true},
        {"mouse drag",
         [](DesktopSession& s) { test::PushMouse(s, SDL_MOUSEMOTION, 130, 40); },
         {{0, TouchPhase::Moved, {130.5f, 319.5f}, {30, 20}}},
         true},
        {"held still", [](DesktopSession&) {}, {{0, TouchPhase::Stationary, {130.5f, 319.5f}, {0, 0}}}, true},
        {"mouse up",
         [](DesktopSession& s) { test::PushMouse(s, SDL_MOUSEBUTTONUP, 130, 40); },
         {{0, TouchPhase::Ended, {130.5f, 319.5f}, {0, 0}}},
         false},
        {"nothing", [](DesktopSession&) {}, {}, false},
        {"click within one frame: down first",
         [](DesktopSession& s) {
             // Both events arrive before one frame, yet the touch must still show a Began. The
             // release is held over to the next step, which pushes nothing and reads Ended.
             test::PushMouse(s, SDL_MOUSEBUTTONDOWN, 10, 10);
             test::PushMouse(s, SDL_MOUSEBUTTONUP, 10, 10);
         },
         {{0, TouchPhase::Began, {10.5f, 349.5f}, {0, 0}}},
         true},
        {"... then its release",
         [](DesktopSession&) {},
         {{0, TouchPhase::Ended, {10.5f, 349.5f}, {0, 0}}},
         false},
        {"finger down: the touch screen takes over",
         [](DesktopSession&) { test::PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.5f); },
         {{0, TouchPhase::Began, {160, 180}, {0, 0}}},
         true},
        {"second finger",
         [](DesktopSession&) {
             // A new finger and another's movement in the same frame must both be seen. Finger 77
             // goes from 0.25 to 0.3 of the width, 160 to 192 pixels, hence the delta of 32.
             test::PushFinger(SDL_FINGERDOWN, 78, 0.75f, 0.25f);
             test::PushFinger(SDL_FINGERMOTION, 77, 0.3f, 0.5f);
         },
         {{0, TouchPhase::Moved, {192, 180}, {32, 0}}, {1, TouchPhase::Began, {480, 270}, {0, 0}}},
         true},
        {"first finger up",
         [](DesktopSession&) { test::PushFinger(SDL_FINGERUP, 77, 0.3f, 0.5f); },
         {{0, TouchPhase::Ended, {192, 180}, {0, 0}}, {1, TouchPhase::Stationary, {480, 270}, {0, 0}}},
         false},
        {"second finger up",
         [](DesktopSession&) { test::PushFinger(SDL_FINGERUP, 78, 0.75f, 0.25f); },
         {{1, TouchPhase::Ended, {480, 270}, {0, 0}}},
         false},
        {"a new finger takes the free slot",
         [](DesktopSession&) { test::PushFinger(SDL_FINGERDOWN, 79, 0.5f, 0.5f); },
         {{0, TouchPhase::Began, {320, 180}, {0, 0}}},
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.push(*session);
        // The push only queued the events; this takes them in and runs the engine's frame.
        session->Frame();
        const Input& in = engine.input();
        // Fatal on a mismatch, since the loop below indexes the expected touches by the engine's
        // count.
        ASSERT_EQ(in.touchCount(), static_cast<int>(step.touches.size()));
        for (int i = 0; i < in.touchCount(); ++i) {
            const Touch& t = in.GetTouch(i);
            const TouchExpect& e = step.touches[static_cast<std::size_t>(i)];
            EXPECT_EQ(t.fingerId, e.fingerId);
            EXPECT_EQ(t.phase, e.phase);
            EXPECT_NEAR(t.position.x, e.position.x, 0.01f);
            EXPECT_NEAR(t.position.y, e.position.y, 0.01f);
            EXPECT_NEAR(t.deltaPosition.x, e.delta.x, 0.01f);
            EXPECT_NEAR(t.deltaPosition.y, e.delta.y, 0.01f);
        }
        EXPECT_EQ(in.GetMouseButton(0), step.mouseHeld);
    }
}

TEST_F(InputMappingTest, PointerPicksTheColliderUnderIt) {
    const int cx = kW / 2, cy = kH / 2;
    test::PushMouse(*session, SDL_MOUSEBUTTONDOWN, cx, cy);
    session->Frame();
    test::PushMouse(*session, SDL_MOUSEBUTTONUP, cx, cy);
    session->Frame();
    // Compares the whole list, so a repeated callback would fail as well as a missing one.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));

    // Released away from it: no click; pressed off it: nothing at all.
    log.clear();
    test::PushMouse(*session, SDL_MOUSEBUTTONDOWN, cx, cy);
    session->Frame();
    // The pointer moves off and lets go within one frame, so the release must be judged where it
    // happens, not where the press was.
    test::PushMouse(*session, SDL_MOUSEMOTION, 5, 5);
    test::PushMouse(*session, SDL_MOUSEBUTTONUP, 5, 5);
    session->Frame();
    // 0.05 of each side is pixel (32, 342) from the bottom left, well away from the target.
    test::PushFinger(SDL_FINGERDOWN, 3, 0.05f, 0.05f);
    session->Frame();
    test::PushFinger(SDL_FINGERUP, 3, 0.05f, 0.05f);
    session->Frame();
    // The one "down" is from the mouse press on the target; the finger in the corner added
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));

    // A tap of the touch screen on it.
    log.clear();
    test::PushFinger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
    session->Frame();
    test::PushFinger(SDL_FINGERUP, 4, 0.5f, 0.5f);
    session->Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));
}

TEST(KeyTilt, ArrowsAndLettersRampTheSidewaysAccelerationAndPressThePedal) {
    Engine engine(test::EngineBuilder().Options());
    // Full tilt is 0.5, reached at 2.5 per second and left at 4 per second. The expected values
    // below follow from these three numbers.
    InputMapper mapper(engine, KeyTiltSettings{0.5f, 2.5f, 4.0f});
    auto key = [&](Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        mapper.Handle(e);
    };
    struct Case {
        const char* what;
        Uint32 type;
        SDL_Scancode code;
        float seconds;
        float tilt;
        bool accelerator;
        bool brake;
    };
    // One mapper runs through all the cases, so tilt and held keys carry over. With right and A
    // both held the target is level: 0.5 - 4 * 0.1 = 0.1. Letting right go leaves A: the first
    // 0.025 s brings 0.1 back to level at the faster rate, and the other 0.075 s tilts out at 2.5,
    // giving -0.1875.
    const Case cases[] = {
        {"at rest", 0, SDL_SCANCODE_UNKNOWN, 0.1f, 0.0f, false, false},
        {"right arrow, 0.1 s", SDL_KEYDOWN, SDL_SCANCODE_RIGHT, 0.1f, 0.25f, false, false},
        {"still held, 0.1 s more: full tilt", 0, SDL_SCANCODE_UNKNOWN, 0.1f, 0.5f, false, false},
        {"held on: stays at full tilt", 0, SDL_SCANCODE_UNKNOWN, 0.5f, 0.5f, false, false},
        {"A as well: they cancel, back towards level faster", SDL_KEYDOWN, SDL_SCANCODE_A, 0.1f, 0.1f, false,
         false},
        {"right let go: back to level, then out left", SDL_KEYUP, SDL_SCANCODE_RIGHT, 0.1f, -0.1875f, false,
         false},
        {"left held on: full left tilt", 0, SDL_SCANCODE_UNKNOWN, 0.2f, -0.5f, false, false},
        {"A let go: back to level", SDL_KEYUP, SDL_SCANCODE_A, 0.4f, 0.0f, false, false},
        {"D alone", SDL_KEYDOWN, SDL_SCANCODE_D, 0.04f, 0.1f, false, false},
        {"D up", SDL_KEYUP, SDL_SCANCODE_D, 0.04f, 0.0f, false, false},
        {"space: accelerator", SDL_KEYDOWN, SDL_SCANCODE_SPACE, 0.0f, 0.0f, true, false},
        {"up arrow too", SDL_KEYDOWN, SDL_SCANCODE_UP, 0.0f, 0.0f, true, false},
        {"space up, up still held", SDL_KEYUP, SDL_SCANCODE_SPACE, 0.0f, 0.0f, true, false},
        {"up arrow up", SDL_KEYUP, SDL_SCANCODE_UP, 0.0f, 0.0f, false, false},
        {"down arrow: brake", SDL_KEYDOWN, SDL_SCANCODE_DOWN, 0.0f, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mapper.BeginEvents();
        // A type of 0 means no event in this frame, only time passing.
        if (c.type) key(c.type, c.code);
        mapper.EndEvents(c.seconds);
        engine.Tick();
        const glm::vec3 a = engine.input().acceleration();
        EXPECT_NEAR(a.x, c.tilt, 1e-5f);
        // Tilting turns the vector instead of adding to it: at x = 0.5 the other two axes together
        // keep about 0.866.
        EXPECT_NEAR(glm::length(a), 1.0f, 1e-5f) << "gravity keeps its size";
        const Input& in = engine.input();
        // Three keys share the pedal, so letting Space go while the up arrow is down must not
        // release it.
        EXPECT_EQ(in.GetKey(KeyCode::UpArrow) || in.GetKey(KeyCode::W) || in.GetKey(KeyCode::Space),
                  c.accelerator);
        EXPECT_EQ(in.GetKey(KeyCode::DownArrow) || in.GetKey(KeyCode::S), c.brake);
    }
}

// Every key the mapper handles reads held in the engine from the frame it
// goes down to the one it comes up, on its own; losing the focus lets all go.
TEST(KeyTilt, HandledKeysReadHeldInTheEngineWhileDown) {
    Engine engine(test::EngineBuilder().Options());
    InputMapper mapper(engine);
    auto key = [&](Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        mapper.Handle(e);
    };
    // Closes the event batch, runs the engine, then opens the next batch. Keys sent between two
    // calls belong to the later one, and the checks after a call also show that opening a batch
    // does not drop held keys.
    auto frame = [&] {
        mapper.EndEvents(1.0f / 60.0f);
        engine.Tick();
        mapper.BeginEvents();
    };
    const std::pair<SDL_Scancode, KeyCode> keys[] = {
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_S, KeyCode::S},
        {SDL_SCANCODE_D, KeyCode::D},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_Q, KeyCode::Q},
        {SDL_SCANCODE_E, KeyCode::E},
    };
    // Counts over the whole table, so a key that also sets another one's state is caught.
    auto heldCount = [&] {
        int n = 0;
        for (const auto& [code, kc] : keys) n += engine.input().GetKey(kc) ? 1 : 0;
        return n;
    };
    for (const auto& [code, kc] : keys) {
        SCOPED_TRACE(SDL_GetScancodeName(code));
        key(SDL_KEYDOWN, code);
        frame();
        EXPECT_TRUE(engine.input().GetKey(kc));
        EXPECT_EQ(heldCount(), 1) << "only the key pressed reads held";
        // No event this time: a key stays held without key repeats from SDL.
        frame();
        EXPECT_TRUE(engine.input().GetKey(kc)) << "held across frames";
        key(SDL_KEYUP, code);
        frame();
        EXPECT_FALSE(engine.input().GetKey(kc));
    }
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    frame();
    // Makes sure that there are keys to let go, or the zero below would prove nothing.
    ASSERT_EQ(heldCount(), 2);
    // No key-up is sent for W or the left arrow; the focus event alone has to clear them.
    SDL_Event blur{};
    blur.type = SDL_WINDOWEVENT;
    blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    mapper.Handle(blur);
    frame();
    EXPECT_EQ(heldCount(), 0) << "keys held when the window lost the focus come up";
}

TEST_F(InputMappingTest, KeysHeldInTheWindowTiltTheDevice) {
    test::PushKey(*session, SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    // How far the tilt gets depends on the time these frames take, so only its direction is
    // checked.
    for (int i = 0; i < 3; ++i) session->Frame();
    EXPECT_LT(engine.input().acceleration().x, 0.0f);
    test::PushKey(*session, SDL_KEYUP, SDL_SCANCODE_LEFT);
    // The tilt eases back in real time, however fast the frames run.
    const auto start = std::chrono::steady_clock::now();
    // The two-second limit turns a tilt that never settles into a failed check instead of a hang.
    while (engine.input().acceleration().x != 0.0f &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
        session->Frame();
    // Exactly zero, not merely near it: easing back must land on level.
    EXPECT_EQ(engine.input().acceleration().x, 0.0f);
}

TEST_F(InputMappingTest, TheMouseWheelIsReadForOneFrameInNotches) {
    auto wheel = [&](int y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = session->window().id();
        e.wheel.y = y;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    };
    wheel(1, SDL_MOUSEWHEEL_NORMAL);
    wheel(2, SDL_MOUSEWHEEL_NORMAL);
    session->Frame();
    EXPECT_EQ(engine.input().mouseScrollDelta(), glm::vec2(0, 3)) << "the frame's turns add up";
    // A frame without wheel events reads zero, so the turn is not counted twice.
    session->Frame();
    EXPECT_EQ(engine.input().mouseScrollDelta(), glm::vec2(0, 0));
    wheel(1, SDL_MOUSEWHEEL_FLIPPED);  // "natural" scrolling reports the other way round
    session->Frame();
    EXPECT_EQ(engine.input().mouseScrollDelta(), glm::vec2(0, -1));
}

// Minimising pauses the application; Escape does not: it is a key the game
// reads (the race scenes press their own pause button with it).
TEST_F(InputMappingTest, MinimisingPausesEscapeIsAKeyFocusIsReported) {
    auto window = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = session->window().id();
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    log.clear();
    test::PushKey(*session, SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    session->Frame();
    // Taken after Escape has been handled, so a pause caused by it would show as a count that
    // stops.
    const int frame = engine.time().frameCount;
    session->Frame();
    EXPECT_FALSE(engine.application().isPaused);
    EXPECT_GT(engine.time().frameCount, frame) << "Escape leaves the frames running";
    EXPECT_TRUE(engine.input().GetKey(KeyCode::Escape));
    // Only queued here; the next Frame() takes it in together with the window events below.
    test::PushKey(*session, SDL_KEYUP, SDL_SCANCODE_ESCAPE);

    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    session->Frame();
    EXPECT_TRUE(engine.application().isPaused);
    // Taken once the pause is in force, so the next Frame() must leave it unchanged.
    const int minimised = engine.time().frameCount;
    session->Frame();
    EXPECT_EQ(engine.time().frameCount, minimised) << "a paused application runs no frames";
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The restore is handled and the pause lifted within this one call.
    session->Frame();
    EXPECT_FALSE(engine.application().isPaused);
    // The words follow the order the window events were pushed in, even for two in one frame, and
    // Escape has added none.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(InputMappingTest, ScreenSizeFollowsTheWindow) {
    // The frame run in SetUp has already passed the window's size on.
    EXPECT_EQ(engine.application().screenWidth, kW);
    EXPECT_EQ(engine.application().screenHeight, kH);
    session->Resize(800, 500);
    // The engine's size is checked after a frame has run at the new window size.
    session->Frame();
    EXPECT_EQ(engine.application().screenWidth, 800);
    EXPECT_EQ(engine.application().screenHeight, 500);
    EXPECT_EQ(session->screenSize(), glm::ivec2(800, 500));
}

}  // namespace
}  // namespace zd
