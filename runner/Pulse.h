#pragma once
// A piece that draws the eye, an addition of this project's own for the
// runner's looks: its node swells and shrinks and its renderer brightens and
// dims, once every `period` seconds of game time, around the scale and
// colour it came alive with. A power-up on the track glows and pulses so.

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace zd {
class Renderer;
}

namespace Corvane::Runner {

class Pulse : public zd::Behaviour {
    ZD_COMPONENT(Pulse)
  public:
    // --- settings, in declared order
    float period = 0.8f;  // seconds of one swell and shrink, > 0; default 0.8
    float swell = 0.15f;  // share of its scale it swells by at the top; default 0.15
    float glow = 0.35f;   // share of white mixed into its colour at the top, [0, 1]; default 0.35

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Update() override;

  private:
    glm::vec3 scale_{1.0f};           // the node's scale when it came alive
    zd::Color colour_;                // the renderer's colour then
    zd::Ref<zd::Renderer> renderer_;  // on the own node; may be absent
};

}  // namespace Corvane::Runner
