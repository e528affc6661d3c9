#pragma once
// The behaviour on the runner's camera: follows the player once a run has
// started, and keeps the screen from dimming.
//
// So far it registers itself, keeps the screen awake and records its start
// pose; the run controller switches it off during a revive. The following
// and shaking are not in yet.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/FollowCamera.h"
#include "platform/core/Ref.h"

namespace Corvane::Player {

class CameraController : public Game::FollowCamera {
    ZD_COMPONENT(CameraController)
  public:
    static zd::Ref<CameraController> instance;

    glm::vec3 startPosition{0.0f};  // the node's pose when it came alive
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void OnCreate() override;
};

}  // namespace Corvane::Player
