#pragma once
// The SDL window with its OpenGL 3.3 core context. With the offscreen video
// driver the context comes from EGL and nothing is shown, which is how tests
// and screenshots run without a display.

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace zd {

class GlWindow {
  public:
    // SDL's video subsystem must be initialised. On failure ok() is false and
    // error() says why.
    GlWindow(const std::string& title, int width, int height, bool vsync);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_; }
    unsigned id() const;
    // Whether swapping waits for the display (so no extra pacing is needed).
    bool vsync() const { return vsync_; }

    // Size in drawable pixels (what GL draws into; differs from the window's
    // size in points on high-density screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void SetSize(int width, int height);
    void Swap();

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    std::string error_;
};

}  // namespace zd
