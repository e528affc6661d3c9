#pragma once
// Inside the vehicle: Bullet's ray-cast vehicle with our wheel rays and our
// tyre friction. Not for game code.
//
// The wheel rays go through the world's exact ray cast: they skip triggers
// (road pieces are covered by trigger volumes), the car's own colliders and
// layers the matrix keeps apart from the car's.
//
// Friction replaces Bullet's updateFriction, which limits a wheel's forward
// impulse by the grip only when that wheel also has a side impulse, so a car
// running dead straight could take any engine or brake impulse at once; here
// every wheel's combined impulse is held inside its friction circle.

#include <btBulletDynamicsCommon.h>

#include <array>

#include "platform/physics/PhysicsWorldImpl.h"

namespace zd {

class VehicleRays final : public btVehicleRaycaster {
  public:
    static constexpr int kMaxWheels = 8;  // wheels whose ground is remembered

    VehicleRays(PhysicsWorldImpl& world, int bodySlot) : world_(world), body_(bodySlot) {
        groundLayers_.fill(-1);
    }
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    // A step casts one ray per wheel, in wheel order, counted from here.
    void BeginStep() { cast_ = 0; }
    // The layer of what the wheel's ray met at the last step; -1 for nothing or an unknown wheel.
    int groundLayer(int wheel) const { return wheel >= 0 && wheel < kMaxWheels ? groundLayers_[wheel] : -1; }

  private:
    PhysicsWorldImpl& world_;
    int body_;
    std::array<int, kMaxWheels> groundLayers_;  // by wheel, as the last step's rays met them
    int cast_ = 0;                              // rays cast this step
};

class GripVehicle final : public btRaycastVehicle {
  public:
    GripVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, VehicleRays* rays)
        : btRaycastVehicle(tuning, chassis, rays), rays_(*rays) {}
    void updateVehicle(btScalar step) override {
        rays_.BeginStep();
        btRaycastVehicle::updateVehicle(step);
    }
    void updateFriction(btScalar timeStep) override;

    // Share of the sideways slip taken out per step (Bullet's bilateral constraint uses 0.2).
    btScalar sideStiffness = btScalar(0.2);

  private:
    VehicleRays& rays_;
    btAlignedObjectArray<btVector3> forward_;
    btAlignedObjectArray<btVector3> axle_;
    btAlignedObjectArray<btScalar> forwardImpulse_;
    btAlignedObjectArray<btScalar> sideImpulse_;
};

struct VehicleSimulation {
    VehicleSimulation(PhysicsWorldImpl& w, int bodySlot, std::uint64_t bodySerial)
        : world(w), slot(bodySlot), serial(bodySerial), rays(w, bodySlot) {}
    PhysicsWorldImpl& world;
    int slot;
    std::uint64_t serial;
    VehicleRays rays;
    std::unique_ptr<GripVehicle> vehicle;
    glm::vec3 com{0.0f};  // the chassis frame's offset from the node, node frame, world units
    btQuaternion wheelAxes = btQuaternion::getIdentity();  // a wheel's rest axes in the chassis frame
};

}  // namespace zd
