#pragma once
// A piece placed on a platform rather than laid along the track: the base of
// obstacles, coins and power-ups. It may stand in some of the three lanes;
// placed on a platform it hangs under it and leaves play together with it
// (the platform raises its deactivation once, and every collidable standing
// on it deactivates itself), or earlier on its own (a collected pickup).

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "track_objects/InfiniteObject.h"
#include "track_objects/PlatformObject.h"

namespace Corvane::InfiniteObjects {

class CollidableObject : public InfiniteObject {
    ZD_COMPONENT(CollidableObject)
  public:
    // A lane a collidable may use: its lane offset and its bit in a lane mask.
    struct SlotPositionPower {
        int position = 0;  // -1 left, 0 centre, 1 right
        int power = 0;     // bit number in a lane mask: 0 left, 1 centre, 2 right
    };

    bool canSpawnInLeftSlot = false;    // may stand in the left lane; default false
    bool canSpawnInCenterSlot = false;  // may stand in the centre lane; default false
    bool canSpawnInRightSlot = false;   // may stand in the right lane; default false

    void Init() override;
    void OnCreate() override;
    // Rests under `parent`; every collidable built into this one rests under
    // this node, so it comes back here when deactivated.
    void SetParent(zd::Node* parent) override;
    using InfiniteObject::Orient;
    // Placed on `platform`, it leaves play when the platform does.
    void Orient(PlatformObject& platform, const glm::vec3& position, const glm::quat& rotation) override;
    // Leaves play: stops following its platform, then the base deactivation.
    virtual void CollidableDeactivation();

    // Rebuilds the lanes and their mask from the three lane settings.
    void DetermineSlotPositions();
    // Lane mask: bit 0 left, bit 1 centre, bit 2 right.
    int GetSlotPositionsMask() const { return slotPositionsMask; }
    // The lane offset of a placement: `platformPosition` (the platform's
    // right-hand direction times the lane width) times a lane chosen at
    // random among this collidable's lanes that the platform offers in
    // `platformSlots`; `platformPosition` unchanged when none fits.
    glm::vec3 GetSpawnSlot(const glm::vec3& platformPosition, int platformSlots) const;
    PlatformObject* GetPlatformParent() const { return platformParent.get(); }

    void Visit(zd::Fields& f) override;

  protected:
    zd::Ref<PlatformObject> platformParent;        // the platform it stands on, or none
    std::vector<SlotPositionPower> slotPositions;  // its lanes, in the order left, centre, right
    int slotPositionsMask = 0;                     // the same lanes as a mask

  private:
    void PlatformDeactivated() { CollidableDeactivation(); }
};

}  // namespace Corvane::InfiniteObjects
