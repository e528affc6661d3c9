/*
 * Turns the tree of UI nodes into batched quads and triangles. Draw first settles which control is
 * pressed, then collects the root canvases, sets the GL state for flat blending and walks each
 * canvas through DrawNode, which passes images and texts on with a matrix built up from the turns
 * and scales above them. Clipping goes through SetClip, which flushes the batch, because the
 * scissor is GL state and not part of a quad. clipped_ and clip_ carry the current clip down the
 * recursion, and a mask node puts them back when its children are done.
 */
#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include "platform/desktop/Gl.h"

#include "platform/core/Engine.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/desktop/TextureCache.h"
#include "platform/presentation/PointerSample.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/EventSystem.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/RectMask.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Slider.h"
#include "platform/presentation/ui/Text.h"

namespace zd {
namespace {

constexpr float kPi = 3.14159265f;

glm::vec4 Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

glm::vec3 Apply(const glm::mat4& m, float x, float y) {
    return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f));
}

// Where a ray from `c` at `angle` leaves the rectangle.
glm::vec2 RayToEdge(const Rect& r, glm::vec2 c, float angle) {
    // From the middle (50, 25) of a 100 by 50 rectangle at angle 0, t is 50 and the ray leaves at
    // (100, 25).
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    float t = 1e30f;
    // The smallest distance to a side the ray heads for wins. The 1e-6 threshold matters when `c`
    // lies on a side: the cosine of a rounded quarter turn is a tiny negative number, and dividing
    // by it would give t = 0 and collapse the ray onto `c`.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    return c + d * std::max(0.0f, t);
}

}  // namespace

UiRenderer::UiRenderer(QuadBatch& batch, TextureCache& textures, FontLibrary& fonts)
    : batch_(batch), textures_(textures), fonts_(fonts) {
    canvases_.reserve(16);
    lines_.reserve(16);
}

void UiRenderer::TrackPointer(Engine& engine) {
    const PointerSample p = PointerSample::From(engine.input(), lastMouse_);
    EventSystem* events = engine.Find<EventSystem>();
    auto controlAt = [&](glm::vec2 at) -> Selectable* {
        Node* hit = events ? events->RaycastUI(at) : nullptr;
        return hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    };
    // The control is fixed when the pointer goes down. Sliding off it later clears pressedOver_
    // but keeps pressed_, so sliding back brings the pressed look back. A control that is not
    // interactable is not taken.
    if (p.down) {
        Selectable* s = controlAt(p.position);
        pressed_ = s && s->IsInteractable() ? s : nullptr;
    }
    // Comes after the down test, so a press and release within one sample leave nothing pressed.
    if (!p.present || p.up || !p.held) {
        pressed_ = nullptr;
        pressedOver_ = false;
        return;
    }
    // pressed_ is tested first because controlAt gives null over empty space, which would
    // otherwise equal an empty pressed_.
    pressedOver_ = pressed_ && controlAt(p.position) == pressed_.get();
}

void UiRenderer::Draw(Engine& engine, glm::ivec2 screen) {
    drawn_ = 0;
    // Runs before the early return below, so the press state is kept up even in a frame without
    // canvases.
    TrackPointer(engine);
    canvases_.clear();
    engine.ForEachLiveNode([&](Node& n) {
        if (!n.activeInHierarchy()) return;
        const Canvas* c = n.GetComponent<Canvas>();
        if (c && c->enabled() && c->isRootCanvas()) canvases_.push_back(c);
    });
    if (canvases_.empty()) return;
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target leaves it opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Begin(
        glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1.0f, 1.0f));
    // Clears any scissor left on by earlier drawing and resets clipped_, which the first mask
    // reads.
    SetClip(nullptr);
    for (const Canvas* c : canvases_) {
        const float s = c->scale();
        DrawNode(c->node(), glm::mat4(1.0f), s, true);
    }
    batch_.Flush();
    SetClip(nullptr);
}

