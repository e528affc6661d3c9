/*
 * Records what has been spawned along the track for the Center, Left and Right locations: spawn
 * counters, distances, section state and the ends of the platform and scenery chains. A spawn goes
 * through ObjectSpawned, which reads the running total that AddTotalDistance later moves on.
 * Removals take pieces from the bottom of a chain, following parent links from older to newer. At
 * a junction ResetTurnCount seeds both branches from Center, and Turn then makes the chosen branch
 * the new Center and moves what is left behind to separate turn chains. Init must size the
 * per-object arrays before spawns are recorded or a snapshot is loaded.
 */
#include "generation/InfiniteObjectHistory.h"

#include <cassert>
#include <cmath>
#include <string>

#include "generation/InfiniteObjectPersistence.h"
#include "platform/core/Engine.h"
#include "track_objects/ObjectCatalogue.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(InfiniteObjectHistory, "InfiniteObjectHistory")

namespace {

// The enum values serve as array positions here, so the per-location and per-kind arrays can be
// indexed without a cast at each use.
constexpr auto kCenter = static_cast<std::size_t>(ObjectLocation::Center);
constexpr auto kLeft = static_cast<std::size_t>(ObjectLocation::Left);
constexpr auto kRight = static_cast<std::size_t>(ObjectLocation::Right);
constexpr auto kPlatform = static_cast<std::size_t>(InfiniteObjects::ObjectType::Platform);
constexpr auto kScene = static_cast<std::size_t>(InfiniteObjects::ObjectType::Scene);

// Towards zero, to thousandths.
float TruncateToThousandths(float value) {
    // The fraction is cut, not rounded: 12.3456 becomes 12345.6, then 12345, then 12.345, and
    // -1.2346 becomes -1.234.
    return std::trunc(value * 1000.0f) / 1000.0f;
}

}  // namespace

void InfiniteObjectHistory::OnCreate() {
    // The component created last takes over both pointers, even while an earlier one still exists.
    instance = this;
    live = this;
}

void InfiniteObjectHistory::OnDestroy() {
    // The comparison keeps a component that is destroyed late from clearing the pointers a newer
    // one has already taken over.
    if (instance == this) instance = nullptr;
    if (live == this) live = nullptr;
}

// Turns a location into an array position. The range is a precondition held by an assert, so in a
// build with NDEBUG the caller alone is answerable for it.
std::size_t InfiniteObjectHistory::Loc(ObjectLocation location) {
    const auto l = static_cast<std::size_t>(location);
    assert(l < kLocations && "a location of Center, Left or Right");
    return l;
}

std::size_t InfiniteObjectHistory::Kind(ObjectType objectType) {
    const auto t = static_cast<std::size_t>(objectType);
    assert(t < kTypes && "one of the five kinds");
    return t;
}

std::size_t InfiniteObjectHistory::Obj(int objectIndex) const {
    // Center's array stands for all three, because Init gives each location the same size. Before
    // Init that size is zero, so no index passes.
    assert(objectIndex >= 0 && static_cast<std::size_t>(objectIndex) < objectSpawnIndex[kCenter].size() &&
           "an object index below Init's count");
    return static_cast<std::size_t>(objectIndex);
}

// Sizes the per-object arrays for the catalogue's templates and starts from an empty record. A
// negative count is taken as zero. Calling it again drops the earlier record, since Clear
// overwrites old and new entries alike.
void InfiniteObjectHistory::Init(int objectCount) {
    const auto count = static_cast<std::size_t>(objectCount > 0 ? objectCount : 0);
    for (std::size_t l = 0; l < kLocations; ++l) {
        objectSpawnIndex[l].resize(count);
        lastObjectSpawnDistance[l].resize(count);
    }
    // Clear has to follow the resize: added spawn indices start at 0, which is a real spawn
    // number, and need the -1 that means "not spawned".
    Clear();
    // The catalogue is looked up here and kept, so it should be live before Init runs;
    // ObjectSpawned falls back to -1 for local indices when this is null.
    infiniteObjectManager = ObjectCatalogue::live;
}

