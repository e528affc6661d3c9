#include "platform/desktop/web/BrowserLoop.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DeviceTilt.h"

extern "C" {
// platform/desktop/web/frontend.js: the newest tilt the browser reported
// (0: none yet; 1: motion, `v` is accelerationIncludingGravity; 2:
// orientation, `v` is beta and gamma) and the screen's rotation.
int zd_web_tilt(float* v);
int zd_web_screen_angle();
}

namespace zd {
namespace {

DesktopSession* running = nullptr;

void Frame(void*) {
    DesktopSession& session = *running;
    float v[3] = {0.0f, 0.0f, 0.0f};
    const int kind = zd_web_tilt(v);
    const int angle = zd_web_screen_angle();
    if (kind == 1)
        session.input().SetDeviceAcceleration(AccelerationFromMotion({v[0], v[1], v[2]}, angle));
    else if (kind == 2)
        session.input().SetDeviceAcceleration(AccelerationFromOrientation(v[0], v[1], angle));
    session.Frame();
    session.Present();
    if (session.quitRequested()) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserLoop(DesktopSession& session) {
    running = &session;
    emscripten_set_main_loop_arg(&Frame, nullptr, 0, 1);
    std::abort();  // not reached: the browser runs the loop
}

}  // namespace zd

// What the page and its tests may ask of the running game.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* zd_web_scene_name() {
    static std::string name;
    name = zd::running ? zd::running->engine().activeScene().name : std::string();
    return name.c_str();
}

// The world position of the first node with `tag` along `axis` (0 x, 1 y,
// 2 z); NaN when there is none.
EMSCRIPTEN_KEEPALIVE float zd_web_tagged_position(const char* tag, int axis) {
    const float none = std::numeric_limits<float>::quiet_NaN();
    if (!zd::running || axis < 0 || axis > 2) return none;
    const zd::Node* node = zd::running->engine().FindWithTag(tag);
    return node ? node->position()[axis] : none;
}

EMSCRIPTEN_KEEPALIVE int zd_web_frames() {
    return zd::running ? zd::running->frames() : 0;
}
}

// A stored setting's number (an int or a float); NaN when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE double zd_web_setting_number(const char* key) {
    if (!zd::running || !zd::running->engine().settings().HasKey(key))
        return std::numeric_limits<double>::quiet_NaN();
    const zd::Settings& settings = zd::running->engine().settings();
    const float none = std::numeric_limits<float>::lowest();
    const float f = settings.GetFloat(key, none);
    return f != none ? static_cast<double>(f) : static_cast<double>(settings.GetInt(key));
}
