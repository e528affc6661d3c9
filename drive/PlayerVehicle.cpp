/*
 * Resolves the tagged car to one vehicle behaviour; a match on the node itself wins, and the
 * upward search comes last, so its null is the final answer.
 */
#include "drive/PlayerVehicle.h"

#include "drive/DriveCommon.h"
#include "platform/core/Engine.h"
#include "platform/physics/Vehicle.h"

zd::VehicleController* FindPlayerVehicle(zd::Engine& engine) {
    zd::Node* car = engine.FindWithTag(kCarTag);
    if (!car) return nullptr;
    if (auto* v = car->GetComponent<zd::VehicleController>()) return v;
    if (auto* v = car->GetComponentInChildren<zd::VehicleController>(false)) return v;
    return car->GetComponentInParent<zd::VehicleController>();
}
