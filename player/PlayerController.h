#pragma once
// The behaviour on the runner character. It keeps the player's lane, the
// position and heading the player should have on the track (its target), the
// platform under the player with its curve progress, and the offsets that
// turns and curves add to the player's placement. It answers the run
// controller, the generator, the trigger volumes, the input controller, the
// chaser and the store preview.
//
// It has no per-frame step and no jump, slide or attack: it never moves its
// node towards the target it computes and never advances its curve
// progress. Its node is placed only by a full reset (at its start pose) and
// by UpdateForwardVector, and lowered by TransitionHeight. A per-frame driver
// may read the target, the curve progress and the forward speeds.
//
// Init (run by Start, once the scene's camera, generator, power-up manager
// and run controller have come alive, and before the first run) binds the
// collaborators and the character's launcher and animation, prepares the
// forward speeds, resets, and leaves the controller disabled. A store
// preview of the character never starts, so it only registers itself. A run enables it (StartGame); the end
// of a run disables it unless the player is in the air; pausing disables it and resuming enables it. An
// obstacle hit is taken only while it is enabled.
//
// Lanes: currentSlotPosition is Left, Center or Right; after a lane change
// targetHorizontalPosition is the lane times the generator's slotDistance.
// Every change of lane, sideways offset, heading or offsets recomputes the
// target with the heading of targetRotation, unless a refused turn has
// frozen it (canUpdatePosition false, until the next reset).

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/RunnerCharacter.h"
#include "game/shared/CoroutineData.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "track_objects/DistanceValueList.h"

namespace zd {
class CapsuleCollider;
class Node;
class ParticleSystem;
}  // namespace zd

namespace Corvane::Game {
class GameManager;
class PowerUps;
class Track;
}  // namespace Corvane::Game

namespace Corvane::InfiniteObjects {
class ObstacleObject;
class PlatformObject;
}  // namespace Corvane::InfiniteObjects

namespace Corvane::Player {

class CameraController;
class PlayerAnimation;
class ProjectileManager;

class PlayerController : public Game::RunnerCharacter {
    ZD_COMPONENT(PlayerController)
  public:
    // The most recently created controller.
    static zd::Ref<PlayerController> instance;

    // --- settings, in declared order
    int maxCollisions = 0;  // not 0: the chaser stays in view for good once it has approached; default 0
    InfiniteGenerator::DistanceValueList forwardSpeeds;  // world units per second by distance travelled
    float stumbleDuration = 1.0f;  // seconds an obstacle hit makes the player stumble; <= 0: none; default 1
    float jumpHeight = 5.0f;       // world units; Init copies jumpForce into it when it is 0; default 5
    float gravity = -15.0f;  // world units per second squared of a jump; Init copies jumpDownwardForce when 0
    AttackType attackType = AttackType::None;  // with Projectile, Init binds the node's projectile manager
    bool restrictTurns = true;                 // turns only while above a turn platform; default true
    bool restrictTurnsToTurnTrigger = false;   // restricted even above a turn platform; default false
    bool autoTurn = false;           // a restricted trigger turn keeps the trigger's side; default false
    float jumpForce = 0.0f;          // deprecated name of jumpHeight; default 0
    float jumpDownwardForce = 0.0f;  // deprecated name of gravity; default 0
    zd::Ref<zd::ParticleSystem> coinCollectionParticleSystem;           // a primary coin reached the player
    zd::Ref<zd::ParticleSystem> secondaryCoinCollectionParticleSystem;  // a secondary coin; may be unset
    zd::Ref<zd::ParticleSystem> collisionParticleSystem;                // played where an obstacle was hit
    std::vector<zd::Ref<zd::ParticleSystem>> powerUpParticleSystem;     // one per power-up type, 0..3
    zd::Ref<zd::ParticleSystem> groundCollisionParticleSystem;          // paused and resumed with the run
    zd::Ref<zd::Node> coinMagnetTrigger;          // the coin magnet's volume, active while the magnet runs
    float simultaneousTurnPreventionTime = 2.0f;  // seconds; a reset sets turnTime to minus this; default 2

