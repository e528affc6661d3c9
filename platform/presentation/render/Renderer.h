#pragma once
// The base of everything drawn in the world: switched with `enabled`, owns
// its material, and knows its world-space bounds.

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/presentation/render/Material.h"

namespace zd {

class Renderer : public Component {
  public:
    // This renderer's own material; changes affect only this renderer.
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void SetMaterial(const Material& m) { material_ = m; }

    // World-space axis-aligned box around what is drawn.
    virtual Bounds bounds() const = 0;

    void Visit(Fields& f) override { f.Field("material", material_); }

  private:
    Material material_;  // white, no properties
};

}  // namespace zd
