#pragma once
// A piece of track the player runs on. It ends straight on, in a left or
// right turn, or in both (a branch); it may rise or fall, follow a curve, and
// offer positions and lanes where collidables may be placed. Each placement
// starts with every collidable position free. When it leaves play it tells
// the collidables standing on it, which leave with it.

#include <vector>

#include <glm/vec3.hpp>

#include "game/shared/Event.h"
#include "game/shared/SharedEnums.h"
#include "track_objects/InfiniteObject.h"

namespace Corvane::InfiniteObjects {

class PlatformObject : public InfiniteObject {
    ZD_COMPONENT(PlatformObject)
  public:
    glm::vec3 overrideSize{0.0f};    // world units; used instead of the renderer's bounds when not zero
    glm::vec3 centerOffset{0.0f};    // world units; turning centre, where a branch after this turn starts
    bool sectionTransition = false;  // joins two track sections
    std::vector<int> fromSection;    // sections a transition platform may follow
    std::vector<int> toSection;      // sections a transition platform leads into
    bool straight = true;            // continues straight on; default true
    bool leftTurn = false;           // ends in a left turn
    bool rightTurn = false;          // ends in a right turn; with leftTurn, a branch
    PlatformSlope slope = PlatformSlope::None;   // rises (Up) or falls (Down); default None
    bool forceDifferentCollidableTypes = false;  // at most one collidable of each kind on it
    int collidablePositions = 0;           // positions along it where collidables may stand, 0..30; 0 = none
    bool collidableLeftSpawn = false;      // collidables may use the left lane
    bool collidableCenterSpawn = false;    // collidables may use the centre lane
    bool collidableRightSpawn = false;     // collidables may use the right lane
    std::vector<glm::vec3> controlPoints;  // curve control points in the platform's local space
    std::vector<float> curveIndexDistanceMap;  // curve length up to the end of each segment, ascending
    float curveLength = 0.0f;                  // world units; > 0 marks a curved platform

    // Raised once when the platform is deactivated; the collidables standing
    // on it subscribe while they are placed.
    Game::Event<void()> OnPlatformDeactivation;

    PlatformObject() { objectType = ObjectType::Platform; }

    void Init() override;
    void OnCreate() override;
    using InfiniteObject::Orient;
    void Orient(const glm::vec3& position, const glm::quat& rotation) override;
    void Deactivate() override;

    void EnableLinkedSceneObjectRequired() { requireLinkedSceneObject = true; }
    bool LinkedSceneObjectRequired() const { return requireLinkedSceneObject; }
    // Lane mask: bit 0 left, bit 1 centre, bit 2 right.
    int GetSlotsAvailable() const { return slotPositionsAvailable; }
    // Whether collidable position `pos` is still free on this placement.
    bool CanSpawnCollidable(int pos) const;
    // Whether any collidable position is still free on this placement.
    bool CanSpawnCollidable() const;
    void CollidableSpawned(int pos);

    void Visit(zd::Fields& f) override;

  private:
    int slotPositionsAvailable = 0;         // lane mask built from the three lane settings
    int collidableSpawnPosition = 0;        // bit p: collidable position p used on this placement
    bool requireLinkedSceneObject = false;  // a linked scenery piece must be placed beside it
};

}  // namespace Corvane::InfiniteObjects
