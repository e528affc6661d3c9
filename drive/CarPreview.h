#pragma once
// A car's model shown in a rectangle of the UI, as on the car screen: after
// every frame's Update it stands the model of the node's mesh renderer
// `distance` in front of the main camera with its middle under the middle
// of `frame`, scaled so that its length (with `margin`) spans the frame's
// width, or its height the frame's height, whichever is less, and turns it
// slowly about its height (in real time, whatever the game's time scale),
// each car seen from the same side however far off the camera's axis its
// frame lies. It shows and hides with the screen it belongs to, and the UI
// drawn over the world (a lock cover, say) lies over it too.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace zd {
class MeshRenderer;
class RectTransform;
}  // namespace zd

class CarPreview final : public zd::Behaviour {
    ZD_COMPONENT(CarPreview)
  public:
    // --- settings, in declared order
    zd::Ref<zd::RectTransform> frame;  // the UI rectangle the car is shown in
    float distance = 12.0f;            // world units in front of the camera, > 0; default 12
    float margin = 0.1f;               // of the car's size left free in the frame, [0, 1); default 0.1
    float turnSpeed = 25.0f;           // degrees the car turns per real second; default 25

    // --- run state
    float yaw = 30.0f;  // degrees the car is turned from facing the camera's right

    void Visit(zd::Fields& f) override;
    void AfterUpdate() override;

  private:
    zd::Ref<zd::MeshRenderer> model_;  // the renderer whose mesh is shown, found once
};