// Returns the record to its starting state but keeps the array sizes, the catalogue pointer and
// savedInfiniteObjects. SaveObjectsReset relies on the last of these.
void InfiniteObjectHistory::Clear() {
    activeObjectLocation = ObjectLocation::Center;
    for (std::size_t l = 0; l < kLocations; ++l) {
        std::fill(objectSpawnIndex[l].begin(), objectSpawnIndex[l].end(), -1);
        // Per-object distances start at 0, which is also a possible spawn distance, so only a
        // spawn index of -1 tells that an object has not been spawned. The per-kind distances
        // below start at -1 instead.
        std::fill(lastObjectSpawnDistance[l].begin(), lastObjectSpawnDistance[l].end(), 0.0f);
        // Starting at -1 makes the first increment in ObjectSpawned give number 0.
        objectTypeSpawnIndex[l].fill(-1);
        lastLocalIndex[l].fill(-1);
        latestObjectTypeSpawnDistance[l].fill(-1.0f);
        objectLocationAngle[l] = 0.0f;
        totalDistance[l] = 0.0f;
        totalSceneDistance[l] = 0.0f;
        platformDistanceDataMap[l].ResetValues();
        topPlatformObjectSpawned[l].Reset();
        bottomPlatformObjectSpawned[l].Reset();
        topSceneObjectSpawned[l].Reset();
        bottomSceneObjectSpawned[l].Reset();
        previousPlatformSection[l] = 0;
        previousSceneSection[l] = 0;
        spawnedPlatformSectionTransition[l] = false;
        spawnedSceneSectionTransition[l] = false;
    }
    // The turn chains exist once, not per location, so they are reset outside the loop.
    topTurnPlatformObjectSpawned.Reset();
    topTurnSceneObjectSpawned.Reset();
    bottomTurnPlatformObjectSpawned.Reset();
    bottomTurnSceneObjectSpawned.Reset();
}

// --- queries of the active location ---------------------------------------

float InfiniteObjectHistory::GetTotalDistance(bool isSceneObject) const {
    return isSceneObject ? totalSceneDistance[Active()] : totalDistance[Active()];
}

int InfiniteObjectHistory::GetObjectTypeSpawnIndex(ObjectType objectType) const {
    return objectTypeSpawnIndex[Active()][Kind(objectType)];
}

// Gives the number this object's kind had reached when the object last spawned, or -1 if there was
// no spawn. Subtracting it from GetObjectTypeSpawnIndex tells how many of that kind came later: 9
// - 7 means two.
int InfiniteObjectHistory::GetObjectSpawnIndex(int objectIndex) const {
    return objectSpawnIndex[Active()][Obj(objectIndex)];
}

// A result of 0 is ambiguous by itself; check GetObjectSpawnIndex for -1 to tell "never spawned"
// from "spawned at the start".
float InfiniteObjectHistory::GetSpawnDistance(int objectIndex) const {
    return lastObjectSpawnDistance[Active()][Obj(objectIndex)];
}

float InfiniteObjectHistory::GetLastObjectTypeSpawnDistance(ObjectType objectType) const {
    return latestObjectTypeSpawnDistance[Active()][Kind(objectType)];
}

int InfiniteObjectHistory::GetLastLocalIndex(ObjectType objectType) const {
    return lastLocalIndex[Active()][Kind(objectType)];
}

// This and the section query below read the map that platform calls to AddTotalDistance fill and
// scenery calls check for removals, so the answer depends on how far both have advanced.
int InfiniteObjectHistory::GetFirstPlatformIndex() const {
    return platformDistanceDataMap[Active()].FirstIndex();
}

int InfiniteObjectHistory::GetFirstPlatformSection() const {
    return platformDistanceDataMap[Active()].FirstSection();
}

// --- queries and updates of a given location ------------------------------

int InfiniteObjectHistory::GetLastLocalIndex(ObjectLocation location, ObjectType objectType) const {
    return lastLocalIndex[Loc(location)][Kind(objectType)];
}

// This is the angle given with the newest platform at that location; spawning scenery leaves it
// alone.
float InfiniteObjectHistory::GetObjectLocationAngle(ObjectLocation location) const {
    return objectLocationAngle[Loc(location)];
}

