#pragma once
// The engine's mesh assets by name ("models/car.gltf#Body"), kept for the
// engine's life once loaded (by a scene load that names them, or by code
// through LoadMeshAsset in platform/data). Renderers look their mesh up here.
//
// A run that draws nothing may leave model files unread until something
// asks for a mesh (ReadMeshesOnFirstUse in platform/data): scene loads then
// only check that the files are there, and Use reads a mesh the first time.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/EngineExtension.h"
#include "platform/presentation/render/MeshAsset.h"

namespace zd {

class Engine;

class MeshAssetLibrary final : public EngineExtension {
  public:
    // Reads the mesh of that name, or returns null with `error` saying why.
    using Reader = std::function<std::shared_ptr<const MeshAsset>(std::string_view name, std::string& error)>;

    explicit MeshAssetLibrary(Engine& engine) : engine_(engine) {}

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

    // From now on meshes not kept are read when first used, by `reader`.
    void ReadOnFirstUse(Reader reader) { reader_ = std::move(reader); }
    bool readsOnFirstUse() const { return static_cast<bool>(reader_); }
    // The kept mesh; else, when meshes are read on first use, the mesh read
    // now (a refusal is logged once and the name stays absent).
    const MeshAsset* Use(std::string_view name);

  private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<const MeshAsset>, std::less<>> meshes_;
    Reader reader_;                               // reads meshes on first use; empty: scene loads read them
    std::set<std::string, std::less<>> refused_;  // names the reader refused
};

}  // namespace zd
