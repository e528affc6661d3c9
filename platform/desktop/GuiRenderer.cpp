/*
 * Walks the GUI's draw list once a frame and turns each command into tinted quads and text in a
 * shared batch. Draw sets the GL state and the screen height, then sends each command through
 * SetClip to Frame, Content or TextureCommand. GUI rectangles count y from the top while the
 * projection counts from the bottom, so each one passes through Flip, which relies on the height
 * Draw stored. The same font and line breaking serve MeasureText, so layout and drawing agree on
 * text size.
 */
#include "platform/desktop/GuiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include "platform/desktop/Gl.h"

#include "platform/core/Engine.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/desktop/TextureCache.h"
#include "platform/presentation/gui/Gui.h"
#include "platform/presentation/render/Texture2D.h"

namespace zd {
namespace {

// Multiplies channel by channel; the extra alpha carries the fading of disabled controls.
glm::vec4 Tint(const glm::vec4& v, const Color& c, float alpha) {
    return {v.x * c.r, v.y * c.g, v.z * c.b, v.w * c.a * alpha};
}

}  // namespace

GuiRenderer::GuiRenderer(QuadBatch& batch, TextureCache& textures, FontLibrary& fonts)
    : batch_(batch), textures_(textures), fonts_(fonts) {
    lines_.reserve(16);
}

GuiRenderer::~GuiRenderer() = default;

void GuiRenderer::Attach(Gui& gui) {
    // The callback captures this renderer, so Detach has to run before the renderer goes if the
    // GUI lives on.
    gui.SetTextMeasure([this](std::string_view text, int fontSize) { return MeasureText(text, fontSize); });
}

void GuiRenderer::Detach(Gui& gui) {
    gui.SetTextMeasure(nullptr);
}

glm::vec2 GuiRenderer::MeasureText(std::string_view text, int fontSize) {
    // The font name is the one the last Draw stored, so it is empty, meaning the default font,
    // until a first list has been drawn. Sizes below 1 are raised to 1.
    FontAtlas* font = fonts_.Get(fontName_, FontStyle::Normal, std::max(1, fontSize));
    if (!font) return {0.0f, 0.0f};
    // Breaks lines with the same arguments as Content, so the measured block matches the drawn
    // one. The shared line buffer is overwritten by each call.
    BreakLines(*font, text, 1.0f, 0.0f, lines_);
    return TextBlockSize(*font, lines_, 1.0f, 1.0f);
}

void GuiRenderer::SetClip(const Rect& clip) {
    if (clipOn_ && clip == clip_) return;
    // Quads already batched belong to the old clip and must reach GL before the scissor changes.
    // An unchanged clip returns above, which keeps runs of commands in one batch.
    batch_.Flush();
    clip_ = clip;
    clipOn_ = true;
    const Rect r = Flip(clip);
    // Rounded outwards so partly covered pixels stay visible: a span from 10.4 to 20.2 becomes 10
    // to 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    glEnable(GL_SCISSOR_TEST);
    // GL rejects a negative scissor size, hence the floor of 0.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GuiRenderer::Draw(Engine& engine, glm::ivec2 screen) {
    // Reset ahead of the early return, so a frame without GUI reports no commands.
    drawn_ = 0;
    Gui* gui = engine.Find<Gui>();
    if (!gui || gui->drawList().empty()) return;
    fontName_ = gui->font.name;
    // Flip reads this height, so it is set before the first rectangle is converted.
    height_ = static_cast<float>(screen.y);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up as coverage instead of being
    // scaled by the source alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Begin(glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, height_, -1.0f, 1.0f));
    // Forgets last frame's clip: the scissor test was switched off at its end, so the first
    // command must set it again even for an equal rectangle.
    clipOn_ = false;
    for (const GuiDrawCommand& c : gui->drawList()) {
        // An empty clip hides the whole command, which is then not counted either.
        if (c.clip.width <= 0.0f || c.clip.height <= 0.0f) continue;
        SetClip(c.clip);
        const float alpha = c.state == GuiControlState::Disabled ? look.disabledAlpha : 1.0f;
        switch (c.kind) {
            case GuiDrawKind::Box:
            case GuiDrawKind::Background:
                Frame(c.rect, Tint(look.boxFill, c.color, alpha), Tint(look.boxEdge, c.color, alpha));
                Content(*gui, c, c.rect, alpha);
                break;
            case GuiDrawKind::Button: {
                const glm::vec4& fill = c.state == GuiControlState::Active  ? look.buttonActive
                                        : c.state == GuiControlState::Hover ? look.buttonHover
                                                                            : look.buttonFill;
                Frame(c.rect, Tint(fill, c.color, alpha), Tint(look.buttonEdge, c.color, alpha));
                Content(*gui, c, c.rect, alpha);
                break;
            }
            case GuiDrawKind::Label:
                Content(*gui, c, c.rect, alpha);
                break;
            case GuiDrawKind::Texture:
                TextureCommand(*gui, c, alpha);
                break;
        }
        ++drawn_;
    }
    // The last quads need the scissor still in force, so the flush comes before it is switched
    // off.
    batch_.Flush();
    glDisable(GL_SCISSOR_TEST);
}

void GuiRenderer::Frame(const Rect& gr, const glm::vec4& fill, const glm::vec4& edge) {
    const Rect r = Flip(gr);
    batch_.SetTexture(0);
    // A one-pixel edge around the fill, neither drawn over the other, so a
    // see-through frame shows the same tint everywhere.
    batch_.Rect(r.xMin(), r.yMin(), r.xMax(), r.yMin() + 1.0f, edge);
    batch_.Rect(r.xMin(), r.yMax() - 1.0f, r.xMax(), r.yMax(), edge);
    // The sides start one pixel in from the top and bottom strips, which own the corners;
    // overlapping there would blend the edge twice.
    batch_.Rect(r.xMin(), r.yMin() + 1.0f, r.xMin() + 1.0f, r.yMax() - 1.0f, edge);
    batch_.Rect(r.xMax() - 1.0f, r.yMin() + 1.0f, r.xMax(), r.yMax() - 1.0f, edge);
    batch_.Rect(r.xMin() + 1.0f, r.yMin() + 1.0f, r.xMax() - 1.0f, r.yMax() - 1.0f, fill);
}

// Fits the image first and gives the text whatever width remains. An image without a GL texture is
// left out, and the text then gets the full width.
void GuiRenderer::Content(const Gui& gui, const GuiDrawCommand& c, const Rect& gr, float alpha) {
    Rect inner{gr.x + c.padding.left, gr.y + c.padding.top, gr.width - c.padding.horizontal(),
               gr.height - c.padding.vertical()};
    if (inner.width <= 0.0f || inner.height <= 0.0f) return;
    const std::string_view text = gui.TextOf(c);
    if (c.texture) {
        if (const unsigned tex = textures_.Get(c.texture)) {
            // The image keeps its aspect: on the left of any text, else in the middle.
            const float aspect =
                static_cast<float>(c.texture->width()) / static_cast<float>(std::max(1, c.texture->height()));
            // Tries full height first: a 200x100 image in a 100x80 space would be 160 wide, so it
            // is cut to 100 wide and 50 high.
            float h = inner.height, w = h * aspect;
            if (w > inner.width) {
                w = inner.width;
                h = w / aspect;
            }
            const float x = text.empty() ? inner.x + (inner.width - w) * 0.5f : inner.x;
            const Rect img = Flip({x, inner.y + (inner.height - h) * 0.5f, w, h});
            batch_.SetTexture(tex);
            batch_.Rect(img.xMin(), img.yMin(), img.xMax(), img.yMax(),
                        Tint(glm::vec4(1.0f), c.color, alpha));
            if (!text.empty()) {
                // The text starts two pixels after the image.
                inner.x += w + 2.0f;
                inner.width -= w + 2.0f;
            }
        }
    }
    if (text.empty()) return;
    FontAtlas* font = fonts_.Get(fontName_, FontStyle::Normal, std::max(1, c.fontSize));
    if (!font) return;
    BreakLines(*font, text, 1.0f, 0.0f, lines_);
    TextPlacement p;
    p.box = Flip(inner);
    p.anchor = c.alignment;
    // The anchor's horizontal fraction also aligns the lines within the block, so a centred anchor
    // centres each line.
    p.lineAlign = AnchorFractions(c.alignment).x;
    p.color = Tint({c.textColor.r, c.textColor.g, c.textColor.b, c.textColor.a}, c.color, alpha);
    EmitText(batch_, *font, text, lines_, p);
}

void GuiRenderer::TextureCommand(const Gui& gui, const GuiDrawCommand& c, float alpha) {
    const std::shared_ptr<Texture2D>& texture =
        c.assetTexture >= 0 ? textures_.AssetTexture(gui.AssetName(c.assetTexture)) : c.texture;
    const unsigned tex = textures_.Get(texture);
    // Nothing to show without a GL texture, though Draw still counts the command.
    if (!tex) return;
    Rect dr = c.drawRect;
    Rect uv = c.uv;
    // A draw rectangle without area means the control's whole rectangle.
    if (dr.width <= 0.0f || dr.height <= 0.0f) dr = c.rect;
    // Refits only while the draw rectangle is still the control's own; one the GUI has already
    // fitted is kept. The height check guards the division.
    if (c.assetTexture >= 0 && dr == c.rect && c.scaleMode != ScaleMode::StretchToFill &&
        texture->height() > 0) {
        // A file's aspect is known only now that it has loaded: fit it here.
        const float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        const float rectAspect = c.rect.width / std::max(1e-6f, c.rect.height);
        if (c.scaleMode == ScaleMode::ScaleToFit) {
            if (rectAspect > aspect) {
                // Bars at the sides: an image of aspect 2 in a 300x100 rectangle is drawn 200
                // wide, starting 50 in.
                const float w = c.rect.height * aspect;
                dr = {c.rect.x + (c.rect.width - w) * 0.5f, c.rect.y, w, c.rect.height};
            } else {
                const float h = c.rect.width / aspect;
                dr = {c.rect.x, c.rect.y + (c.rect.height - h) * 0.5f, c.rect.width, h};
            }
        } else if (rectAspect > aspect) {
            // The remaining mode fills the rectangle and crops the image. With aspect 2 in a
            // rectangle of aspect 3, two thirds of the height is shown, starting at one sixth.
            const float shown = aspect / rectAspect;
            uv = {0.0f, (1.0f - shown) * 0.5f, 1.0f, shown};
        } else {
            // Here the rectangle is the narrower: aspect 2 in a square shows half the width,
            // starting at 0.25.
            const float shown = rectAspect / aspect;
            uv = {(1.0f - shown) * 0.5f, 0.0f, shown, 1.0f};
        }
    }
    const Rect r = Flip(dr);
    batch_.SetTexture(tex);
    batch_.Rect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), Tint(glm::vec4(1.0f), c.color, alpha), {uv.x, uv.y},
                {uv.xMax(), uv.yMax()});
}

}  // namespace zd
