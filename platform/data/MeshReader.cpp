/*
 * Finds a mesh by name, parsing the model file it lives in and picking one node or the whole
 * scene. MeshReader keeps parsed files so that several meshes of one model share a parse.
 * LoadMeshAsset fills the engine's library at once, while ReadMeshesOnFirstUse gives the library a
 * callback that does the reading later.
 */
#include "platform/data/MeshReader.h"

#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/data/DataLibrary.h"
#include "platform/presentation/render/MeshAssetLibrary.h"

namespace zd {

MeshReader::MeshReader(const AssetSource& source) : source_(source) {}

MeshReader::~MeshReader() = default;

std::shared_ptr<MeshAsset> MeshReader::Read(std::string_view name, std::string& error) {
    const MeshAssetName parts = SplitMeshAssetName(name);
    const auto file = NormalizeAssetPath(parts.file);
    if (!file || !IsModelFile(*file)) {
        error = "a model file (.gltf or .glb) inside the assets folder, found \"" + std::string(name) + "\"";
        return nullptr;
    }
    // Keyed by the normalised path, so different spellings of one file share an entry. A file that
    // failed is not kept and is read again next time.
    auto it = files_.find(*file);
    if (it == files_.end()) {
        std::string why;
        auto model = ModelFile::Read(source_, *file, why);
        if (!model) {
            error = "a glTF model in \"" + *file + "\", found " + why;
            return nullptr;
        }
        it = files_.emplace(*file, std::move(model)).first;
    }
    std::string why;
    auto mesh = it->second->Mesh(parts.node, why);
    if (!mesh) {
        error = "a drawable mesh in \"" + *file + "\", found " + why;
        return nullptr;
    }
    mesh->name = std::string(name);  // as renderers name it
    return mesh;
}

void ReadMeshesOnFirstUse(Engine& engine) {
    MeshAssetLibrary& library = engine.Get<MeshAssetLibrary>();
    // A second call leaves the first callback and its reader in place.
    if (library.readsOnFirstUse()) return;
    // One reader while the assets folder stays the same, so that a model file is read once.
    struct Reading {
        const AssetSource* source = nullptr;
        std::unique_ptr<MeshReader> reader;
    };
    auto reading = std::make_shared<Reading>();
    library.ReadOnFirstUse([&engine, reading](std::string_view name, std::string& error) {
        const AssetSource& source = engine.Get<DataLibrary>().source();
        // MeshReader holds a reference to its source, so another source needs a new reader; this
        // also drops the models parsed from the old one.
        if (reading->source != &source) {
            reading->reader = std::make_unique<MeshReader>(source);
            reading->source = &source;
        }
        return std::shared_ptr<const MeshAsset>(reading->reader->Read(name, error));
    });
}

const MeshAsset* LoadMeshAsset(Engine& engine, std::string_view name, std::string& error) {
    MeshAssetLibrary& library = engine.Get<MeshAssetLibrary>();
    if (const MeshAsset* known = library.Find(name)) return known;
    // This reader lasts for one call, so the parsed file is dropped on return and the library
    // keeps just the mesh.
    MeshReader reader(engine.Get<DataLibrary>().source());
    auto mesh = reader.Read(name, error);
    return mesh ? library.Add(std::move(mesh)) : nullptr;
}

}  // namespace zd
