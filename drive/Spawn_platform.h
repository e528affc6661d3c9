#pragma once
// On every road-piece template, with a trigger volume covering the piece:
// when the player's car enters the piece, the piece four lengths ahead is
// laid (381.3 units on); when the car leaves it, the piece goes back to its pool.

#include "platform/core/Behaviour.h"

class Spawn_platform final : public zd::Behaviour {
    ZD_COMPONENT(Spawn_platform)
  public:
    zd::Ref<zd::Node> Manager;  // the "PoolsManager" node, found when the copy first starts
    glm::vec3 position{0.0f};   // designer value; nothing reads it
    zd::Ref<zd::Node> obj;      // designer reference; nothing reads it

    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnVolumeEnter(zd::Collider& other) override;
    void OnVolumeExit(zd::Collider& other) override;
    void Example();
};