// The top is the newest piece of the chain and the bottom the oldest. Either query gives null when
// that end is not set.
InfiniteObjects::InfiniteObject* InfiniteObjectHistory::GetTopInfiniteObject(ObjectLocation location,
                                                                             bool isSceneObject) const {
    const std::size_t l = Loc(location);
    return (isSceneObject ? topSceneObjectSpawned[l] : topPlatformObjectSpawned[l]).get();
}

InfiniteObjects::InfiniteObject* InfiniteObjectHistory::GetBottomInfiniteObject(ObjectLocation location,
                                                                                bool isSceneObject) const {
    const std::size_t l = Loc(location);
    return (isSceneObject ? bottomSceneObjectSpawned[l] : bottomPlatformObjectSpawned[l]).get();
}

InfiniteObjects::InfiniteObject* InfiniteObjectHistory::GetTopTurnInfiniteObject(bool isSceneObject) const {
    return (isSceneObject ? topTurnSceneObjectSpawned : topTurnPlatformObjectSpawned).get();
}

InfiniteObjects::InfiniteObject* InfiniteObjectHistory::GetBottomTurnInfiniteObject(
    bool isSceneObject) const {
    return (isSceneObject ? bottomTurnSceneObjectSpawned : bottomTurnPlatformObjectSpawned).get();
}

// Meant for kinds that form no chain. A platform or scene piece needs the overload below, because
// the null passed here would become the chain's top.
InfiniteObjects::InfiniteObject* InfiniteObjectHistory::ObjectSpawned(int index, float locationOffset,
                                                                      ObjectLocation location, float angle,
                                                                      ObjectType objectType) {
    return ObjectSpawned(index, locationOffset, location, angle, objectType, nullptr);
}

// Books one spawn at a location and, for platforms and scenery, makes the piece the new top. The
// former top is returned so that the caller can link it to the new piece. The bottom is not set
// here, so the first piece of a chain also needs SetBottomInfiniteObject.
InfiniteObjects::InfiniteObject* InfiniteObjectHistory::ObjectSpawned(int index, float locationOffset,
                                                                      ObjectLocation location, float angle,
                                                                      ObjectType objectType,
                                                                      InfiniteObject* infiniteObject) {
    const std::size_t l = Loc(location);
    const std::size_t i = Obj(index);
    const std::size_t t = Kind(objectType);
    const bool isScene = t == kScene;

    // Scenery and the other kinds measure against separate totals. With a platform total of 40 and
    // an offset of 5, an obstacle or platform is booked at 45. The total itself moves only in
    // AddTotalDistance.
    lastObjectSpawnDistance[l][i] = (isScene ? totalSceneDistance[l] : totalDistance[l]) + locationOffset;
    // The counter is shared by all objects of a kind, and the object stores its new value. If the
    // kind stood at 6, both now hold 7.
    objectSpawnIndex[l][i] = ++objectTypeSpawnIndex[l][t];
    latestObjectTypeSpawnDistance[l][t] = lastObjectSpawnDistance[l][i];
    lastLocalIndex[l][t] =
        infiniteObjectManager ? infiniteObjectManager->ObjectIndexToLocalIndex(index, objectType) : -1;

    // Only platforms and scenery form chains. Null here says nothing about earlier spawns, whereas
    // further down it means the chain had no top.
    if (t != kPlatform && !isScene) return nullptr;
    zd::Ref<InfiniteObject>& top = isScene ? topSceneObjectSpawned[l] : topPlatformObjectSpawned[l];
    // The old top must be read before the assignment replaces it.
    InfiniteObject* previous = top.get();
    top = infiniteObject;
    if (!isScene) objectLocationAngle[l] = angle;
    return previous;
}

// Sets the oldest piece of a chain, which is where ObjectRemoved starts. While it is null,
// removals on that chain do nothing.
void InfiniteObjectHistory::SetBottomInfiniteObject(ObjectLocation location, bool isSceneObject,
                                                    InfiniteObject* infiniteObject) {
    const std::size_t l = Loc(location);
    (isSceneObject ? bottomSceneObjectSpawned[l] : bottomPlatformObjectSpawned[l]) = infiniteObject;
}

