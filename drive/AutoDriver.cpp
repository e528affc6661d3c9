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
// What the skill scales: the share of lookAhead seen at skill 0, the widest
// wander of the line (m) and the typical hesitation (s) at skill 0.
constexpr float kLeastSight = 0.6f;
constexpr float kMostWander = 1.6f;
constexpr float kMostHesitation = 0.8f;
// The wander drifts back towards the lane centre over this many seconds.
constexpr float kWanderSettle = 1.5f;
// Mixed into the engine's seed for the driver's own source.
constexpr std::uint32_t kNoiseSalt = 0x9e3779b9u;
}  // namespace

void AutoDriver::Visit(zd::Fields& f) {
    f.Field("cruiseSpeed", cruiseSpeed);
    f.Field("lookAhead", lookAhead);
    f.Field("laneClearance", laneClearance);
    f.Field("lanes", lanes);
    f.Field("skill", skill);
}

float AutoDriver::sight() const {
    return lookAhead * (kLeastSight + (1.0f - kLeastSight) * std::clamp(skill, 0.0f, 1.0f));
}

float AutoDriver::wanderLimit() const {
    return (1.0f - std::clamp(skill, 0.0f, 1.0f)) * kMostWander;
}

float AutoDriver::hesitation() const {
    return (1.0f - std::clamp(skill, 0.0f, 1.0f)) * kMostHesitation;
}

void AutoDriver::Start() {
    trafficLayer_ = zd::LayerMask::NameToLayer(engine(), kTrafficLayer);
    noise_.Seed(engine().random().CurrentSeed() ^ kNoiseSalt);
    if (auto* vehicle = GetComponent<zd::VehicleController>()) vehicle->SetInputSource(this);
}

bool AutoDriver::LaneBlocked(int lane, const glm::vec3& car, float seen) const {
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
                if (ahead > -6.0f && ahead < seen && std::abs(p.x - x) < laneClearance) return true;
            }
        }
    return false;
}

int AutoDriver::FreeLaneNearest(int lane, const glm::vec3& car, float seen) const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(lanes.size()); ++i) {
        if (i == lane || LaneBlocked(i, car, seen)) continue;
        if (best < 0 || std::abs(i - lane) < std::abs(best - lane)) best = i;
    }
    return best;
}

void AutoDriver::Wander(float seconds) {
    const float limit = wanderLimit();
    if (limit <= 0.0f) {
        wander_ = 0.0f;
        return;
    }
    // A drift pulled back to the centre, with steady spread of about half
    // the limit, clamped to the limit.
    const float spread = 0.5f * limit * std::sqrt(2.0f / kWanderSettle);
    const float kick = noise_.Range(-1.0f, 1.0f) * std::sqrt(3.0f * seconds);
    wander_ += -wander_ / kWanderSettle * seconds + spread * kick;
    wander_ = std::clamp(wander_, -limit, limit);
}

void AutoDriver::OnPhysicsStep() {
    if (lanes.empty()) return;
    const glm::vec3 car = node().position();
    const float dt = time().fixedDeltaTime;
    const int count = static_cast<int>(lanes.size());
    if (target_ < 0 || target_ >= count) {
        target_ = 0;
        for (int i = 1; i < count; ++i)
            if (std::abs(lanes[static_cast<std::size_t>(i)] - car.x) <
                std::abs(lanes[static_cast<std::size_t>(target_)] - car.x))
                target_ = i;
    }
    const float seen = sight();
    if (LaneBlocked(target_, car, seen)) {
        if (waited_ < 0.0f) {
            waited_ = 0.0f;
            const float typical = hesitation();
            // Mostly short, now and then long: drawn from an exponential
            // distribution with the typical wait as its mean.
            patience_ = typical > 0.0f ? -typical * std::log(std::max(1e-6f, noise_.Value())) : 0.0f;
        } else {
            waited_ += dt;
        }
        // Once it has made up its mind: the nearest free lane, if any;
        // otherwise stay and meet what comes.
        if (waited_ >= patience_) {
            if (const int free = FreeLaneNearest(target_, car, seen); free >= 0) {
                target_ = free;
                ++laneChanges_;
                waited_ = -1.0f;
            }
        }
    } else {
        waited_ = -1.0f;
    }
    Wander(dt);

    glm::vec3 velocity{0.0f};
    if (const zd::Rigidbody* body = body_.Get(node())) velocity = body->velocity();
    const float error = lanes[static_cast<std::size_t>(target_)] + wander_ - car.x;
    steering_ = std::clamp(kSteerPerMetre * error - kSteerPerLateralSpeed * velocity.x, -1.0f, 1.0f);
    const float shortfall = cruiseSpeed - velocity.z;
    pedal_ = std::clamp(kPedalPerSpeed * shortfall, 0.0f, 1.0f);
    brake_ = shortfall < -3.0f ? std::clamp(-0.2f * shortfall, 0.0f, 1.0f) : 0.0f;
}
