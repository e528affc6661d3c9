#pragma once
// A decoration spawner with a trigger volume: every entry of the player's car
// makes one more object (a new node, not pooled) up to 4 units ahead of the
// spawn point, kept under this node for the rest of the scene.

#include <vector>

#include "platform/core/Behaviour.h"

class Spawn3 final : public zd::Behaviour {
    ZD_COMPONENT(Spawn3)
  public:
    std::vector<zd::TemplateRef> spawnObjects;  // templates, one drawn at random per entry
    zd::Ref<zd::Node> spawnpont;                // the point to spawn at (this node once entered)
    glm::vec3 position{0.0f};                   // the last spawn position
    zd::Ref<zd::Node> obj;                      // the last object made

    void Visit(zd::Fields& f) override;
    void OnVolumeEnter(zd::Collider& other) override;
    void Example();
};
