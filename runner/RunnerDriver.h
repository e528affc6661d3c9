#pragma once
// The per-frame step that makes a runner run go: an addition of this
// project's own, next to the framework, which has none. It calls the
// framework's public operations only and adds no rule of its own to them.
//
// Each frame while the run controller has a run going (active, not paused,
// not reviving) and the player controller is enabled:
// - the forward speed comes from the player's forwardSpeeds at the distance
//   run so far; the frame's distance is added to totalMoveDistance;
// - the generator moves the track by that distance (MoveObjects);
// - the platform under the player is recorded on the controller the way a
//   turn records it (CheckForCurvedPlatform); on a curve the progress along
//   it advances by the distance and the target follows the curve;
// - the player's node eases towards the controller's target position (x and
//   z) and heading, so lane changes, turns and curves glide;
// - the node keeps to the ground below it: it climbs slopes, follows them
//   down, and falls under the player's gravity where there is no ground (a
//   pit's volume then ends the run).
// A turn the player asks for (RequestTurn) is for the pending turn platform
// ahead that offers that side: the platform's turn trigger is told the
// player has turned (so it turns the player no more), and the driver takes
// the turn through the player controller in the frame the player comes
// nearest the platform's centre, where the trigger would have.
// Jump and slide are timed actions that only a scene which enables them
// has: a jump is an arc of the player's jumpHeight under its gravity, a
// slide lowers the capsule for slideDuration. After the run has ended a
// fall that has started goes on to its end.

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::Game {
class GameManager;
}

namespace Corvane::InfiniteObjects {
class PlatformObject;
}

namespace Corvane::Player {
class PlayerController;
}

namespace Corvane::Runner {

class RunnerDriver : public zd::Behaviour {
    ZD_COMPONENT(RunnerDriver)
  public:
    static zd::Ref<RunnerDriver> instance;

    // --- settings, in declared order
    bool jumpEnabled = false;     // Jump starts an arc; default false
    bool slideEnabled = false;    // Slide lowers the capsule for a while; default false
    float slideDuration = 0.75f;  // seconds of a slide; default 0.75
    float slideHeight = 0.5f;     // share of the capsule's height kept while sliding, (0, 1]; default 0.5
    float sideRate = 14.0f;       // per second: how fast the node closes on the target across; default 14
    float turnRate = 10.0f;       // per second: how fast the heading closes on the target's; default 10
    float stepHeight = 0.6f;      // world units of higher ground the node climbs at once; default 0.6
    float snapDown = 0.35f;   // world units the node follows the ground down without falling; default 0.35
    float fallLimit = 30.0f;  // world units below its start a fall stops; default 30
    float turnReach = 14.0f;  // world units ahead a turn platform may be to take a request; default 14

    // --- run state
    float distanceRun = 0.0f;  // world units the track moved in the last frame
    float slideLeft = 0.0f;    // seconds of the running slide; 0 when none
    int turnRequest = 0;       // -1 left, 1 right: a requested turn waiting for its platform; 0 none

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;

    // A run is going and the player moves.
    bool Running() const;
    // The player controller of the run, or null.
    Player::PlayerController* Player() const;
    // The pending turn platform within turnReach ahead of the player that
    // turns to that side, or null.
    InfiniteObjects::PlatformObject* TurnAhead(bool right) const;
    // Asks for a turn to that side at the turn ahead; false (and nothing
    // asked) when no turn ahead offers that side.
    bool RequestTurn(bool right);
    // Starts a jump (when enabled, running and on the ground); true when it started.
    bool Jump();
    // Starts a slide (when enabled, running, on the ground and not sliding); true when it started.
    bool Slide();

  private:
    void Advance(Player::PlayerController& player, float dt);
    void RecordPlatform(Player::PlayerController& player);
    void Steer(Player::PlayerController& player, float dt);
    void KeepToGround(Player::PlayerController& player, float dt);
    void EndSlide(Player::PlayerController& player);
    void TakeRequestedTurn(Player::PlayerController& player);
    // How far ahead of the player a point lies along the track's direction.
    float Ahead(const Player::PlayerController& player, const glm::vec3& point) const;

    zd::Ref<Game::GameManager> gameManager_;  // the run controller, from its instance slot
    int groundMask_ = 0;                      // the layers the player stands on
    float capsuleHeight_ = 0.0f;              // the capsule's height and centre before a slide
    float capsuleCentre_ = 0.0f;
    float startHeight_ = 0.0f;                               // the node's height when the run started falling
    zd::Ref<InfiniteObjects::PlatformObject> turnPlatform_;  // the platform turnRequest is for
};

}  // namespace Corvane::Runner
