#pragma once
// Keeps the runner's track filled ahead of the player and moves it past the
// player: the track moves, not the player.
//
// Spawning: starting from the newest platform of the current track, it lays
// platform after platform end to end along the spawn direction until the
// newest lies beyond the horizon; with every platform it lines the track
// with scenery and puts obstacles, coins and power-ups on the platform;
// after a turn platform it builds the branches (one platform per branch per
// call). Each piece is placed by its start point: turned to face the
// direction, its centre half its length on. The next start point follows
// from the placed piece's position, its template's start offset and its
// measured size, so pieces meet without gaps, slopes and turns included.
//
// Moving: every chain (platforms and scenery, per location, and the
// leftover chain of the last turn) moves with its newest piece; at most the
// oldest piece of each chain is removed per move once it lies behind the
// player's remove horizon. A move credits its distance to the score and
// extends the track. A turn the player takes through a pending branch makes
// the branch the current track; the rest is left behind to be removed. A
// reset gathers the old track so that a new one is swapped in within one
// step; a revive moves the track back.
//
// Placing and moving allocate nothing once the pools hold enough copies.

#include <array>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/Track.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"
#include "track_objects/DistanceValueList.h"
#include "track_objects/ObjectSpawnData.h"

namespace zd {
class Node;
}

namespace Corvane::Game {
class Chaser;
class DataManager;
class RunnerCharacter;
}  // namespace Corvane::Game

namespace Corvane::InfiniteObjects {
class InfiniteObject;
class PlatformObject;
class SceneObject;
}  // namespace Corvane::InfiniteObjects

namespace Corvane::InfiniteGenerator {

class InfiniteObjectHistory;
class InfiniteObjectManager;
class SectionSelection;

class InfiniteObjectGenerator : public Game::Track {
    ZD_COMPONENT(InfiniteObjectGenerator)
  public:
    using InfiniteObject = InfiniteObjects::InfiniteObject;
    using ObjectType = InfiniteObjects::ObjectType;
    using PlatformObject = InfiniteObjects::PlatformObject;
    using SceneObject = InfiniteObjects::SceneObject;

    static zd::Ref<InfiniteObjectGenerator> instance;

    float sqrHorizon = 38000.0f;            // squared world units the track reaches ahead; default 38000
    float removeHorizon = -25.0f;           // world units behind the player before a piece goes; default -25
    float slotDistance = 2.0f;              // world units between neighbouring lanes; default 2
    bool spawnFullLength = false;           // every placement continues the run at once; default false
    bool heightReposition = false;          // level the track after sloped pieces; default false
    float reviveMoveBackDistance = -20.0f;  // world units the track moves for a revive; default -20
    DistanceValueList noCollidableProbability;  // by distance: chance 0..1 a platform gets no collidables

    // Two headings closer than this (degrees) are one: a turn onto a branch.
    static constexpr float kTurnAngleTolerance = 0.01f;

    // --- run state
    SectionSelection* sectionSelection = nullptr;  // the section selection's live instance
    glm::vec3 moveDirection{0.0f, 0.0f, 1.0f};     // the track moves against this
    glm::vec3 spawnDirection{0.0f, 0.0f, 1.0f};    // centre platforms are laid along this
    float wrongMoveDistance = 0.0f;                // moved while moveDirection differed from spawnDirection

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // Takes the run controller's player and chaser (subscribed to OnStartGame).
    void StartGame();

    // --- spawning
    // Places the saved start-up layout (the tutorial's or the ordinary one)
    // and restores the history from its snapshot; true when one was placed.
    bool ShowStartupObjects(bool tutorial) override;
    // Extends the current track to the horizon, then each pending branch by
    // at most one platform.
    void SpawnObjectRun(bool activateImmediately) override;
    // One platform at `location` from start point `position`, with its
    // collidables; none (logged) when no platform may be placed.
    PlatformObject* SpawnObjects(ObjectLocation location, const glm::vec3& position,
                                 const glm::vec3& direction, bool activateImmediately);
    PlatformObject* SpawnPlatform(int localIndex, ObjectLocation location, const glm::vec3& position,
                                  const glm::vec3& direction, bool activateImmediately);
    // The scenery beside a platform just placed; a turn platform becomes
    // the location's pending turn.
    void PlatformSpawned(PlatformObject& platform, ObjectLocation location, const glm::vec3& direction,
                         bool activateImmediately);
    SceneObject* SpawnSceneObject(int localIndex, ObjectLocation location, const glm::vec3& position,
                                  const glm::vec3& direction, bool activateImmediately);
    // Collidables of one kind on `platform` (template `platformLocalIndex`)
    // placed from start point `position`: its positions share the middle 80 %
    // of its length evenly.
    void SpawnCollidable(ObjectType objectType, const glm::vec3& position, const glm::vec3& direction,
                         ObjectLocation location, PlatformObject& platform, int platformLocalIndex,
                         bool activateImmediately);
    // The section of the next piece, and whether it needs a transition piece.
    void SetupSection(ObjectLocation location, bool isSceneObject);
    // Template `platformIndex`'s start offset turned into `platform`'s frame.
    glm::vec3 GetPrevPlatformStartPosition(const InfiniteObject& platform, int platformIndex,
                                           const glm::vec3& direction) const;

