#pragma once
// What the generator has placed, per track location: how far the platforms
// and the scenery reach, when each template and each kind last appeared,
// the newest and oldest piece of every chain of live pieces, which section
// the track is in, and the leftover track of the last turn.
//
// Locations: Center is the track the player is on; Left and Right are the
// branches built after a turn platform before the player has chosen one.
// When the player takes a branch (Turn) its state becomes Center's, and the
// track behind the turn with the untaken branch becomes the leftover turn
// chain, removed piece by piece as the player leaves it behind.
//
// Chains: the live platforms (and, apart, the scenery) of a location run from
// the oldest piece (bottom) to the newest (top); each piece's chain parent is
// the next newer one, so the top is the root node of its chain and moving it
// moves the whole chain. Collidables are counted but belong to no chain.
//
// Distances are summed template lengths, truncated to thousandths after
// every addition; the scenery distance snaps to the platform distance when
// within 0.1 of it.
//
// Every operation trusts its arguments: a location of Center, Left or Right,
// one of the five kinds, an object index below Init's count (checked by
// assertions in debug builds).

#include <array>
#include <vector>

#include "game/shared/SharedEnums.h"
#include "generation/PlatformDistanceDataMap.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "track_objects/InfiniteObject.h"
#include "track_objects/SpawnHistory.h"

namespace Corvane::InfiniteGenerator {

class InfiniteObjectPersistence;
class ObjectCatalogue;

class InfiniteObjectHistory : public zd::Behaviour, public SpawnHistory {
    ZD_COMPONENT(InfiniteObjectHistory)
  public:
    using InfiniteObject = InfiniteObjects::InfiniteObject;

    static inline InfiniteObjectHistory* instance = nullptr;  // the live history

    void OnCreate() override;
    void OnDestroy() override;

    // Sizes every array for `objectCount` templates, clears them and takes
    // the catalogue's live instance. The generator calls it before its
    // first frame.
    void Init(int objectCount);

    // --- queries of the active location (the appearance rules' view)
    float GetTotalDistance(bool isSceneObject) const override;
    int GetObjectTypeSpawnIndex(ObjectType objectType) const override;
    int GetObjectSpawnIndex(int objectIndex) const override;
    float GetSpawnDistance(int objectIndex) const override;
    float GetLastObjectTypeSpawnDistance(ObjectType objectType) const override;
    int GetLastLocalIndex(ObjectType objectType) const override;
    // The oldest platform in the active location's distance map; -1 when empty.
    int GetFirstPlatformIndex() const override;
    int GetFirstPlatformSection() const;

    // --- queries and updates of a given location
    int GetLastLocalIndex(ObjectLocation location, ObjectType objectType) const;
    float GetObjectLocationAngle(ObjectLocation location) const;
    InfiniteObject* GetTopInfiniteObject(ObjectLocation location, bool isSceneObject) const;
    InfiniteObject* GetBottomInfiniteObject(ObjectLocation location, bool isSceneObject) const;
    InfiniteObject* GetTopTurnInfiniteObject(bool isSceneObject) const;
    InfiniteObject* GetBottomTurnInfiniteObject(bool isSceneObject) const;
    InfiniteObject* GetSavedInfiniteObjects() const { return savedInfiniteObjects.get(); }
    void SetActiveLocation(ObjectLocation location) { activeObjectLocation = location; }
    ObjectLocation GetActiveLocation() const { return activeObjectLocation; }

    // Records a placement of template `index` of kind `objectType` at
    // `location`, `locationOffset` past the location's distance (0 for
    // platforms and scenery, which are recorded before their length is
    // added; a collidable's offset along its platform). A platform or
    // scenery piece becomes its chain's top; the previous top is returned
    // (none for other kinds or an empty chain) for the caller to hang under
    // the new piece, or, when none, to record the new piece as the bottom.
    InfiniteObject* ObjectSpawned(int index, float locationOffset, ObjectLocation location, float angle,
                                  ObjectType objectType, InfiniteObject* infiniteObject);
    InfiniteObject* ObjectSpawned(int index, float locationOffset, ObjectLocation location, float angle,
                                  ObjectType objectType);
    void SetBottomInfiniteObject(ObjectLocation location, bool isSceneObject, InfiniteObject* infiniteObject);
    // The chain's bottom moves to the next newer piece; the chain empties
    // when there is none. The caller deactivates the removed piece.
    void ObjectRemoved(ObjectLocation location, bool isSceneObject);
    // The same on the leftover turn chain.
    void TurnObjectRemoved(bool isSceneObject);
    void AddTotalDistance(float amount, ObjectLocation location, bool isSceneObject, int section);

