#pragma once
// The engine's mesh assets by name ("models/car.gltf#Body"), kept for the
// engine's life once loaded (by a scene load that names them, or by code
// through LoadMeshAsset in platform/data). Renderers look their mesh up here.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EngineExtension.h"
#include "platform/presentation/render/MeshAsset.h"

namespace zd {

class Engine;

class MeshAssetLibrary final : public EngineExtension {
  public:
    explicit MeshAssetLibrary(Engine&) {}

    const MeshAsset* Find(std::string_view name) const {
        const auto it = meshes_.find(name);
        return it == meshes_.end() ? nullptr : it->second.get();
    }
    // Keeps `mesh` under its name; a mesh already kept under that name stays.
    const MeshAsset* Add(std::shared_ptr<const MeshAsset> mesh) {
        auto [it, added] = meshes_.try_emplace(mesh->name, mesh);
        return it->second.get();
    }
    std::size_t size() const { return meshes_.size(); }

  private:
    std::map<std::string, std::shared_ptr<const MeshAsset>, std::less<>> meshes_;
};

}  // namespace zd
