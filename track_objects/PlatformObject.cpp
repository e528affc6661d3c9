#include "track_objects/PlatformObject.h"

#include "platform/core/Engine.h"
#include "track_objects/SceneObject.h"
#include "track_objects/TrackObjectEnumNames.h"

namespace Corvane::InfiniteObjects {

ZD_DEFINE_COMPONENT_NAMED(PlatformObject, "PlatformObject")

namespace {
// Bits a position mask can hold without overflowing.
constexpr int kMaxCollidablePositions = 30;
}  // namespace

void PlatformObject::Init() {
    InfiniteObject::Init();
    objectType = ObjectType::Platform;
    // Set again by the scenery rules of the catalogue now being numbered; a
    // template kept from an earlier scene does not carry the old link.
    requireLinkedSceneObject = false;
    if (curveLength > 0.0f && leftTurn && rightTurn) {
        engine().log().Error(
            "Error: curved platform turns do not allow branching, select either left turn or right turn "
            "(affecting object " +
            node().name + ") ");
    }
}

void PlatformObject::OnCreate() {
    InfiniteObject::OnCreate();
    collidableSpawnPosition = 0;
    requireLinkedSceneObject = false;
    slotPositionsAvailable =
        (collidableLeftSpawn ? 1 : 0) + (collidableCenterSpawn ? 2 : 0) + (collidableRightSpawn ? 4 : 0);

    // A collidable built into the template returns to its place on this
    // platform when it is deactivated. The class tree has three branches, so
    // a track object below that is neither a platform nor scenery is a
    // collidable.
    std::vector<InfiniteObject*> pieces;
    node().GetComponentsInChildren(pieces);
    for (InfiniteObject* piece : pieces) {
        if (dynamic_cast<PlatformObject*>(piece) || dynamic_cast<SceneObject*>(piece)) continue;
        piece->SetStartParent(piece->node().parent());
    }

    if (!straight && !leftTurn && !rightTurn) {
        engine().log().Warning(node().name + " has no direction set.");
        straight = true;
    }
}

void PlatformObject::Orient(const glm::vec3& position, const glm::quat& rotation) {
    InfiniteObject::Orient(position, rotation);
    collidableSpawnPosition = 0;
}

void PlatformObject::Deactivate() {
    // The collidables standing on it leave with it, unsubscribing as they go.
    OnPlatformDeactivation.RaiseAndClear();
    InfiniteObject::Deactivate();
}

// The range check comes before the shift, since shifting by a negative or too large amount is
// undefined. An out-of-range position counts as not free.
bool PlatformObject::CanSpawnCollidable(int pos) const {
    if (pos < 0 || pos > kMaxCollidablePositions) return false;
    return (collidableSpawnPosition & (1 << pos)) == 0;
}

// Compares the used bits with a mask of all offered positions. With 3 positions the mask is 7; if
// 0 and 2 are used, the value is 5, so one is still free. At 7 the platform is full.
bool PlatformObject::CanSpawnCollidable() const {
    if (collidablePositions <= 0) return false;
    const int positions =
        collidablePositions < kMaxCollidablePositions ? collidablePositions : kMaxCollidablePositions;
    const int all = (1 << positions) - 1;
    return (collidableSpawnPosition & all) != all;
}

// Marking a position twice is harmless, because the bit is simply set again.
void PlatformObject::CollidableSpawned(int pos) {
    if (pos < 0 || pos > kMaxCollidablePositions) return;
    collidableSpawnPosition |= 1 << pos;
}

void PlatformObject::Visit(zd::Fields& f) {
    InfiniteObject::Visit(f);
    f.Field("overrideSize", overrideSize);
    f.Field("centerOffset", centerOffset);
    f.Field("sectionTransition", sectionTransition);
    f.Field("fromSection", fromSection);
    f.Field("toSection", toSection);
    f.Field("straight", straight);
    f.Field("leftTurn", leftTurn);
    f.Field("rightTurn", rightTurn);
    f.Field("slope", slope, kPlatformSlopeNames);
    f.Field("forceDifferentCollidableTypes", forceDifferentCollidableTypes);
    f.Field("collidablePositions", collidablePositions);
    f.Field("collidableLeftSpawn", collidableLeftSpawn);
    f.Field("collidableCenterSpawn", collidableCenterSpawn);
    f.Field("collidableRightSpawn", collidableRightSpawn);
    f.Field("controlPoints", controlPoints);
    f.Field("curveIndexDistanceMap", curveIndexDistanceMap);
    f.Field("curveLength", curveLength);
}

}  // namespace Corvane::InfiniteObjects
