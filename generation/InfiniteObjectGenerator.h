#pragma once
// Keeps the runner's track filled ahead of the player and moves it past the
// player: the track moves, not the player. Moving credits the distance to
// the score and extends the track; a revive moves it back; a reset gathers
// the old track so that a new one can be swapped in within one step.
//
// So far it holds its settings and directions and the operations the run
// controller calls; moving shifts no pieces and spawning places none until
// the catalogue and the spawn history are connected.

#include <glm/vec3.hpp>

#include "game/Track.h"
#include "platform/core/Ref.h"

namespace zd {
class Node;
}

namespace Corvane::Game {
class DataManager;
class RunnerCharacter;
}  // namespace Corvane::Game

namespace Corvane::InfiniteGenerator {

class InfiniteObjectGenerator : public Game::Track {
    ZD_COMPONENT(InfiniteObjectGenerator)
  public:
    static zd::Ref<InfiniteObjectGenerator> instance;

    float sqrHorizon = 38000.0f;            // squared world units the track reaches ahead; default 38000
    float removeHorizon = -25.0f;           // world units behind the player before a piece goes; default -25
    float slotDistance = 2.0f;              // world units between neighbouring lanes; default 2
    bool spawnFullLength = false;           // every placement continues the run at once; default false
    bool heightReposition = false;          // level the track after sloped pieces; default false
    float reviveMoveBackDistance = -20.0f;  // world units the track moves for a revive; default -20

    glm::vec3 moveDirection{0.0f, 0.0f, 1.0f};   // the track moves against this
    glm::vec3 spawnDirection{0.0f, 0.0f, 1.0f};  // centre platforms are laid along this
    float wrongMoveDistance = 0.0f;              // moved while moveDirection differed from spawnDirection
    bool stopObjectSpawns = false;               // moving no longer credits score or spawns
    zd::Ref<Game::RunnerCharacter> playerController;  // the run controller's, taken when a run starts
    zd::Ref<zd::Node> playerTransform;                // the player controller's node
    zd::Ref<Game::DataManager> dataManager;

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // Takes the run controller's player when a run starts (subscribed to OnStartGame).
    void StartGame();
    // True when a saved layout was placed.
    bool ShowStartupObjects(bool tutorial) override;
    void SpawnObjectRun(bool activateImmediately) override;
    // moveDistance > 0: the player advances along the track.
    void MoveObjects(float moveDistance) override;
    void SetMoveDirection(const glm::vec3& newDirection) { moveDirection = newDirection; }
    const glm::vec3& GetMoveDirection() const override { return moveDirection; }
    float GetReviveMoveBackDistance() const override { return reviveMoveBackDistance; }
    // retry: advance by a tenth of reviveMoveBackDistance; otherwise undo the
    // distance run off the track and put the player reviveMoveBackDistance back.
    void PrepareForRevive(bool retry) override;
    void ResetValues() override;
    void ReadyFromReset() override;
};

}  // namespace Corvane::InfiniteGenerator
