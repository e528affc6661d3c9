/*
 * Keeps a collidable's lanes and its tie to the platform it stands on. The lane settings are
 * turned into a list and a mask, from which GetSpawnSlot draws a lane the platform offers. Orient
 * subscribes to the platform's deactivation, and CollidableDeactivation undoes that before the
 * base deactivation, whether the platform or a pickup triggered it.
 */
#include "track_objects/CollidableObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "track_objects/PlatformObject.h"

namespace Corvane::InfiniteObjects {

ZD_DEFINE_COMPONENT_NAMED(CollidableObject, "CollidableObject")

void CollidableObject::Init() {
    InfiniteObject::Init();
    DetermineSlotPositions();
}

void CollidableObject::OnCreate() {
    InfiniteObject::OnCreate();
    DetermineSlotPositions();
}

void CollidableObject::DetermineSlotPositions() {
    // Both Init and OnCreate come through here, so the old lanes are cleared first to avoid
    // duplicates. Left and right together give the mask 1 + 4 = 5.
    slotPositions.clear();
    slotPositionsMask = 0;
    if (canSpawnInLeftSlot) {
        slotPositions.push_back({-1, 0});
        slotPositionsMask |= 1;
    }
    if (canSpawnInCenterSlot) {
        slotPositions.push_back({0, 1});
        slotPositionsMask |= 2;
    }
    if (canSpawnInRightSlot) {
        slotPositions.push_back({1, 2});
        slotPositionsMask |= 4;
    }
}

glm::vec3 CollidableObject::GetSpawnSlot(const glm::vec3& platformPosition, int platformSlots) const {
    if (platformSlots == 0 || slotPositions.empty()) return platformPosition;
    // The lanes not yet tried; at most three, so the copy stays on the stack.
    std::array<SlotPositionPower, 3> candidates{};
    int count = 0;
    // The bound keeps the fixed array from overflowing should the list ever hold more than three
    // lanes.
    for (const SlotPositionPower& slot : slotPositions)
        if (count < static_cast<int>(candidates.size())) candidates[static_cast<std::size_t>(count++)] = slot;
    // Draws without repeats: a lane the platform lacks is overwritten by the last candidate and
    // the count shrinks, so the loop ends after at most three draws. With all three lanes and
    // platformSlots 4, left and centre are discarded if drawn, and right returns platformPosition
    // times 1; left would give times -1 and centre a zero offset.
    while (count > 0) {
        const int pick = engine().random().Range(0, count);
        const SlotPositionPower slot = candidates[static_cast<std::size_t>(pick)];
        if ((platformSlots & (1 << slot.power)) != 0)
            return platformPosition * static_cast<float>(slot.position);
        candidates[static_cast<std::size_t>(pick)] = candidates[static_cast<std::size_t>(count - 1)];
        --count;
    }
    return platformPosition;
}

void CollidableObject::SetParent(zd::Node* parent) {
    InfiniteObject::SetParent(parent);
    for (zd::Node* child : node().children()) {
        std::vector<CollidableObject*> builtIn;
        // The search starts at each child, not at this node, so this collidable is not in the list
        // and does not become its own start parent.
        child->GetComponentsInChildren(builtIn, true);
        for (CollidableObject* collidable : builtIn) collidable->SetStartParent(&node());
    }
}

void CollidableObject::Orient(PlatformObject& platform, const glm::vec3& position,
                              const glm::quat& rotation) {
    InfiniteObject::Orient(platform, position, rotation);
    // Placed again without leaving play: it follows the new platform only.
    if (PlatformObject* previous = platformParent.get())
        previous->OnPlatformDeactivation.Unsubscribe(this, &CollidableObject::PlatformDeactivated);
    platformParent = &platform;
    // As the old subscription was dropped above, being placed on the same platform again still
    // leaves just one.
    platform.OnPlatformDeactivation.Subscribe(this, &CollidableObject::PlatformDeactivated);
}

void CollidableObject::CollidableDeactivation() {
    // This also runs from PlatformDeactivated, so the handler may be removed while the platform is
    // still raising the event. A collidable that was never placed has no platform and skips the
    // step.
    if (PlatformObject* platform = platformParent.get())
        platform->OnPlatformDeactivation.Unsubscribe(this, &CollidableObject::PlatformDeactivated);
    platformParent.Reset();
    // The qualified call runs the base version directly, even if a subclass has its own
    // Deactivate.
    InfiniteObject::Deactivate();
}

void CollidableObject::Visit(zd::Fields& f) {
    InfiniteObject::Visit(f);
    f.Field("canSpawnInLeftSlot", canSpawnInLeftSlot);
    f.Field("canSpawnInCenterSlot", canSpawnInCenterSlot);
    f.Field("canSpawnInRightSlot", canSpawnInRightSlot);
}

}  // namespace Corvane::InfiniteObjects
