#include "runner/RunnerSelfPlayer.h"

#include <cmath>
#include <limits>

#include "game/Track.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Random.h"
#include "player/PlayerController.h"
#include "runner/RunnerDriver.h"
#include "track_objects/CoinObject.h"
#include "track_objects/ObstacleObject.h"
#include "track_objects/PowerUpObject.h"

namespace Corvane::Runner {

ZD_DEFINE_COMPONENT_NAMED(RunnerSelfPlayer, "Corvane.Runner.RunnerSelfPlayer")

namespace {

constexpr int kLanes = 3;         // left, centre, right: index lane + 1
constexpr int kPowerUpWorth = 5;  // coins a power-up ahead is worth when choosing a lane

}  // namespace

void RunnerSelfPlayer::Visit(zd::Fields& f) {
    f.Field("lookAhead", lookAhead);
    f.Field("danger", danger);
    f.Field("laneChangeGap", laneChangeGap);
    f.Field("jumpDistance", jumpDistance);
}

void RunnerSelfPlayer::OnCreate() {
    obstacles_.reserve(256);
    coins_.reserve(512);
    powerUps_.reserve(64);
    groundMask_ = zd::LayerMask::GetMask(engine(), {"Platform", "PlatformJump", "Floor"});
}

void RunnerSelfPlayer::Update() {
    RunnerDriver* driver = RunnerDriver::instance.get();
    if (!driver || !driver->Running()) return;
    Player::PlayerController& player = *driver->Player();
    const Game::Track* track = player.infiniteObjectGenerator.get();
    if (!track) return;

    // The track's frame at the player: forward along it, right across it,
    // and the lane centre line through the target.
    const zd::Node& self = player.node();
    const glm::vec3 forward = track->GetMoveDirection();
    const glm::vec3 right = zd::Cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
    const float lane = track->GetSlotDistance();
    const glm::vec3 centre = player.targetPosition - right * player.targetHorizontalPosition;
    const int current = static_cast<int>(player.GetCurrentSlotPosition());
    auto place = [&](const glm::vec3& at, float& ahead) {
        glm::vec3 offset = at - self.position();
        offset.y = 0.0f;
        ahead = zd::Dot(offset, forward);
        if (lane <= 0.0f) return 0;
        const float across = zd::Dot(at - centre, right) / lane;
        return static_cast<int>(std::lround(across));
    };

    // The nearest obstacle ahead and the coins ahead, lane by lane.
    float nearest[kLanes];
    bool jumpable[kLanes];
    int coins[kLanes] = {0, 0, 0};
    for (int l = 0; l < kLanes; ++l) {
        nearest[l] = std::numeric_limits<float>::infinity();
        jumpable[l] = false;
    }
    obstacles_.clear();  // the look-up adds to what it is given
    engine().FindComponents(obstacles_);
    for (const InfiniteObjects::ObstacleObject* obstacle : obstacles_) {
        if (!obstacle->CollidesWithPlayer()) continue;
        float ahead = 0.0f;
        const int l = place(obstacle->node().position(), ahead);
        if (l < -1 || l > 1 || ahead < -0.5f || ahead > lookAhead) continue;
        if (ahead < nearest[l + 1]) {
            nearest[l + 1] = ahead;
            jumpable[l + 1] = obstacle->isJump;
        }
    }
    coins_.clear();  // the look-up adds to what it is given
    engine().FindComponents(coins_);
    for (const InfiniteObjects::CoinObject* coin : coins_) {
        if (coin->IsCollecting()) continue;
        float ahead = 0.0f;
        const int l = place(coin->node().position(), ahead);
        if (l >= -1 && l <= 1 && ahead > 0.0f && ahead <= lookAhead) ++coins[l + 1];
    }
    powerUps_.clear();  // the look-up adds to what it is given
    engine().FindComponents(powerUps_);
    for (const InfiniteObjects::PowerUpObject* powerUp : powerUps_) {
        float ahead = 0.0f;
        const int l = place(powerUp->node().position(), ahead);
        if (l >= -1 && l <= 1 && ahead > 0.0f && ahead <= lookAhead) coins[l + 1] += kPowerUpWorth;
    }

    // The best lane: clear of obstacles nearby, then the most coins, then the nearest.
    int best = current;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (int l = -1; l <= 1; ++l) {
        const float clear = std::min(nearest[l + 1], lookAhead);
        const float score = (clear > danger ? 1000.0f : clear * 10.0f) + static_cast<float>(coins[l + 1]) -
                            0.5f * static_cast<float>(std::abs(l - current));
        if (score > bestScore) {
            bestScore = score;
            best = l;
        }
    }
    // A lane change passes through the neighbouring lane, which must be clear just ahead as well.
    const int step = best > current ? 1 : -1;
    const bool throughClear = best == current || nearest[current + step + 1] > 2.0f;
    if (best != current && throughClear && time().time - lastLaneChange_ >= laneChangeGap) {
        player.ChangeSlots(best > current);
        lastLaneChange_ = time().time;
    }

    // Turns: the only side, or a side drawn at random at a branch.
    if (driver->turnRequest == 0) {
        const bool canLeft = driver->TurnAhead(false) != nullptr;
        const bool canRight = driver->TurnAhead(true) != nullptr;
        if (canLeft || canRight)
            driver->RequestTurn(canLeft && canRight ? engine().random().Value() > 0.5f : canRight);
    }

    // Jumps and slides, where the driver has them: over a gap or a jump obstacle, under the rest.
    if (!player.onGround) return;
    const float mine = nearest[current + 1];
    if (mine < jumpDistance && (best == current || !throughClear)) {
        if (jumpable[current + 1] ? driver->Jump() : driver->Slide()) return;
    }
    if (driver->jumpEnabled) {
        const glm::vec3 probe = self.position() + forward * jumpDistance + glm::vec3(0.0f, 1.0f, 0.0f);
        if (!engine().Get<zd::PhysicsWorld>().Raycast(probe, {0.0f, -1.0f, 0.0f}, 3.0f, groundMask_))
            driver->Jump();
    }
}

}  // namespace Corvane::Runner
