#pragma once
// One run of the desktop front end around an engine: SDL, the window and its
// GL context, the renderer, the audio player and the input mapping. A frame
// is: the window's events into input, the engine's frame (unless the
// application is paused), drawing, the mixer brought in line; then Present
// shows it and paces the loop. Tests drive frames one at a time and read
// the pixels before presenting.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/InputMapper.h"
#include "platform/presentation/render/Texture2D.h"

namespace zd {

class AudioPlayer;
class DesktopRenderer;
class Engine;
class GlWindow;

class DesktopSession {
  public:
    DesktopSession(Engine& engine, const DesktopOptions& options);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Events, the engine's frame, drawing and sound; not yet shown.
    void Frame();
    // Shows the drawn frame and waits out the rest of it.
    void Present();
    bool quitRequested() const;

    glm::ivec2 screenSize() const;
    // What was drawn this frame, rows bottom up (before Present).
    void ReadPixels(std::vector<Color32>& pixels) const;
    Color32 Pixel(int x, int y) const;  // origin bottom-left
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // Resizes the window (the game's screen size follows at the next frame).
    void Resize(int width, int height);

    Engine& engine() { return engine_; }
    InputMapper& input() { return *input_; }
    DesktopRenderer& renderer() { return *renderer_; }
    AudioPlayer* audio() { return audio_.get(); }
    GlWindow& window() { return *window_; }
    FramePacer& pacer() { return pacer_; }
    int frames() const { return frames_; }
    bool paused() const { return paused_; }

  private:
    void UpdateViewSize();

    Engine& engine_;
    DesktopOptions options_;
    bool sdlStarted_ = false;
    bool ok_ = false;
    std::string error_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<DesktopRenderer> renderer_;
    std::unique_ptr<AudioPlayer> audio_;
    std::unique_ptr<InputMapper> input_;
    FramePacer pacer_;
    std::uint64_t lastCounter_ = 0;
    int frames_ = 0;
    bool paused_ = false;
    bool watchHeld_ = false;  // a watched run holds its frames (its sound is suspended)
};

}  // namespace zd
