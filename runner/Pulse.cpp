/*
 * Makes a node swell and brighten in a smooth cycle driven by game time. Each frame is worked out
 * from the scale and colour stored at creation, so changes do not pile up.
 */
#include "runner/Pulse.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/presentation/render/Renderer.h"

namespace Corvane::Runner {

ZD_DEFINE_COMPONENT_NAMED(Pulse, "Corvane.Runner.Pulse")

void Pulse::Visit(zd::Fields& f) {
    f.Field("period", period);
    f.Field("swell", swell);
    f.Field("glow", glow);
}

void Pulse::OnCreate() {
    scale_ = node().localScale();
    renderer_ = node().GetComponent<zd::Renderer>();
    if (const zd::Renderer* r = renderer_.get()) colour_ = r->material().color;
}

void Pulse::Update() {
    // Also keeps fmod and the division below from a zero period.
    if (period <= 0.0f) return;
    constexpr float kTurn = 6.2831853f;
    // 0 at rest, 1 at the top of the swell.
    const float phase = 0.5f - 0.5f * std::cos(kTurn * std::fmod(time().time, period) / period);
    node().SetLocalScale(scale_ * (1.0f + swell * phase));
    if (zd::Renderer* r = renderer_.get()) {
        // A channel of 0.2 with glow 0.35 reaches 0.2 + 0.8 * 0.35 = 0.48 at the top; alpha is
        // left alone.
        const float w = glow * phase;
        zd::Color& c = r->material().color;
        c.r = colour_.r + (1.0f - colour_.r) * w;
        c.g = colour_.g + (1.0f - colour_.g) * w;
        c.b = colour_.b + (1.0f - colour_.b) * w;
    }
}

}  // namespace Corvane::Runner