namespace {

// Moves a chain's bottom to the next newer piece; the chain is empty once
// there is none. An empty chain stays empty.
void RemoveBottom(zd::Ref<InfiniteObjects::InfiniteObject>& bottom,
                  zd::Ref<InfiniteObjects::InfiniteObject>& top) {
    InfiniteObjects::InfiniteObject* oldest = bottom.get();
    if (!oldest) return;
    // The parent link leads from an older piece to the next newer one, so it must still be intact
    // when the piece is removed from the chain.
    bottom = oldest->GetInfiniteObjectParent();
    // Clearing the top with the bottom makes the next ObjectSpawned return null, so a new piece is
    // not linked to one that has gone.
    if (!bottom) top.Reset();
}

}  // namespace

// Call once for each piece that leaves, oldest first. Only the chain's ends are updated; the piece
// itself is not changed here.
void InfiniteObjectHistory::ObjectRemoved(ObjectLocation location, bool isSceneObject) {
    const std::size_t l = Loc(location);
    if (isSceneObject) {
        RemoveBottom(bottomSceneObjectSpawned[l], topSceneObjectSpawned[l]);
    } else {
        RemoveBottom(bottomPlatformObjectSpawned[l], topPlatformObjectSpawned[l]);
    }
}

// Does the same for track left behind at a turn, whose pieces are no longer reachable through a
// location's own chain.
void InfiniteObjectHistory::TurnObjectRemoved(bool isSceneObject) {
    if (isSceneObject) {
        RemoveBottom(bottomTurnSceneObjectSpawned, topTurnSceneObjectSpawned);
    } else {
        RemoveBottom(bottomTurnPlatformObjectSpawned, topTurnPlatformObjectSpawned);
    }
}

// Advances one running total after a piece has been placed. The platform total is the reference;
// the scenery total is pulled to it when the two nearly meet.
void InfiniteObjectHistory::AddTotalDistance(float amount, ObjectLocation location, bool isSceneObject,
                                             int section) {
    const std::size_t l = Loc(location);
    if (isSceneObject) {
        float& scene = totalSceneDistance[l];
        // Cutting after each addition keeps both totals in steps of a thousandth: 10.5 + 2.3456 is
        // stored as 12.845, not 12.8456.
        scene = TruncateToThousandths(scene + amount);
        // Small differences from cutting and from piece lengths would otherwise build up. Scenery
        // at 99.95 beside platforms at 100 snaps to 100, while scenery at 99.8 stays as it is.
        if (std::fabs(scene - totalDistance[l]) < 0.1f) scene = totalDistance[l];
        // Runs after the snap, so the map is checked against the same distance that is stored.
        platformDistanceDataMap[l].CheckForRemoval(scene);
    } else {
        totalDistance[l] = TruncateToThousandths(totalDistance[l] + amount);
        // Uses the local index of the last platform booked, so ObjectSpawned for a platform has to
        // come before this call; otherwise the entry would carry the previous platform's index.
        platformDistanceDataMap[l].AddIndex(totalDistance[l], lastLocalIndex[l][kPlatform], section);
    }
}

// --- sections --------------------------------------------------------------

int InfiniteObjectHistory::GetPreviousSection(ObjectLocation location, bool isSceneObject) const {
    const std::size_t l = Loc(location);
    return isSceneObject ? previousSceneSection[l] : previousPlatformSection[l];
}

// Also clears the transition flag, because the flag belongs to the section being entered. A call
// that repeats the same section clears it too, so DidSpawnSectionTranition must come after this
// one.
void InfiniteObjectHistory::SetPreviousSection(ObjectLocation location, bool isSceneObject, int section) {
    const std::size_t l = Loc(location);
    if (isSceneObject) {
        previousSceneSection[l] = section;
        spawnedSceneSectionTransition[l] = false;
    } else {
        previousPlatformSection[l] = section;
        spawnedPlatformSectionTransition[l] = false;
    }
}