    // --- moving, turns and resets
    // moveDistance > 0: the player advances along the track.
    void MoveObjects(float moveDistance) override;
    // Lowers every chain, the player and the chaser by `amount` world units.
    void TransitionHeight(float amount);
    void SetMoveDirection(const glm::vec3& newDirection) override { moveDirection = newDirection; }
    const glm::vec3& GetMoveDirection() const override { return moveDirection; }
    bool UpdateSpawnDirection(const glm::vec3& newDirection, bool setMoveDirection, bool rightTurn,
                              bool playerAboveTurn, glm::vec3& turnOffset) override;
    glm::vec3 GetTurnOffset() const override;
    float GetSlotDistance() const override { return slotDistance; }
    float GetReviveMoveBackDistance() const override { return reviveMoveBackDistance; }
    void PrepareForRevive(bool retry) override;
    void ResetValues() override;
    void ReadyFromReset() override;

    // --- queries
    bool SpawnsStopped() const { return stopObjectSpawns; }
    // The turn platform pending at `location`, or none.
    PlatformObject* GetTurnPlatform(ObjectLocation location) const;
    const ObjectSpawnData& GetSpawnData() const { return spawnData; }

  private:
    template <class T>
    using PerLocation = std::array<T, static_cast<std::size_t>(ObjectLocation::Last)>;

    static std::size_t Loc(ObjectLocation location) { return static_cast<std::size_t>(location); }
    bool Ready() const;
    // A placed piece's start point for the piece that follows it.
    glm::vec3 NextStart(const InfiniteObject& previous, const glm::vec3& previousOffset,
                        const glm::vec3& size, float length, const glm::vec3& direction) const;
    // The start point of the branch's first platform.
    glm::vec3 BranchStart(ObjectLocation branch, const glm::vec3& direction) const;
    // Where a point lies along the player's forward axis, behind it when negative.
    float PlayerLocalZ(const glm::vec3& position) const;
    void MoveChain(InfiniteObject* top, const glm::vec3& delta) const;
    void LogNoPlatform() const;
    int TemplateNamed(const zd::Node& node, ObjectType objectType) const;

    PerLocation<zd::Ref<PlatformObject>> turnPlatform;       // the turn platform pending at each location
    PerLocation<int> turnIndex{};                            // its template's local index
    PerLocation<zd::Ref<SceneObject>> turnScene;             // the last scenery placed beside it, or none
    PerLocation<int> sceneTurnIndex{};                       // that scenery's template's local index
    std::vector<glm::vec3> platformSizes;                    // per template: x across, y rise, z length
    std::vector<glm::vec3> sceneSizes;                       // per template, likewise
    float largestSceneLength = 0.0f;                         // the longest scenery length
    std::vector<glm::vec3> platformStartPosition;            // per template: its own start offset
    std::vector<glm::vec3> sceneStartPosition;               // per template, likewise
    bool stopObjectSpawns = false;                           // moving no longer credits score or spawns
    ObjectSpawnData spawnData;                               // handed to every choice of a template
    zd::Ref<Game::RunnerCharacter> playerController;         // the run controller's player, from StartGame
    zd::Ref<zd::Node> playerTransform;                       // the player controller's node
    zd::Ref<Game::Chaser> chaseController;                   // the chasing object; may be none
    zd::Ref<Game::DataManager> dataManager;                  // the player data's live instance
    InfiniteObjectManager* infiniteObjectManager = nullptr;  // the catalogue's live instance
    InfiniteObjectHistory* infiniteObjectHistory = nullptr;  // the spawn history's live instance
    std::vector<SceneObject*> resetScenery;                  // ReadyFromReset's pieces, kept for the next
    std::vector<PlatformObject*> resetPlatforms;             // likewise
};

}  // namespace Corvane::InfiniteGenerator
