#pragma once
// Reads the meshes that renderers name ("models/car.gltf#Body") from the
// assets folder, reading each model file once per reader.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/ModelFile.h"
#include "platform/presentation/render/MeshAsset.h"

namespace zd {

class AssetSource;
class Engine;

class MeshReader {
  public:
    explicit MeshReader(const AssetSource& source);
    ~MeshReader();

    // The mesh, or null with `error` naming the file and saying why.
    std::shared_ptr<MeshAsset> Read(std::string_view name, std::string& error);

  private:
    const AssetSource& source_;
    std::map<std::string, std::unique_ptr<ModelFile>, std::less<>> files_;
};

// The mesh named `name`, read from the engine's assets folder on first use
// and kept in its MeshAssetLibrary; null (with `error`) when refused.
const MeshAsset* LoadMeshAsset(Engine& engine, std::string_view name, std::string& error);

// For a run that draws nothing: scene loads leave the model files they name
// unread (checking only that they are there) and each mesh is read from the
// engine's assets folder when something first asks for it.
void ReadMeshesOnFirstUse(Engine& engine);

}  // namespace zd