void InfiniteObjectHistory::DidSpawnSectionTranition(ObjectLocation location, bool isSceneObject) {
    const std::size_t l = Loc(location);
    (isSceneObject ? spawnedSceneSectionTransition[l] : spawnedPlatformSectionTransition[l]) = true;
}

// True from DidSpawnSectionTranition until the next SetPreviousSection for the same location and
// group. Platforms and scenery are tracked apart.
bool InfiniteObjectHistory::HasSpawnedSectionTransition(ObjectLocation location, bool isSceneObject) const {
    const std::size_t l = Loc(location);
    return isSceneObject ? spawnedSceneSectionTransition[l] : spawnedPlatformSectionTransition[l];
}

// --- turns and resets ------------------------------------------------------

void InfiniteObjectHistory::ResetTurnCount() {
    for (const std::size_t b : {kLeft, kRight}) {
        objectSpawnIndex[b] = objectSpawnIndex[kCenter];
        lastObjectSpawnDistance[b] = lastObjectSpawnDistance[kCenter];
        objectTypeSpawnIndex[b] = objectTypeSpawnIndex[kCenter];
        lastLocalIndex[b] = lastLocalIndex[kCenter];
        latestObjectTypeSpawnDistance[b] = latestObjectTypeSpawnDistance[kCenter];
        // Each branch begins with platforms and scenery level at the turn.
        totalDistance[b] = totalDistance[kCenter];
        // With Center at 100 for platforms and 130 for scenery, both totals of each branch start
        // at 100.
        totalSceneDistance[b] = totalDistance[kCenter];
        objectLocationAngle[b] = objectLocationAngle[kCenter];
        // Center's map is not copied: a branch collects its own entries, and Turn later puts them
        // in place of Center's.
        platformDistanceDataMap[b].ResetValues();
        previousPlatformSection[b] = previousPlatformSection[kCenter];
        previousSceneSection[b] = previousSceneSection[kCenter];
        spawnedPlatformSectionTransition[b] = spawnedPlatformSectionTransition[kCenter];
        spawnedSceneSectionTransition[b] = spawnedSceneSectionTransition[kCenter];
    }
}

namespace {

// Adds the track just left (from `newBottom`, the untaken branch's oldest
// piece or the old track's, up to `newTop`, the turn platform) to a group's
// leftover chain. An earlier leftover still in play stays in front: its
// newest piece hangs under `newBottom`, so the removals run through the
// whole chain, oldest first, one piece at a time.
void ExtendTurnChain(zd::Ref<InfiniteObjects::InfiniteObject>& turnTop,
                     zd::Ref<InfiniteObjects::InfiniteObject>& turnBottom,
                     InfiniteObjects::InfiniteObject* newBottom, InfiniteObjects::InfiniteObject* newTop) {
    if (!newTop) return;  // nothing was left behind
    if (InfiniteObjects::InfiniteObject* leftover = turnTop.get()) {
        // If A, B are left over and C, D are added, B gets C as its parent, the bottom stays A and
        // the top becomes D, so removals run A, B, C, D. Without this link they would stop after
        // B. When there is no new bottom, the link goes straight to the new top.
        leftover->SetInfiniteObjectParent(newBottom ? *newBottom : *newTop);
    } else {
        turnBottom = newBottom;
    }
    turnTop = newTop;
}

}  // namespace

