/*
 * Answers questions about a mesh's surfaces and materials, and takes asset names apart.
 */
#include "platform/presentation/render/MeshAsset.h"

namespace zd {

std::size_t MeshAsset::firstBlendSurface() const {
    // Since opaque surfaces come first, the index found splits the list into an opaque run and a
    // see-through run.
    for (std::size_t i = 0; i < surfaces.size(); ++i)
        if (materials[surfaces[i].material].blend) return i;
    return surfaces.size();
}

const MeshMaterial* MeshAsset::FindMaterial(std::string_view materialName) const {
    for (const MeshMaterial& m : materials)
        if (m.name == materialName) return &m;
    return nullptr;
}

// Both parts are views into `name`, which must outlive them. Only the first '#' splits: "a#b#c"
// gives "a" and "b#c".
MeshAssetName SplitMeshAssetName(std::string_view name) {
    const std::size_t hash = name.find('#');
    if (hash == std::string_view::npos) return {name, {}};
    return {name.substr(0, hash), name.substr(hash + 1)};
}

bool IsModelFile(std::string_view name) {
    const std::string_view file = SplitMeshAssetName(name).file;
    auto endsWith = [file](std::string_view suffix) {
        if (file.size() < suffix.size()) return false;
        const std::string_view tail = file.substr(file.size() - suffix.size());
        for (std::size_t i = 0; i < suffix.size(); ++i) {
            const char c = tail[i];
            // Folding capitals makes "CAR.GLB#Body" count as a model file too.
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != suffix[i]) return false;
        }
        return true;
    };
    return endsWith(".gltf") || endsWith(".glb");
}

}  // namespace zd