void UiRenderer::SetClip(const Rect* clip) {
    // Quads queued so far belong to the old clip, so they must be drawn before the scissor
    // changes.
    batch_.Flush();
    clipped_ = clip != nullptr;
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    clip_ = *clip;
    // Rounds outwards so that partly covered edge pixels are kept: 10.4 to 20.2 becomes 10 to 21.
    // GL counts scissor rows from the bottom, which matches the projection set in Draw.
    const int x0 = static_cast<int>(std::floor(clip->xMin())),
              y0 = static_cast<int>(std::floor(clip->yMin()));
    const int x1 = static_cast<int>(std::ceil(clip->xMax())), y1 = static_cast<int>(std::ceil(clip->yMax()));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// For the canvas node itself the transform, images and texts are skipped, and drawing starts with
// its children. An inactive node takes its whole subtree with it.
void UiRenderer::DrawNode(const Node& node, const glm::mat4& parent, float scaleFactor, bool isCanvasNode) {
    if (!node.activeInHierarchy()) return;
    glm::mat4 m = parent;
    const RectTransform* rt = node.GetComponent<RectTransform>();
    if (rt && !isCanvasNode) {
        const Rect r = rt->screenRect();
        const glm::vec3 scale = node.localScale();
        const glm::quat rotation = node.localRotation();
        const bool plain = scale == glm::vec3(1.0f) && rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        if (!plain) {
            // The pivot is a fraction of the rectangle: (0.5, 0.5) of a 40 by 20 one at (100, 50)
            // is (120, 60). Reading the product from the right, the pivot moves to the origin, the
            // node is scaled, then turned, then moved back, and the parents' matrix comes last.
            const glm::vec2 pivot = r.position() + rt->pivot * r.size();
            m = m * glm::translate(glm::mat4(1.0f), glm::vec3(pivot, 0.0f)) * glm::mat4_cast(rotation) *
                glm::scale(glm::mat4(1.0f), glm::vec3(scale.x, scale.y, 1.0f)) *
                glm::translate(glm::mat4(1.0f), glm::vec3(-pivot, 0.0f));
        }
        // The tint is local to this node, so a button's child images do not take its look.
        // Disabled wins over pressed.
        Color tint = look.normal;
        if (const Selectable* control = node.GetComponent<Selectable>();
            control && control->isActiveAndEnabled()) {
            if (!control->interactable)
                tint = look.disabled;
            else if (pressedOver_ && pressed_.get() == control)
                tint = look.pressed;
        }
        for (const auto& c : node.components()) {
            if (c->destroyed() || !c->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get()))
                DrawImage(*image, r, m, tint);
            else if (const auto* text = dynamic_cast<const Text*>(c.get()))
                DrawText(*text, r, m, scaleFactor);
        }
    }
    const RectMask* mask = rt ? node.GetComponent<RectMask>() : nullptr;
    if (!mask || !mask->enabled()) {
        for (const Node* child : node.children()) DrawNode(*child, m, scaleFactor, false);
        return;
    }
    // SetClip overwrites clip_, so the outer clip is copied here and restored once the children
    // are drawn.
    const bool wasClipped = clipped_;
    const Rect outer = clip_;
    Rect inner = rt->screenRect();
    if (wasClipped) {
        // A nested mask can only narrow the clip: 80 to 150 inside 0 to 100 leaves 80 to 100.
        // Rectangles that do not meet get size 0 rather than a negative one, which glScissor would
        // reject.
        const float x0 = std::max(inner.xMin(), outer.xMin()), y0 = std::max(inner.yMin(), outer.yMin());
        const float x1 = std::min(inner.xMax(), outer.xMax()), y1 = std::min(inner.yMax(), outer.yMax());
        inner = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    SetClip(&inner);
    for (const Node* child : node.children()) DrawNode(*child, m, scaleFactor, false);
    SetClip(wasClipped ? &outer : nullptr);
}

void UiRenderer::DrawImage(const Image& image, const Rect& rect, const glm::mat4& m, const Color& tint) {
    const glm::vec4 color = Mul(image.color, tint);
    if (color.w <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    unsigned tex = 0;
    glm::vec2 uv0{0.0f}, uv1{1.0f};
    Rect r = rect;
    if (image.sprite) {
        const Sprite& sprite = *image.sprite;
        // A sprite named in designer data carries only its file; the front end loads it.
        const std::shared_ptr<Texture2D>& texture =
            sprite.texture || !sprite.asset ? sprite.texture : textures_.AssetTexture(sprite.asset.name);
        // Get must come before the size is read, as it may load the file and give the texture its
        // real size. A null texture yields 0 and is not touched below.
        tex = textures_.Get(texture);
        if (tex) {
            const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
            Rect sr = sprite.rect;
            if (sr.width <= 0.0f || sr.height <= 0.0f) sr = {0.0f, 0.0f, tw, th};
            uv0 = {sr.x / tw, sr.y / th};
            uv1 = {(sr.x + sr.width) / tw, (sr.y + sr.height) / th};
            if (image.preserveAspect && sr.height > 0.0f) {
                const float aspect = sr.width / sr.height;
                // Shrinks the longer direction and centres the result: a square sprite in a 200 by
                // 100 rectangle becomes 100 wide and moves right by 50.
                if (r.width / r.height > aspect) {
                    const float w = r.height * aspect;
                    r.x += (r.width - w) * 0.5f;
                    r.width = w;
                } else {
                    const float h = r.width / aspect;
                    r.y += (r.height - h) * 0.5f;
                    r.height = h;
                }
            }
        }
    }
    batch_.SetTexture(tex);
    ++drawn_;
    // Maps a point by its place in the whole rectangle, so a partial fill uncovers part of the
    // picture instead of squeezing all of it in. The early return on empty rectangles keeps the
    // division from being by zero.
    auto uvAt = [&](glm::vec2 p) { return uv0 + (p - r.position()) / r.size() * (uv1 - uv0); };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        const glm::vec3 c[4] = {Apply(m, x0, y0), Apply(m, x1, y0), Apply(m, x1, y1), Apply(m, x0, y1)};
        const glm::vec2 uv[4] = {uvAt({x0, y0}), uvAt({x1, y0}), uvAt({x1, y1}), uvAt({x0, y1})};
        batch_.Quad(c, uv, color);
    };
    const float amount = image.fillAmount();
    if (image.type != ImageType::Filled || amount >= 1.0f) {
        quad(r.xMin(), r.yMin(), r.xMax(), r.yMax());
        return;
    }
    if (amount <= 0.0f) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            if (image.fillOrigin == 1)
                quad(r.xMax() - r.width * amount, r.yMin(), r.xMax(), r.yMax());
            else
                quad(r.xMin(), r.yMin(), r.xMin() + r.width * amount, r.yMax());
            return;
        case FillMethod::Vertical:
            if (image.fillOrigin == 1)
                quad(r.xMin(), r.yMax() - r.height * amount, r.xMax(), r.yMax());
            else
                quad(r.xMin(), r.yMin(), r.xMax(), r.yMin() + r.height * amount);
            return;
        default:
            break;
    }
    // Radial fills: a fan from the centre (or a corner, or an edge's middle)
    // over the angles covered, clipped to the rectangle.
    glm::vec2 centre = r.center();
    float low = 0.0f, high = 0.0f;  // the full sweep, radians
    const int origin = std::clamp(image.fillOrigin, 0, 3);
    if (image.fillMethod == FillMethod::Radial90) {
        const glm::vec2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        // Angles run counter-clockwise from the right, with y up. Each start, paired with the
        // corner of the same index, makes the quarter turn cover the inside of the rectangle: the
        // top left corner sweeps from -90 to 0 degrees.
        const float lows[4] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
        centre = corners[origin];
        low = lows[origin];
        high = low + 0.5f * kPi;
    } else if (image.fillMethod == FillMethod::Radial180) {
        const glm::vec2 mids[4] = {{r.center().x, r.yMin()},
                                   {r.xMin(), r.center().y},
                                   {r.center().x, r.yMax()},
                                   {r.xMax(), r.center().y}};
        // The same starts serve the half turn from an edge's middle: from the left edge it runs
        // from -90 to 90 degrees.
        const float lows[4] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
        centre = mids[origin];
        low = lows[origin];
        high = low + kPi;
    } else {
        const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
        low = starts[origin];
        high = low + 2.0f * kPi;
    }
    const bool fromHigh = image.fillClockwise;
    float a0, a1;
    if (image.fillMethod == FillMethod::Radial360) {
        a0 = low;
        // A full circle has a single starting direction, so clockwise goes down from `low`. The
        // partial sweeps below start from `high` instead, to stay within their range.
        a1 = image.fillClockwise ? low - 2.0f * kPi * amount : low + 2.0f * kPi * amount;
    } else if (fromHigh) {
        a0 = high;
        a1 = high - (high - low) * amount;
    } else {
        a0 = low;
        a1 = low + (high - low) * amount;
    }
    // Steps follow the angle at 96 to a full turn: half of a Radial90 fill covers 45 degrees and
    // takes 12.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(a1 - a0) / (2.0f * kPi) * 96.0f)));
    glm::vec2 prev = RayToEdge(r, centre, a0);
    for (int i = 1; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 next = RayToEdge(r, centre, a);
        const glm::vec3 c[3] = {Apply(m, centre.x, centre.y), Apply(m, prev.x, prev.y),
                                Apply(m, next.x, next.y)};
        const glm::vec2 uv[3] = {uvAt(centre), uvAt(prev), uvAt(next)};
        batch_.Triangle(c, uv, color);
        prev = next;
    }
}

void UiRenderer::DrawText(const Text& text, const Rect& r, const glm::mat4& m, float scaleFactor) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    const float size = static_cast<float>(std::max(1, text.fontSize)) * scaleFactor;
    // The atlas is asked for in whole pixels, and `scale` makes up the difference: font size 15 at
    // factor 1.5 is 22.5, which asks for 23, and an atlas of that size is drawn at 22.5 / 23.
    FontAtlas* font = fonts_.Get(text.font.name, text.fontStyle, static_cast<int>(std::lround(size)));
    if (!font) return;
    const float scale = size / static_cast<float>(font->pixelSize());
    BreakLines(*font, text.text, scale, r.width, lines_);
    TextPlacement p;
    p.box = r;
    p.anchor = text.alignment;
    // The anchor's column also aligns the lines inside the block, so a centred block has centred
    // lines.
    p.lineAlign = AnchorFractions(text.alignment).x;
    p.scale = scale;
    p.lineSpacing = text.lineSpacing;
    p.color = {text.color.r, text.color.g, text.color.b, text.color.a};
    p.transform = m;
    EmitText(batch_, *font, text.text, lines_, p);
    ++drawn_;
}

}  // namespace zd
