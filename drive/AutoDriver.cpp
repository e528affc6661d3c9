#include "drive/AutoDriver.h"

#include <algorithm>
#include <cmath>

#include "drive/DriveCommon.h"
#include "drive/pool/PoolsManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

ZD_DEFINE_COMPONENT(AutoDriver)

namespace {
// Steering from the lateral error (per metre) and the lateral speed (per m/s).
constexpr float kSteerPerMetre = 0.25f;
constexpr float kSteerPerLateralSpeed = 0.35f;
// Pedal per m/s below the cruising speed.
constexpr float kPedalPerSpeed = 0.4f;
}  // namespace

void AutoDriver::Visit(zd::Fields& f) {
    f.Field("cruiseSpeed", cruiseSpeed);
    f.Field("lookAhead", lookAhead);
    f.Field("laneClearance", laneClearance);
    f.Field("lanes", lanes);
}

void AutoDriver::Start() {
    trafficLayer_ = zd::LayerMask::NameToLayer(engine(), kTrafficLayer);
    if (auto* vehicle = GetComponent<zd::VehicleController>()) vehicle->SetInputSource(this);
}

bool AutoDriver::LaneBlocked(int lane, const glm::vec3& car) const {
    const float x = lanes[static_cast<std::size_t>(lane)];
    Stashbay::PoolsManager* manager = Stashbay::PoolsManager::Instance(engine());
    for (const auto& pool : manager->pools)
        for (const auto& copy : pool->spawned) {
            const zd::Node* root = copy.get();
            if (!root || !root->activeInHierarchy()) continue;
            for (const zd::Node* body : root->children()) {
                if (body->layer != trafficLayer_) continue;
                const glm::vec3 p = body->position();
                const float ahead = p.z - car.z;
                if (ahead > -6.0f && ahead < lookAhead && std::abs(p.x - x) < laneClearance) return true;
            }
        }
    return false;
}

void AutoDriver::OnPhysicsStep() {
    if (lanes.empty()) return;
    const glm::vec3 car = node().position();
    const int count = static_cast<int>(lanes.size());
    if (target_ < 0 || target_ >= count) {
        target_ = 0;
        for (int i = 1; i < count; ++i)
            if (std::abs(lanes[static_cast<std::size_t>(i)] - car.x) <
                std::abs(lanes[static_cast<std::size_t>(target_)] - car.x))
                target_ = i;
    }
    if (LaneBlocked(target_, car)) {
        // The nearest free lane, if any; otherwise stay and meet what comes.
        int best = -1;
        for (int i = 0; i < count; ++i) {
            if (i == target_ || LaneBlocked(i, car)) continue;
            if (best < 0 || std::abs(i - target_) < std::abs(best - target_)) best = i;
        }
        if (best >= 0) {
            target_ = best;
            ++laneChanges_;
        }
    }

    glm::vec3 velocity{0.0f};
    if (const zd::Rigidbody* body = body_.Get(node())) velocity = body->velocity();
    const float error = lanes[static_cast<std::size_t>(target_)] - car.x;
    steering_ = std::clamp(kSteerPerMetre * error - kSteerPerLateralSpeed * velocity.x, -1.0f, 1.0f);
    const float shortfall = cruiseSpeed - velocity.z;
    pedal_ = std::clamp(kPedalPerSpeed * shortfall, 0.0f, 1.0f);
    brake_ = shortfall < -3.0f ? std::clamp(-0.2f * shortfall, 0.0f, 1.0f) : 0.0f;
}