    // --- run state, in declared order
    float totalMoveDistance = 0.0f;  // world units travelled in the run; 0 after a full reset
    SlotPosition currentSlotPosition = SlotPosition::Center;  // the lane the player is in
    glm::quat targetRotation = zd::kIdentityRotation;         // the heading the player should have
    glm::vec3 targetPosition{0.0f};         // where the player should be; only x and z are kept
    float targetHorizontalPosition = 0.0f;  // world units right of the lane centre line along the heading
    bool canUpdatePosition = true;          // false after a refused turn: the target stays frozen
    float minForwardSpeed = 0.0f;           // smallest of forwardSpeeds
    float maxForwardSpeed = 0.0f;           // largest of forwardSpeeds
    float forwardSpeedDelta = 0.0f;         // max - min
    float jumpSpeed = 0.0f;                 // vertical speed; 0 after a reset
    bool isJumping = false;
    bool isJumpPending = false;
    bool isSliding = false;
    bool isStumbling = false;                         // set by an obstacle hit for stumbleDuration
    bool turnRightRequest = false;                    // side of the last turn request that was refused
    float turnTime = 0.0f;                            // -simultaneousTurnPreventionTime after a reset
    bool onGround = true;                             // a lane change takes effect only on the ground
    zd::Ref<zd::Node> prevHitTransform;               // cleared on reset
    float reviveTime = -1.0f;                         // -1 after a full reset
    int platformLayer = 0;                            // mask of the layer "Platform"
    int floorLayer = 0;                               // mask of the layer "Floor"
    int wallLayer = 0;                                // mask of the layer "Wall"
    int obstacleLayer = 0;                            // mask of the layer "Obstacle"
    glm::vec3 startPosition{0.0f};                    // the node's position when Init ran
    glm::quat startRotation = zd::kIdentityRotation;  // the node's rotation when Init ran
    glm::vec3 turnOffset{0.0f};                       // offset of the track axis after the last turn
    glm::vec3 curveOffset{0.0f};                      // offset of the player from that axis where it turned
    glm::vec3 prevTurnOffset{0.0f};                   // turnOffset before the last turn or curve exit
    zd::Ref<InfiniteObjects::PlatformObject> platformObject;  // found under the player at the last turn
    float curveMoveDistance = 0.0f;                           // world units along the current curve
    float curveTime = -1.0f;                     // -1 off a curve; 0 from the moment a curve starts
    int curveDistanceMapIndex = 0;               // current segment of the curve's distance map
    bool followCurve = false;                    // the player follows the current curved platform
    Game::CoroutineData slideData;               // timing of the slide routine
    Game::CoroutineData stumbleData;             // timing of the stumble routine
    bool pauseCollisionParticlePlaying = false;  // which effects were playing when the run paused
    bool pauseCoinParticlePlaying = false;
    bool pauseSecondaryCoinParticlePlaying = false;
    bool pauseGroundParticlePlaying = false;
    zd::Ref<zd::Node> thisTransform;               // own node, bound by Init
    zd::Ref<zd::CapsuleCollider> capsuleCollider;  // on the own node; may be absent
    zd::Ref<ProjectileManager> projectileManager;  // on the own node with attackType Projectile
    zd::Ref<CameraController> cameraController;    // collaborators, not owned
    zd::Ref<Game::Track> infiniteObjectGenerator;  // the track generator
    zd::Ref<Game::PowerUps> powerUpManager;
    zd::Ref<Game::GameManager> gameManager;
    zd::Ref<PlayerAnimation> playerAnimation;  // on the own node or below it; may be absent

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // --- set-up, lanes and target
    void Init();
    // The character's own parts: the projectile manager (attackType
    // Projectile) and the animation. Reset, re-based and ended with the
    // controller.
    void BindAttackAndAnimation();
    void ResetValues(bool fromRevive) override;
    // Enables the controller for the run.
    void StartGame() override;
    // One lane to the right or left, no further than the outer lanes.
    void ChangeSlots(bool right);
    void ChangeSlots(SlotPosition targetSlot);
    SlotPosition GetCurrentSlotPosition() const { return currentSlotPosition; }
    // Moves the sideways offset by `amount` world units, within one lane either side.
    void MoveHorizontally(float amount);
    void UpdateTargetPosition(float yAngle);
    bool InAir() const { return !onGround; }
    // aboveTurn: whether the platform recorded at the last turn turns; else whether it slopes.
    bool AbovePlatform(bool aboveTurn) const;

    // --- turns and curves
    // A turn to that side; fromInputManager: a request of the player, else a
    // trigger volume's. False when refused before reaching the track.
    bool Turn(bool rightTurn, bool fromInputManager);
    void CheckForCurvedPlatform();
    // The point `distance` along the current platform's curve, in world space.
    glm::vec3 GetCurvePoint(float distance, bool updateMapIndex);
    void UpdateForwardVector(const glm::vec3& forward) override;
    void TransitionHeight(float amount) override;

    // --- collisions, pickups, end and pause
    void ObstacleCollision(zd::Node& obstacle, const glm::vec3& position);
    void ObstacleCollision(InfiniteObjects::ObstacleObject* obstacle, const glm::vec3& position) override;
    void CoinCollected(bool primaryCoin) override;
    void ActivatePowerUp(Game::PowerUpTypes powerUpType, bool activate) override;
    // Keeps the vertical speed for a fall into a pit (and while sliding);
    // stays enabled while in the air, so that a fall can finish.
    void GameOver(Game::GameOverType gameOverType) override;
    // Subscribed to the run controller's OnPauseGame by Init.
    void GamePaused(bool paused);

  private:
    bool PowerUpActive(Game::PowerUpTypes powerUpType) const;
    // The curve offset that puts the target where the node stands, across the heading `yaw`.
    void RebaseCurveOffset(float yaw);
    zd::ParticleSystem* PowerUpEffect(Game::PowerUpTypes powerUpType) const;
    zd::Routine Stumble();
    zd::Routine DoSlide();

    zd::Ref<Game::GameManager> pauseSource_;  // whose OnPauseGame GamePaused is subscribed to
};

}  // namespace Corvane::Player
