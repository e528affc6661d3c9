/*
 * Adds six component types to the registry the caller passes, four colliders, the rigid body and
 * the vehicle controller; no state is kept here.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Vehicle.h"

namespace zd {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<BoxCollider2D>();
    registry.Add<Rigidbody>();
    registry.Add<VehicleController>();
}

}  // namespace zd
