/*
 * Adds up the time the car spends without road beneath it and, past the limit, sets off the crash
 * reaction once. Start prepares the layer mask and the vehicle reference that RoadBelow needs at
 * each physics step. One step with road below clears the sum, so separate short hops never add up.
 */
#include "drive/OffRoadGuard.h"

#include "drive/CarCrashReaction.h"
#include "drive/DriveCommon.h"
#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Vehicle.h"

ZD_DEFINE_COMPONENT(OffRoadGuard)

void OffRoadGuard::Visit(zd::Fields& f) {
    f.Field("probeDistance", probeDistance);
    f.Field("graceTime", graceTime);
}

void OffRoadGuard::Start() {
    roadMask_ = zd::kAllLayers & ~zd::LayerMask::GetMask(engine(), {kPlayerLayer, kTrafficLayer});
    car_ = GetComponent<zd::VehicleController>();
}

bool OffRoadGuard::RoadBelow() {
    // The ray is the fallback for a lifted wheel, and the only test on a node without a vehicle.
    if (const zd::VehicleController* car = car_.get(); car && car->AllWheelsStandOn(roadMask_)) return true;
    zd::RaycastHit hit;
    return engine().Get<zd::PhysicsWorld>().Raycast(node().position(), {0.0f, -1.0f, 0.0f}, probeDistance,
                                                    roadMask_, hit, zd::QueryTriggerInteraction::Ignore);
}

void OffRoadGuard::OnPhysicsStep() {
    if (tripped_) return;
    if (const Manager_Game* game = Manager_Game::instance.get(); game && game->ended()) return;
    if (RoadBelow()) {
        offRoadTime = 0.0f;
        return;
    }
    offRoadTime += time().fixedDeltaTime;
    if (offRoadTime <= graceTime) return;
    // Latched before the reaction is looked up, so the warning below is logged once, not at every
    // step.
    tripped_ = true;
    if (auto* crash = GetComponent<CarCrashReaction>()) {
        crash->Crash();
    } else {
        engine().log().Warning("OffRoadGuard on '" + node().name +
                               "': no CarCrashReaction on the car; the run is not ended");
    }
}