// Makes the chosen branch the new Center in three steps: copy its counters and distances, hand the
// old track and the untaken branch to the turn chains, then move the branch's chain ends over. The
// last two must keep this order, since the second reads ends that the third overwrites.
void InfiniteObjectHistory::Turn(ObjectLocation location) {
    const std::size_t b = Loc(location);
    assert(b != kCenter && "Turn takes the Left or Right branch");

    const std::size_t count = objectSpawnIndex[kCenter].size();
    for (std::size_t i = 0; i < count; ++i) {
        lastObjectSpawnDistance[kCenter][i] = lastObjectSpawnDistance[b][i];
        // A branch entry of -1 holds no spawn, so Center's number survives. The distance above is
        // copied either way.
        if (objectSpawnIndex[b][i] != -1) objectSpawnIndex[kCenter][i] = objectSpawnIndex[b][i];
    }
    for (std::size_t t = 0; t < kTypes; ++t) {
        // The same guard keeps the kind's counter from falling back to -1, which would restart its
        // numbering at 0. The local index and distance below are taken over as they are.
        if (objectTypeSpawnIndex[b][t] != -1) objectTypeSpawnIndex[kCenter][t] = objectTypeSpawnIndex[b][t];
        lastLocalIndex[kCenter][t] = lastLocalIndex[b][t];
        latestObjectTypeSpawnDistance[kCenter][t] = latestObjectTypeSpawnDistance[b][t];
    }
    totalDistance[kCenter] = totalDistance[b];
    totalSceneDistance[kCenter] = totalSceneDistance[b];
    objectLocationAngle[kCenter] = objectLocationAngle[b];
    platformDistanceDataMap[kCenter].CopyFrom(platformDistanceDataMap[b]);
    previousPlatformSection[kCenter] = previousPlatformSection[b];
    previousSceneSection[kCenter] = previousSceneSection[b];
    spawnedPlatformSectionTransition[kCenter] = spawnedPlatformSectionTransition[b];
    spawnedSceneSectionTransition[kCenter] = spawnedSceneSectionTransition[b];

    // The untaken branch, hung by the generator under the oldest Center
    // piece, is where the leftover chain starts; without one it starts at
    // the old track's oldest piece. Each group asks its own chain, so that
    // a branch with platforms but no scenery does not leave the old
    // scenery without a bottom.
    // When the old track's chain of a group has already gone (its scenery
    // all behind the player), the untaken branch alone is left behind: its
    // newest piece closes the leftover chain, so it still goes.
    const std::size_t other = b == kRight ? kLeft : kRight;
    // On a turn to the Right, Left is the other branch. If Left holds L1, L2 and Center C1, C2,
    // the chain starts at L1 and runs L1, L2, C1, C2. If Left is empty, it starts at C1.
    const std::size_t platformFrom = bottomPlatformObjectSpawned[other] ? other : kCenter;
    const std::size_t sceneFrom = bottomSceneObjectSpawned[other] ? other : kCenter;
    InfiniteObjects::InfiniteObject* platformTop = topPlatformObjectSpawned[kCenter].get();
    InfiniteObjects::InfiniteObject* sceneTop = topSceneObjectSpawned[kCenter].get();
    ExtendTurnChain(topTurnPlatformObjectSpawned, bottomTurnPlatformObjectSpawned,
                    bottomPlatformObjectSpawned[platformFrom].get(),
                    platformTop ? platformTop : topPlatformObjectSpawned[other].get());
    ExtendTurnChain(topTurnSceneObjectSpawned, bottomTurnSceneObjectSpawned,
                    bottomSceneObjectSpawned[sceneFrom].get(),
                    sceneTop ? sceneTop : topSceneObjectSpawned[other].get());

    // From here on Center's old ends are reachable only through the turn chains, which is why
    // those were extended first.
    topPlatformObjectSpawned[kCenter] = topPlatformObjectSpawned[b];
    bottomPlatformObjectSpawned[kCenter] = bottomPlatformObjectSpawned[b];
    topSceneObjectSpawned[kCenter] = topSceneObjectSpawned[b];
    bottomSceneObjectSpawned[kCenter] = bottomSceneObjectSpawned[b];
    // Both branches are emptied: the taken one now lives in Center and the untaken one in the turn
    // chains. Ends kept here would make the next junction treat old pieces as its own.
    for (const std::size_t branch : {kLeft, kRight}) {
        topPlatformObjectSpawned[branch].Reset();
        bottomPlatformObjectSpawned[branch].Reset();
        topSceneObjectSpawned[branch].Reset();
        bottomSceneObjectSpawned[branch].Reset();
    }
}

