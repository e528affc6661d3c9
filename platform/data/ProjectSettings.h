#pragma once
// The project's settings as the engine and the game read them: the names of
// the 32 layers, the tag names, which layers collide, the build list and the
// first scene, the fixed time step. Filled from assets/project.json by
// LoadProject; until then it holds the built-in layers and tags.
//
//   auto& project = engine.Get<ProjectSettings>();
//   int player = project.NameToLayer("Player");
//   std::uint32_t mask = project.CollisionMask(player);  // bit i: collides with layer i

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineExtension.h"

namespace zd {

class Engine;

class ProjectSettings final : public EngineExtension {
  public:
    static constexpr int kLayerCount = 32;

    explicit ProjectSettings(Engine&);

    // --- layers
    // The layer of that name, or -1.
    int NameToLayer(std::string_view name) const;
    // The layer's name; empty for an unnamed slot or a number outside 0..31.
    std::string_view LayerToName(int layer) const;
    // Bits of the named layers (unknown names add nothing).
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    void SetLayerName(int layer, std::string name);

    // --- tags ("Untagged" and the other built-in tags are always there)
    const std::vector<std::string>& tags() const { return tags_; }
    bool HasTag(std::string_view tag) const;
    void AddTag(std::string tag);

    // --- the physics layer matrix: every pair collides unless ignored
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Bit i set: `layer` collides with layer i. 0 for a number outside 0..31.
    std::uint32_t CollisionMask(int layer) const;

    // --- scenes and time
    std::vector<std::string> buildList;  // scene names in build-index order
    std::string firstScene;              // the scene the program opens with
    float fixedTimeStep = 0.02f;         // seconds per fixed step

  private:
    std::array<std::string, kLayerCount> layers_;
    std::vector<std::string> tags_;
    std::array<std::uint32_t, kLayerCount> collides_;
};

}  // namespace zd
