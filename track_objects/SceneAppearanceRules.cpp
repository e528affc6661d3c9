/*
 * Decides whether a scenery piece may stand beside the platform that scenery has reached. While
 * indexes are being assigned, AssignIndexToObject completes the linked rules and marks both the
 * platform and this piece; CanSpawnObject later looks the platform up in the catalogue by the
 * history's index and reads its mark. Pieces without links go on to a length test that relies on
 * the values given to SetSizes.
 */
#include "track_objects/SceneAppearanceRules.h"

#include "platform/core/Node.h"
#include "track_objects/ObjectCatalogue.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/SceneObject.h"
#include "track_objects/SpawnHistory.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(SceneAppearanceRules, "SceneAppearanceRules")

using InfiniteObjects::ObjectType;
using InfiniteObjects::PlatformObject;

void SceneAppearanceRules::Init() {
    AppearanceRules::Init();
    infiniteObjectManager = ObjectCatalogue::live;
}

void SceneAppearanceRules::AssignIndexToObject(InfiniteObject& infiniteObject, int index) {
    AppearanceRules::AssignIndexToObject(infiniteObject, index);
    bool named = false;
    for (PlatformPlacementRule& rule : linkedPlatforms) {
        if (!rule.Names(infiniteObject)) continue;
        rule.platformIndex = index;
        named = true;
    }
    if (!named || infiniteObject.GetObjectType() != ObjectType::Platform) return;
    auto& platform = static_cast<PlatformObject&>(infiniteObject);
    // PlatformObject::Init clears this flag, so a link set before the platform's Init would be
    // lost.
    platform.EnableLinkedSceneObjectRequired();
    if (auto* scene = node().GetComponent<InfiniteObjects::SceneObject>())
        scene->sectionTransition = platform.sectionTransition;
}

bool SceneAppearanceRules::CanSpawnObject(float distance, const ObjectSpawnData& spawnData) {
    if (!AppearanceRules::CanSpawnObject(distance, spawnData)) return false;
    if (!infiniteObjectHistory) return false;
    const int p = infiniteObjectHistory->GetFirstPlatformIndex();
    if (p == -1) return false;

    const InfiniteObject* beside =
        infiniteObjectManager ? infiniteObjectManager->LocalIndexToInfiniteObject(p, ObjectType::Platform)
                              : nullptr;
    if (beside && beside->GetObjectType() == ObjectType::Platform &&
        static_cast<const PlatformObject*>(beside)->LinkedSceneObjectRequired()) {
        // One holding rule is enough; a rule with canSpawn false holds for each index except its
        // own.
        for (const PlatformPlacementRule& rule : linkedPlatforms)
            if (rule.Holds(p)) return true;
        return false;
    }
    if (!linkedPlatforms.empty()) return false;

    const float free = infiniteObjectHistory->GetTotalDistance(false) - distance -
                       (spawnData.useWidthBuffer ? platformSceneWidthBuffer : 0.0f);
    // With 100 units of platform, a distance of 60 and no buffer, free is 40: a largestScene of 25
    // admits a piece up to 25 long, one of 45 refuses it, and 0 leaves the whole 40 as room.
    if (free - spawnData.largestScene < 0.0f) return false;
    const float room = spawnData.largestScene != 0.0f ? spawnData.largestScene : free;
    return room >= zSize;
}

void SceneAppearanceRules::SetSizes(float buffer, float size) {
    platformSceneWidthBuffer = buffer;
    zSize = size;
}

void SceneAppearanceRules::Visit(zd::Fields& f) {
    AppearanceRules::Visit(f);
    f.Field("linkedPlatforms", linkedPlatforms);
}

}  // namespace Corvane::InfiniteGenerator
