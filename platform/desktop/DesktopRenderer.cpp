/*
 * Draws a frame in layers, back to front, through one shared quad batch, texture cache and font
 * library. DesktopSession calls Init once after the window exists, then DrawFrame for each
 * picture, with ReadPixels in between when the result is wanted. The pause layer is drawn last so
 * that it dims all the others.
 */
#include "platform/desktop/DesktopRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include "platform/desktop/Gl.h"

#include "platform/core/Engine.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GuiRenderer.h"

namespace zd {

DesktopRenderer::DesktopRenderer(const std::filesystem::path& assets, const std::string& fontFile, Log& log)
    : textures_(assets, log),
      fonts_(fontFile, assets, log),
      scene_(batch_, textures_, fonts_),
      ui_(batch_, textures_, fonts_),
      gui_(std::make_unique<GuiRenderer>(batch_, textures_, fonts_)),
      overlays_(batch_, fonts_) {}

DesktopRenderer::~DesktopRenderer() = default;

bool DesktopRenderer::Init(std::string& error) {
    return batch_.Init(error) && scene_.Init(error);
}

void DesktopRenderer::DrawFrame(Engine& engine, glm::ivec2 screen, bool paused) {
    fonts_.BeginFrame();
    // The counter is raised before the test, so the first sweep comes at frame 300; at 60 frames a
    // second that is one every five seconds.
    if (++frames_ % 300 == 0) textures_.Sweep();
    batch_.ResetCounters();
    scene_.Draw(engine, screen);
    ui_.Draw(engine, screen);
    gui_->Draw(engine, screen);
    overlays_.Draw(engine, screen);
    if (paused) DrawPaused(screen);
}

void DesktopRenderer::DrawPaused(glm::ivec2 screen) {
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.55 + 1 * (1 - 0.55) = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    batch_.Begin(glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    batch_.SetTexture(0);
    batch_.Rect(0.0f, 0.0f, w, h, {0.0f, 0.0f, 0.0f, 0.55f});
    // The text size follows the screen height, 40 pixels at 720; without a font only the dimming
    // is drawn.
    if (FontAtlas* font = fonts_.Get(std::string(), FontStyle::Bold, std::max(12, screen.y / 18))) {
        static const std::string kText = "Paused";
        BreakLines(*font, kText, 1.0f, 0.0f, lines_);
        TextPlacement p;
        p.box = {0.0f, 0.0f, w, h};
        p.anchor = TextAnchor::MiddleCenter;
        p.lineAlign = 0.5f;
        EmitText(batch_, *font, kText, lines_, p);
    }
    batch_.Flush();
}

void DesktopRenderer::ReadPixels(glm::ivec2 screen, std::vector<Color32>& pixels) const {
    pixels.resize(static_cast<std::size_t>(screen.x) * static_cast<std::size_t>(screen.y));
    // A swap leaves the back buffer undefined, so the read has to come before it.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace zd
