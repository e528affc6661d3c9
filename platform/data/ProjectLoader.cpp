/*
 * Parses the project JSON into a fresh settings object and changes the engine only after the whole
 * document has been accepted. The readers run in a fixed order, because collision pairs are
 * resolved through the layer names just read and the first scene through the build list. A refused
 * field throws a DataError, which LoadProject catches, logs and turns into false. On success the
 * settings are copied over the engine's own, then passed on to the time step, the physics world,
 * the asset source and the scene registry.
 */
#include "platform/data/ProjectLoader.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/data/DataError.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/JsonValues.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneParser.h"
#include "platform/physics/PhysicsWorld.h"

namespace zd {

namespace {

// A missing key gives an empty list, the same as an empty array, so a caller that must tell the
// two apart has to test for the key first, as ReadLayers does.
std::vector<std::string> ReadNames(const Json& doc, const char* key, const JsonPath& at) {
    std::vector<std::string> out;
    const auto it = doc.find(key);
    if (it == doc.end()) return out;
    const JsonPath listAt = at.Key(key);
    ReadList(*it, listAt);
    for (std::size_t i = 0; i < it->size(); ++i) out.push_back(ReadString((*it)[i], listAt.Index(i)));
    return out;
}

void ReadLayers(const Json& doc, const JsonPath& at, ProjectSettings& p) {
    if (!doc.contains("layers")) return;  // keep the built-in names
    const std::vector<std::string> names = ReadNames(doc, "layers", at);
    if (names.size() > static_cast<std::size_t>(ProjectSettings::kLayerCount))
        Refuse(at.Key("layers"), "at most 32 layer names");
    // Built-in names go first, so a file may put "UI" in another slot without clashing with slot
    // 5. With ["Default", "UI"], "UI" becomes layer 1 and slots 2 to 31 stay unnamed.
    for (int i = 0; i < ProjectSettings::kLayerCount; ++i) p.SetLayerName(i, "");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Only the names set so far are searched, so the later of two equal names is the one
        // reported. Blank names may repeat, since they mark unnamed slots.
        if (!names[i].empty() && p.NameToLayer(names[i]) >= 0)
            Refuse(at.Key("layers").Index(i), "a layer name used once, found \"" + names[i] + "\" again");
        p.SetLayerName(static_cast<int>(i), names[i]);
    }
}

void ReadCollisions(const Json& doc, const JsonPath& at, ProjectSettings& p) {
    const auto it = doc.find("ignoreCollisions");
    if (it == doc.end()) return;
    const JsonPath listAt = at.Key("ignoreCollisions");
    ReadList(*it, listAt);
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& pair = (*it)[i];
        if (!pair.is_array() || pair.size() != 2)
            Refuse(listAt.Index(i), "a pair of layer names [\"A\", \"B\"], found " + KindName(pair));
        int layers[2];
        for (std::size_t k = 0; k < 2; ++k) {
            const std::string name = ReadString(pair[k], listAt.Index(i).Index(k));
            layers[k] = p.NameToLayer(name);
            // An empty name also ends here, because NameToLayer answers -1 for it.
            if (layers[k] < 0)
                Refuse(listAt.Index(i).Index(k), "a layer name of this file, found \"" + name + "\"");
        }
        // Both entries may be the same layer: ["Player", "Player"] stops that layer colliding with
        // itself. Repeating a pair changes nothing.
        p.IgnoreLayerCollision(layers[0], layers[1]);
    }
}

