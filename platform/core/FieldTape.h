#pragma once
// Copies a component's settings to another of the same type: one Visit
// records the values in order, a second plays them back. References pass
// through a remap so that those pointing inside a cloned tree point at the
// clone.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Fields.h"

namespace zd {

class Component;

class FieldTape {
  public:
    using Value = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
                               Color, TemplateRef, AssetRef, ObjectId, std::size_t>;
    // Maps an original's id to its clone's, sorted by original; ids not in it stay as they are.
    using Remap = std::vector<std::pair<ObjectId, ObjectId>>;

    void Record(Component& source);
    void Play(Component& target, const Remap& remap);
    void Clear() { values_.clear(); }

  private:
    class Writer;
    class Reader;
    std::vector<Value> values_;
};

}  // namespace zd