// Gathers the present track under one root piece, keeps that root in savedInfiniteObjects and
// empties the record. With neither a Center platform nor a leftover turn platform, the saved root
// is null and nothing is gathered.
void InfiniteObjectHistory::SaveObjectsReset() {
    // The newest Center platform roots everything; without one the leftover
    // turn chain's newest platform does.
    InfiniteObject* root = topPlatformObjectSpawned[kCenter].get();
    if (!root) root = topTurnPlatformObjectSpawned.get();
    savedInfiniteObjects = root;
    if (root) {
        const auto gather = [root](const zd::Ref<InfiniteObject>& piece) {
            // Only chain ends are rehung; pieces in between still lead through their newer
            // neighbours to a top that hangs under the root. The root is skipped so that it never
            // becomes its own parent, and a single-piece chain is simply set twice.
            if (InfiniteObject* p = piece.get(); p && p != root) p->SetInfiniteObjectParent(*root);
        };
        for (std::size_t l = 0; l < kLocations; ++l) {
            if (l != kCenter) gather(topPlatformObjectSpawned[l]);
            gather(bottomPlatformObjectSpawned[l]);
            gather(topSceneObjectSpawned[l]);
            gather(bottomSceneObjectSpawned[l]);
        }
        gather(topTurnPlatformObjectSpawned);
        gather(bottomTurnPlatformObjectSpawned);
        gather(topTurnSceneObjectSpawned);
        gather(bottomTurnSceneObjectSpawned);
    }
    // Must come last, because it resets the very references that the gathering reads.
    Clear();
}

// --- snapshots -------------------------------------------------------------

void InfiniteObjectHistory::SaveInfiniteObjectPersistence(InfiniteObjectPersistence& p) const {
    const std::size_t n = objectSpawnIndex[kCenter].size();
    // The flat arrays get their full size first, so the loops below can write by position.
    p.objectSpawnIndex.assign(kLocations * n, -1);
    p.lastObjectSpawnDistance.assign(kLocations * n, 0.0f);
    p.objectTypeSpawnIndex.assign(kLocations * kTypes, -1);
    p.lastLocalIndex.assign(kLocations * kTypes, -1);
    p.latestObjectTypeSpawnDistance.assign(kLocations * kTypes, -1.0f);
    p.totalDistance.assign(totalDistance.begin(), totalDistance.end());
    p.totalSceneDistance.assign(totalSceneDistance.begin(), totalSceneDistance.end());
    p.objectLocationAngle.assign(objectLocationAngle.begin(), objectLocationAngle.end());
    p.topPlatformObjectSpawned.assign(topPlatformObjectSpawned.begin(), topPlatformObjectSpawned.end());
    p.bottomPlatformObjectSpawned.assign(bottomPlatformObjectSpawned.begin(),
                                         bottomPlatformObjectSpawned.end());
    p.topSceneObjectSpawned.assign(topSceneObjectSpawned.begin(), topSceneObjectSpawned.end());
    p.bottomSceneObjectSpawned.assign(bottomSceneObjectSpawned.begin(), bottomSceneObjectSpawned.end());
    p.previousPlatformSection.assign(previousPlatformSection.begin(), previousPlatformSection.end());
    p.previousSceneSection.assign(previousSceneSection.begin(), previousSceneSection.end());
    p.spawnedPlatformSectionTransition.assign(spawnedPlatformSectionTransition.begin(),
                                              spawnedPlatformSectionTransition.end());
    p.spawnedSceneSectionTransition.assign(spawnedSceneSectionTransition.begin(),
                                           spawnedSceneSectionTransition.end());
    for (std::size_t l = 0; l < kLocations; ++l) {
        for (std::size_t i = 0; i < n; ++i) {
            // With 40 objects, object 5 of the location at position 2 lands at 2 * 40 + 5 = 85.
            // Loading has to use the same object count to find it again.
            p.objectSpawnIndex[l * n + i] = objectSpawnIndex[l][i];
            p.lastObjectSpawnDistance[l * n + i] = lastObjectSpawnDistance[l][i];
        }
        for (std::size_t t = 0; t < kTypes; ++t) {
            p.objectTypeSpawnIndex[l * kTypes + t] = objectTypeSpawnIndex[l][t];
            p.lastLocalIndex[l * kTypes + t] = lastLocalIndex[l][t];
            p.latestObjectTypeSpawnDistance[l * kTypes + t] = latestObjectTypeSpawnDistance[l][t];
        }
    }
}

