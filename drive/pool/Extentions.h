#pragma once
// Spawn and despawn written on the template or the node itself; both go
// through the scene's pool manager.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Node.h"
#include "platform/core/Template.h"

namespace Stashbay {

class Extentions {
  public:
    Extentions() = delete;

    // A copy of `original` from the first pool that keeps it; null when none.
    static zd::Node* Spawn(const zd::Template& original, const glm::vec3& position,
                           const glm::quat& rotation);
    template <class T>
    static T* Spawn(const zd::Template& original, const glm::vec3& position, const glm::quat& rotation) {
        zd::Node* copy = Spawn(original, position, rotation);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    static void Despawn(zd::Node* node);
};

}  // namespace Stashbay
