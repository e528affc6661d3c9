// libFuzzer target for the model files the front end draws (glTF 2.0, text
// or binary). Checks, beyond the sanitizers: an accepted model's mesh has
// whole triangles whose corners are vertices of the mesh.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "platform/data/AssetSource.h"
#include "platform/data/ModelFile.h"
#include "platform/presentation/render/MeshAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zd::MemoryAssetSource& source = *new zd::MemoryAssetSource;
    source.Set("models/m.gltf", std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto model = zd::ModelFile::Read(source, "models/m.gltf", error);
    if (!model) return 0;
    const auto mesh = model->Mesh("", error);
    if (!mesh) return 0;
    if (mesh->indices.size() % 3 != 0) zd::fuzz::Fail("ModelFileFuzz", "a mesh with part of a triangle");
    for (const auto index : mesh->indices)
        if (index >= mesh->vertices.size())
            zd::fuzz::Fail("ModelFileFuzz", "a triangle corner past the vertices");
    return 0;
}
