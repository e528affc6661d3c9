#pragma once
// The chase camera behind the player's car. Half a second after the scene
// starts it takes the car tagged "kocsi"; from then on it widens its field
// of view with the car's speed, rolls with the car's sideways slide, and
// trails the car at `distance` behind and `height` above, turning after the
// car's heading faster the faster it goes (a car at rest leaves the camera's
// heading alone) and sitting one unit lower at walking pace. It keeps still
// while game time stands, and stops following once disabled (the crash
// reaction does that at the freeze).

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace zd {
class Camera;
class Rigidbody;
}  // namespace zd

class CarChaseCamera final : public zd::Behaviour {
    ZD_COMPONENT(CarChaseCamera)
  public:
    // --- settings, in declared order
    float distance = 6.0f;          // world units behind the car, horizontally; default 6
    float height = 2.0f;            // world units above the car at speed; default 2
    float heightOffset = 0.75f;     // height of the look-at point above the car's origin; default 0.75
    float heightDamping = 2.0f;     // height follow rate per second; default 2
    float rotationDamping = 15.0f;  // heading follow rate per second; default 15 (from speed when smoothing)
    bool useSmoothRotation = true;  // derive rotationDamping from the car's speed every frame; default true
    float minimumFOV = 50.0f;       // field of view at rest, degrees; default 50
    float maximumFOV = 70.0f;       // field of view from 50 units per second on, degrees; default 70
    float maximumTilt = 15.0f;      // kept for the designer data; the roll limit is fixed at 10 degrees

    // --- run state
    zd::Ref<zd::Node> playerCar;         // the car followed, from 0.5 s after start
    zd::Ref<zd::Rigidbody> playerRigid;  // its rigid body
    zd::Ref<zd::Camera> cam;             // the camera on this node
    float tiltAngle = 0.0f;              // smoothed sideways speed of the car (units per second, [-35, 35])

    // Seconds of game time before the car is looked up.
    static constexpr double kCarWait = 0.5;
    // Most the camera rolls, degrees either way.
    static constexpr float kMaximumRoll = 10.0f;
    // Per-layer culling distances set at start (layer, world units); all others use the far plane.
    struct LayerCull {
        int layer;
        float distance;
    };
    static constexpr LayerCull kLayerCulls[] = {
        {9, 300.0f}, {10, 60.0f}, {11, 300.0f}, {13, 50.0f}, {14, 1300.0f}};

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;
    void AfterUpdate() override;

  private:
    zd::Routine wait1();
    float CarSpeed() const;

    // The heading the camera was given last frame (degrees, [0, 360)), kept
    // while its node still has the rotation written with it (`written_`); a
    // rotation set by anything else is read back instead.
    float heading_ = 0.0f;
    glm::quat written_{0.0f, 0.0f, 0.0f, 0.0f};  // no rotation: nothing written yet
};
