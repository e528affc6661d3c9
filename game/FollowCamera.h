#pragma once
// The runner's follow camera as the run controller sees it: a behaviour it
// switches off while a revive moves the player and on again afterwards (its
// enabled flag); nothing else. CameraController implements it; the run
// controller finds it in the scene before its first frame.

#include "platform/core/Behaviour.h"

namespace Corvane::Game {

class FollowCamera : public zd::Behaviour {
  protected:
    FollowCamera() = default;
};

}  // namespace Corvane::Game
