#pragma once
// A glTF 2.0 model file (.gltf with its buffers, or .glb) read through the
// assets folder, from which the meshes that renderers draw are made: one
// node of the file's scene with everything under it, flattened into that
// node's space. Positions, normals (made from the faces where the file has
// none), vertex colours, and per material a base colour, an emissive colour
// and whether it blends; textures are not read. The file's colours are
// linear and are turned into the display colours the engine's colours are.

#include <memory>
#include <string>
#include <string_view>

#include "platform/presentation/render/MeshAsset.h"

namespace tinygltf {
class Model;
}

namespace zd {

class AssetSource;

class ModelFile {
  public:
    ~ModelFile();
    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    // The file at `file` (relative to the assets folder), or null with `error`
    // saying why it cannot be read.
    static std::unique_ptr<ModelFile> Read(const AssetSource& source, const std::string& file,
                                           std::string& error);

    // The mesh of the node named `node` (empty: the whole default scene), or
    // null with `error` saying why (no such node, a malformed accessor, ...).
    std::shared_ptr<MeshAsset> Mesh(std::string_view node, std::string& error) const;

    const std::string& file() const { return file_; }

  private:
    ModelFile(std::string file, std::unique_ptr<tinygltf::Model> model);

    std::string file_;
    std::unique_ptr<tinygltf::Model> model_;
};

}  // namespace zd
