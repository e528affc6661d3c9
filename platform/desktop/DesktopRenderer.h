#pragma once
// Everything drawn in a frame, in order: the world through each camera, the
// UI canvases, the immediate-mode GUI's draw list, the services' panels
// (ads, social dialogs), and (while the application
// is paused) a dimmed screen saying so.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/ServiceOverlays.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/presentation/render/Texture2D.h"

namespace zd {

class Engine;
class GuiRenderer;
class Log;

class DesktopRenderer {
  public:
    DesktopRenderer(const std::filesystem::path& assets, const std::string& fontFile, Log& log);
    ~DesktopRenderer();
    bool Init(std::string& error);

    void DrawFrame(Engine& engine, glm::ivec2 screen, bool paused);
    // The pixels drawn so far this frame, rows bottom up.
    void ReadPixels(glm::ivec2 screen, std::vector<Color32>& pixels) const;

    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return ui_; }
    GuiRenderer& gui() { return *gui_; }
    ServiceOverlays& overlays() { return overlays_; }
    FontLibrary& fonts() { return fonts_; }
    TextureCache& textures() { return textures_; }
    QuadBatch& batch() { return batch_; }

  private:
    void DrawPaused(glm::ivec2 screen);

    QuadBatch batch_;
    TextureCache textures_;
    FontLibrary fonts_;
    SceneRenderer scene_;
    UiRenderer ui_;
    std::unique_ptr<GuiRenderer> gui_;
    ServiceOverlays overlays_;
    std::vector<TextLine> lines_;
    std::uint64_t frames_ = 0;
};

}  // namespace zd
