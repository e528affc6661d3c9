/*
 * Helpers for the drive mode's triggers and spawners. OnLayer looks the layer name up at each
 * call, and SpawnPooled draws a template, asks the pools for a copy and hangs it beside the
 * spawner in the node tree.
 */
#include "drive/DriveCommon.h"

#include "drive/pool/Extentions.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

bool OnLayer(const zd::Collider& collider, std::string_view layerName) {
    const zd::Node& n = collider.node();
    const int layer = zd::LayerMask::NameToLayer(n.engine(), layerName);
    return layer >= 0 && n.layer == layer;
}

zd::Node* SpawnPooled(zd::Behaviour& spawner, const std::vector<zd::TemplateRef>& templates,
                      const glm::vec3& position) {
    if (templates.empty()) return nullptr;
    const int count = static_cast<int>(templates.size());
    // The draw must leave out `count` itself: with 3 templates the valid indexes are 0 to 2.
    const auto index = static_cast<std::size_t>(spawner.engine().random().Range(0, count));
    const zd::Template* chosen = templates[index].target.get();
    if (!chosen) return nullptr;
    zd::Node* copy = Stashbay::Extentions::Spawn(*chosen, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (copy) copy->SetParent(spawner.node().parent(), true);
    return copy;
}