    // --- sections
    int GetPreviousSection(ObjectLocation location, bool isSceneObject) const;
    // Also clears the group's pending transition.
    void SetPreviousSection(ObjectLocation location, bool isSceneObject, int section);
    void DidSpawnSectionTranition(ObjectLocation location, bool isSceneObject);
    bool HasSpawnedSectionTransition(ObjectLocation location, bool isSceneObject) const;

    // --- turns and resets
    // Both branches start from the Center state (called when a turn platform
    // has been placed at Center). Chain ends are left alone.
    void ResetTurnCount();
    // The player takes branch `location` (Left or Right): its state becomes
    // Center's, and the track left behind (from the untaken branch's oldest
    // platform, hung by the generator behind the oldest Center piece, up to
    // the turn platform) joins the leftover turn chain. A leftover chain of
    // an earlier turn that is still in play stays in front of it, so the
    // removals still take every piece, oldest first.
    void Turn(ObjectLocation location);
    // Gathers every live piece under one root (GetSavedInfiniteObjects: the
    // newest Center platform, else the leftover chain's newest platform) and
    // returns to the state after Init.
    void SaveObjectsReset();

    // --- snapshots
    void SaveInfiniteObjectPersistence(InfiniteObjectPersistence& persistence) const;
    // Restores everything but the turn chains, the active location, the
    // distance maps and the gathered root. A snapshot made for another
    // number of templates restores what it holds and logs a warning.
    void LoadInfiniteObjectPersistence(const InfiniteObjectPersistence& persistence);

  private:
    static constexpr std::size_t kLocations = static_cast<std::size_t>(ObjectLocation::Last);
    static constexpr std::size_t kTypes = static_cast<std::size_t>(ObjectType::Last);
    template <class T>
    using PerLocation = std::array<T, kLocations>;
    using ChainEnds = PerLocation<zd::Ref<InfiniteObject>>;

    static std::size_t Loc(ObjectLocation location);
    static std::size_t Kind(ObjectType objectType);
    std::size_t Obj(int objectIndex) const;
    std::size_t Active() const { return Loc(activeObjectLocation); }
    void Clear();

    ObjectLocation activeObjectLocation = ObjectLocation::Center;  // the location the plain queries read
    PerLocation<std::vector<int>> objectSpawnIndex;                // per template: spawn index, -1 = never
    PerLocation<std::array<int, kTypes>> objectTypeSpawnIndex;     // per kind: placement counter, from -1
    PerLocation<std::array<int, kTypes>> lastLocalIndex;           // per kind: local index of the last one
    PerLocation<std::vector<float>> lastObjectSpawnDistance;       // per template: distance of last placement
    PerLocation<std::array<float, kTypes>> latestObjectTypeSpawnDistance;  // per kind: distance, -1 = none
    PerLocation<float> objectLocationAngle{};                      // heading (degrees) of the last platform
    PerLocation<float> totalDistance{};                            // platform distance
    PerLocation<float> totalSceneDistance{};                       // scenery distance
    PerLocation<PlatformDistanceDataMap> platformDistanceDataMap;  // platform ends not yet passed by scenery
    ChainEnds topPlatformObjectSpawned, bottomPlatformObjectSpawned;
    ChainEnds topSceneObjectSpawned, bottomSceneObjectSpawned;
    zd::Ref<InfiniteObject> topTurnPlatformObjectSpawned,
        topTurnSceneObjectSpawned;  // leftover chain: newest
    zd::Ref<InfiniteObject> bottomTurnPlatformObjectSpawned,
        bottomTurnSceneObjectSpawned;              // oldest, next out
    zd::Ref<InfiniteObject> savedInfiniteObjects;  // root of the pieces gathered by the last reset
    PerLocation<int> previousPlatformSection{}, previousSceneSection{};  // section last settled in
    PerLocation<bool> spawnedPlatformSectionTransition{},
        spawnedSceneSectionTransition{};                     // transition pending
    const ObjectCatalogue* infiniteObjectManager = nullptr;  // the catalogue's live instance
};

}  // namespace Corvane::InfiniteGenerator
