/*
 * Finds a mesh by name, reading it on first use when a reader is set; refused names are
 * remembered, so later calls return null without another read or log entry.
 */
#include "platform/presentation/render/MeshAssetLibrary.h"

#include "platform/core/Engine.h"

namespace zd {

const MeshAsset* MeshAssetLibrary::Use(std::string_view name) {
    if (const MeshAsset* known = Find(name)) return known;
    if (!reader_ || refused_.find(name) != refused_.end()) return nullptr;
    std::string error;
    auto mesh = reader_(name, error);
    if (!mesh) {
        refused_.emplace(name);
        engine_.log().Error("The mesh \"" + std::string(name) + "\" couldn't be read: " + error);
        return nullptr;
    }
    return Add(std::move(mesh));
}

}  // namespace zd