namespace {

// Copies what `from` holds into `to` at the flat positions `offset` + k; an
// entry past the end of `from` keeps its value. False when anything was missing.
template <class Dest, class Src>
bool CopyFlat(Dest& to, std::size_t count, const Src& from, std::size_t offset) {
    // With a count of 5, an offset of 10 and 12 stored values, the first two entries are copied,
    // the other three stay unchanged and the result is false.
    bool complete = true;
    for (std::size_t k = 0; k < count; ++k) {
        if (offset + k < from.size()) {
            to[k] = from[offset + k];
        } else {
            complete = false;
        }
    }
    return complete;
}

}  // namespace

// Restores what SaveInfiniteObjectPersistence wrote. Run Init first with the same object count,
// since the arrays are filled at their present size and not resized. State outside the snapshot,
// such as the turn chains, keeps its current values.
void InfiniteObjectHistory::LoadInfiniteObjectPersistence(const InfiniteObjectPersistence& p) {
    bool complete = true;
    // The &= always evaluates its right side, so each later field is still copied after one came
    // up short; && would stop at the first gap.
    complete &= CopyFlat(totalDistance, kLocations, p.totalDistance, 0);
    complete &= CopyFlat(totalSceneDistance, kLocations, p.totalSceneDistance, 0);
    complete &= CopyFlat(objectLocationAngle, kLocations, p.objectLocationAngle, 0);
    complete &= CopyFlat(topPlatformObjectSpawned, kLocations, p.topPlatformObjectSpawned, 0);
    complete &= CopyFlat(bottomPlatformObjectSpawned, kLocations, p.bottomPlatformObjectSpawned, 0);
    complete &= CopyFlat(topSceneObjectSpawned, kLocations, p.topSceneObjectSpawned, 0);
    complete &= CopyFlat(bottomSceneObjectSpawned, kLocations, p.bottomSceneObjectSpawned, 0);
    complete &= CopyFlat(previousPlatformSection, kLocations, p.previousPlatformSection, 0);
    complete &= CopyFlat(previousSceneSection, kLocations, p.previousSceneSection, 0);
    complete &= CopyFlat(spawnedPlatformSectionTransition, kLocations, p.spawnedPlatformSectionTransition, 0);
    complete &= CopyFlat(spawnedSceneSectionTransition, kLocations, p.spawnedSceneSectionTransition, 0);

    const std::size_t n = objectSpawnIndex[kCenter].size();
    for (std::size_t l = 0; l < kLocations; ++l) {
        complete &= CopyFlat(objectSpawnIndex[l], n, p.objectSpawnIndex, l * n);
        complete &= CopyFlat(lastObjectSpawnDistance[l], n, p.lastObjectSpawnDistance, l * n);
        complete &= CopyFlat(objectTypeSpawnIndex[l], kTypes, p.objectTypeSpawnIndex, l * kTypes);
        complete &= CopyFlat(lastLocalIndex[l], kTypes, p.lastLocalIndex, l * kTypes);
        complete &=
            CopyFlat(latestObjectTypeSpawnDistance[l], kTypes, p.latestObjectTypeSpawnDistance, l * kTypes);
    }
    // CopyFlat notices only missing entries. A layout saved with 50 objects and loaded with 40 has
    // 150 entries where 120 are read, so nothing seems missing, yet the second location would be
    // read from position 40 instead of 50. Comparing the sizes catches that.
    const bool sameCount =
        p.objectSpawnIndex.size() == kLocations * n && p.lastObjectSpawnDistance.size() == kLocations * n;
    if (!complete || !sameCount) {
        // A mismatch is reported but does not undo the load: values already copied stay in place.
        engine().log().Warning("InfiniteObjectHistory: the saved layout on " + p.node().name + " holds " +
                               std::to_string(p.objectSpawnIndex.size()) + " per-template entries where " +
                               std::to_string(kLocations * n) +
                               " (3 x the catalogue's templates) were expected; save the layout again. "
                               "Entries it lacks keep their values.");
    }
}

}  // namespace Corvane::InfiniteGenerator