void ReadScenes(const Json& doc, const JsonPath& at, ProjectSettings& p) {
    p.buildList = ReadNames(doc, "scenes", at);
    for (std::size_t i = 0; i < p.buildList.size(); ++i) {
        const std::string& name = p.buildList[i];
        const auto file = NormalizeAssetPath("scenes/" + name + ".json");
        // The path must come out of normalising exactly as it was put together; a name that
        // normalising would alter is refused, so the list and the file path always agree.
        if (name.empty() || name.find('/') != std::string::npos || !file ||
            *file != "scenes/" + name + ".json")
            Refuse(at.Key("scenes").Index(i), "a scene name usable as a file name, found \"" + name + "\"");
        for (std::size_t k = 0; k < i; ++k)
            if (p.buildList[k] == name)
                Refuse(at.Key("scenes").Index(i), "each scene once, found \"" + name + "\" again");
    }
    if (const auto it = doc.find("firstScene"); it != doc.end()) {
        p.firstScene = ReadString(*it, at.Key("firstScene"));
        // With an empty build list, any explicit first scene is refused; without the key,
        // firstScene then stays empty.
        if (std::find(p.buildList.begin(), p.buildList.end(), p.firstScene) == p.buildList.end())
            Refuse(at.Key("firstScene"), "a scene of \"scenes\", found \"" + p.firstScene + "\"");
    } else if (!p.buildList.empty()) {
        p.firstScene = p.buildList.front();
    }
}

ProjectSettings ReadProject(Engine& engine, const Json& doc) {
    const JsonPath at;
    ReadObject(doc, at);
    RefuseUnknownKeys(doc, at,
                      {"layers", "tags", "ignoreCollisions", "scenes", "firstScene", "fixedTimeStep"},
                      "the project file");
    // Starts from the built-in defaults, not the engine's current settings, so nothing from an
    // earlier project carries over.
    ProjectSettings p(engine);
    ReadLayers(doc, at, p);
    for (std::string& tag : ReadNames(doc, "tags", at)) p.AddTag(std::move(tag));
    ReadCollisions(doc, at, p);
    ReadScenes(doc, at, p);
    if (const auto it = doc.find("fixedTimeStep"); it != doc.end()) {
        p.fixedTimeStep = ReadFloat(*it, at.Key("fixedTimeStep"));
        // Written as a negated range so that a NaN, which fails every comparison, is refused too.
        if (!(p.fixedTimeStep > 0.0f && p.fixedTimeStep <= 1.0f))
            Refuse(at.Key("fixedTimeStep"), "seconds per fixed step, more than 0 and at most 1");
    }
    return p;
}

// A physics world made before the project was read gets its layers now; one
// made later reads them from ProjectSettings.
void ApplyToPhysics(Engine& engine, const ProjectSettings& p) {
    PhysicsWorld* world = engine.Find<PhysicsWorld>();
    if (!world) return;
    for (int a = 0; a < ProjectSettings::kLayerCount; ++a) {
        world->SetLayerName(a, std::string(p.LayerToName(a)));
        // Starting b at a visits each unordered pair once, the diagonal included: 32 * 33 / 2 =
        // 528 calls. Pairs that do collide are passed as well, so an earlier ignore in the world
        // is undone.
        for (int b = a; b < ProjectSettings::kLayerCount; ++b)
            world->SetLayerCollision(a, b, !p.GetIgnoreLayerCollision(a, b));
    }
}

}  // namespace

bool LoadProject(Engine& engine, const std::filesystem::path& projectFile) {
    const std::string name = projectFile.generic_string();
    try {
        std::ifstream in(projectFile, std::ios::binary);
        if (!in) throw DataError{name, "$", "a readable project file"};
        std::ostringstream text;
        text << in.rdbuf();
        // Everything that can refuse the document's contents happens here, before the engine's
        // settings are touched.
        const ProjectSettings read = ReadProject(engine, ParseJsonText(text.str()));
        ProjectSettings& project = engine.Get<ProjectSettings>();
        project = read;
        engine.SetFixedDeltaTime(project.fixedTimeStep);
        ApplyToPhysics(engine, project);
        engine.Get<DataLibrary>().SetSource(
            std::make_unique<DirectoryAssetSource>(projectFile.parent_path()));
        // Only a callback is handed over for each scene; its file is not opened by this loop.
        for (const std::string& scene : project.buildList)
            RegisterSceneFile(engine, scene, "scenes/" + scene + ".json");
        return true;
    } catch (DataError& e) {
        // The field readers know the JSON path but not the file, so the name is filled in here
        // unless the error already carries one.
        if (e.file.empty()) e.file = name;
        engine.log().Error(e.Message());
    }
    return false;
}

}  // namespace zd
