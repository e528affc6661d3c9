#pragma once
// The cameras taking part in the frame (enabled, on active live nodes), in
// the order they started taking part; kept so that finding the main camera
// does not walk the scene.

#include <vector>

#include "platform/core/EngineExtension.h"

namespace zd {

class Camera;
class Engine;

class CameraList final : public EngineExtension {
  public:
    explicit CameraList(Engine&) {}
    const std::vector<Camera*>& cameras() const { return cameras_; }

  private:
    friend class Camera;
    std::vector<Camera*> cameras_;
};

}  // namespace zd
