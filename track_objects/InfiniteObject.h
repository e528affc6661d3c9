#pragma once
// The base of every piece the runner's track is built from: platforms,
// scenery and the collidables that stand on platforms (obstacles, coins,
// power-ups). The catalogue makes pooled copies of each piece's template;
// the generator orients a copy at its place on the track, hangs it under its
// chain parent, activates it, and deactivates it once the player has passed,
// after which it rests under its start parent until it is handed out again.
//
// Two ways of taking a piece out of play, chosen per template: deactivating
// its node tree, or (optimizeDeactivation) switching off the renderers and
// colliders gathered when it came alive, and the behaviour itself, which
// walks nothing. IsActive reads whichever the piece uses, so a pooled piece
// is free exactly when it is deactivated.
//
// Virtual operations, in slot order, and who overrides them:
//   1 Init                             PlatformObject, SceneObject, CollidableObject,
//                                      ObstacleObject, CoinObject, PowerUpObject
//   2 OnCreate (comes alive)              PlatformObject, CollidableObject, ObstacleObject,
//                                      CoinObject, PowerUpObject
//   3 SetParent                        CollidableObject
//   4 Orient(position, rotation)       PlatformObject
//   5 Orient(platform, pos, rotation)  CollidableObject, MovingObstacleObject
//   6 Activate                         -
//   7 Deactivate                       PlatformObject
// CollidableObject adds CollidableDeactivation (8); ObstacleObject overrides
// Start (9) and OnVolumeEnter (10). Every override calls the base first.
// A subclass that overrides one Orient writes `using InfiniteObject::Orient;`
// so the other stays visible.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "track_objects/SectionList.h"

namespace zd {
class Collider;
class ParticleSystem;
class Renderer;
}  // namespace zd

namespace Corvane::InfiniteObjects {

class PlatformObject;

class InfiniteObject : public zd::Behaviour {
  public:
    std::vector<int> sections;  // track sections it may be placed in; empty = every section
    bool optimizeDeactivation =
        false;  // toggle renderers and colliders instead of the node tree; default false

    // The player's collision particle system while a player exists; the
    // player controller sets it when it is set up and at every hit (a store
    // preview of a character never sets it). It may be parented to a piece
    // it hit; a piece destroyed on deactivation hands it to the scene
    // root first, so it survives.
    static zd::Ref<zd::ParticleSystem> playerCollisionParticleSystem;

    // --- virtual operations, in slot order
    // Once per template, by the catalogue: the section set, and the
    // template's own pose as the offset of every placement.
    virtual void Init();
    // Own node, the renderers and colliders to toggle, the start pose.
    void OnCreate() override;
    // Hangs the node under `parent` (null: the scene root) and rests there
    // when deactivated.
    virtual void SetParent(zd::Node* parent);
    // Places the piece at `position` facing the heading of `rotation`.
    virtual void Orient(const glm::vec3& position, const glm::quat& rotation);
    // The same, hung under `platform` and placed in its local space.
    virtual void Orient(PlatformObject& platform, const glm::vec3& position, const glm::quat& rotation);
    virtual void Activate();
    virtual void Deactivate();

    // --- queries and set-up
    ObjectType GetObjectType() const { return objectType; }
    zd::Node* GetTransform() const { return &node(); }
    void SetLocalIndex(int index) { localIndex = index; }
    int GetLocalIndex() const { return localIndex; }
    const glm::vec3& GetStartPosition() const { return startPosition; }
    void SetStartParent(zd::Node* parent) { startParent = parent; }
    // Makes `parentObject` this piece's chain parent (the next newer piece)
    // and hangs the node under it, so that moving the parent moves this one.
    void SetInfiniteObjectParent(InfiniteObject& parentObject);
    InfiniteObject* GetInfiniteObjectParent() const { return infiniteObjectParent.get(); }
    // A piece that is destroyed instead of pooled when it is deactivated
    // (the pieces of a saved start-up layout).
    void EnableDestroyOnDeactivation() { destroyOnDeactivation = true; }
    bool IsActive() const;
    bool CanSpawnInSection(int section) const;

    void Visit(zd::Fields& f) override;

  protected:
    // World pose of a placement at `position` with the heading of `rotation`:
    // the start offset turned by the heading, and the start rotation turned
    // about its own vertical axis.
    glm::vec3 OrientedPosition(const glm::vec3& position, const glm::quat& rotation) const;
    glm::quat OrientedRotation(const glm::quat& rotation) const;

    SectionList sectionList;                            // built from `sections` by Init
    ObjectType objectType = ObjectType::Last;           // set by each concrete class
    glm::vec3 startPosition{0.0f};                      // the template's own position: the placement offset
    glm::quat startRotation = zd::kIdentityRotation;    // the template's own rotation
    zd::Ref<zd::Node> startParent;                      // where the piece rests while not in use
    int localIndex = -1;                                // index of its template within its kind
    zd::Ref<InfiniteObject> infiniteObjectParent;       // the track object it hangs under while in use
    std::vector<zd::Ref<zd::Renderer>> childRenderers;  // with optimizeDeactivation: gathered when alive
    std::vector<zd::Ref<zd::Collider>> childColliders;  // likewise
    bool destroyOnDeactivation = false;                 // destroy instead of returning to the pool
    zd::Node* thisNode = nullptr;                       // own node (set when alive)
    zd::Node* thisTransform = nullptr;                  // own node's transform: the same node here
};

}  // namespace Corvane::InfiniteObjects
