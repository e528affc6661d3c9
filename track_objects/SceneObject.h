#pragma once
// Scenery laid beside the track, in steps of its own length.

#include <glm/vec3.hpp>

#include "track_objects/InfiniteObject.h"

namespace Corvane::InfiniteObjects {

class SceneObject : public InfiniteObject {
    ZD_COMPONENT(SceneObject)
  public:
    glm::vec3 overrideSize{0.0f};    // world units; used instead of the renderer's bounds when not zero
    bool sectionTransition = false;  // marks a change of track section
    glm::vec3 centerOffset{0.0f};    // world units; added to the measured size

    SceneObject() { objectType = ObjectType::Scene; }

    void Init() override;

    void Visit(zd::Fields& f) override;
};

}  // namespace Corvane::InfiniteObjects
