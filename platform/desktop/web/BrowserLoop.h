#pragma once
// The desktop front end's frame loop in the browser: one frame per animation
// frame (emscripten_set_main_loop, paced by the browser), the device's tilt
// read before each, until the game quits. Never returns, and nothing on the
// caller's stack may be used after: the browser runs the loop once that
// stack is gone, so the session and its engine must live on the heap.

namespace zd {

class DesktopSession;

[[noreturn]] void RunBrowserLoop(DesktopSession& session);

}  // namespace zd
