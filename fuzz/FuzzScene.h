#pragma once
// What the scene, template and project fuzz targets share: two component
// types with every kind of field the data files can set, two fixed templates
// and one asset file in memory, and an engine that logs to memory.

#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/core/Engine.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/SceneDump.h"
#include "platform/data/SceneLoader.h"

namespace zd::fuzz {

enum class Kind { A = 0, B = 1, C = 7 };
constexpr zd::EnumName kKindNames[] = {{"A", 0}, {"B", 1}, {"C", 7}};

struct Pair {
    float x = 0.0f;
    zd::Ref<zd::Node> node;
    void Visit(zd::Fields& f) {
        f.Field("x", x);
        f.Field("node", node);
    }
};

class FuzzAll : public zd::Behaviour {
    ZD_COMPONENT(FuzzAll)
  public:
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    zd::Color c;
    Kind k = Kind::A;
    std::vector<int> ints;
    std::vector<bool> bools;
    std::vector<Pair> pairs;
    Pair pair;
    zd::Ref<zd::Node> node;
    zd::Ref<FuzzAll> other;
    zd::TemplateRef prototype;
    std::vector<zd::TemplateRef> prototypes;
    zd::AssetRef asset;
    void Visit(zd::Fields& fs) override {
        fs.Field("b", b);
        fs.Field("i", i);
        fs.Field("f", f);
        fs.Field("s", s);
        fs.Field("v2", v2);
        fs.Field("v3", v3);
        fs.Field("v4", v4);
        fs.Field("q", q);
        fs.Field("c", c);
        fs.Field("k", k, kKindNames);
        fs.Field("ints", ints);
        fs.Field("bools", bools);
        fs.Field("pairs", pairs);
        fs.Field("pair", pair);
        fs.Field("node", node);
        fs.Field("other", other);
        fs.Field("prototype", prototype);
        fs.Field("prototypes", prototypes);
        fs.Field("asset", asset);
    }
};
ZD_DEFINE_COMPONENT(FuzzAll)

class FuzzSmall : public zd::Behaviour {
    ZD_COMPONENT(FuzzSmall)
  public:
    float speed = 1.0f;
    zd::Ref<zd::Node> target;
    void Visit(zd::Fields& fs) override {
        fs.Field("speed", speed);
        fs.Field("target", target);
    }
};
ZD_DEFINE_COMPONENT(FuzzSmall)

struct SceneRig {
    zd::Engine engine;
    zd::MemoryAssetSource* files = nullptr;

    static zd::EngineOptions Options() {
        zd::EngineOptions o;
        o.services.log = std::make_unique<zd::CapturedLog>();
        return o;
    }
    SceneRig() : engine(Options()) {
        engine.types().Add<FuzzAll>();
        engine.types().Add<FuzzSmall>();
        auto source = std::make_unique<zd::MemoryAssetSource>();
        files = source.get();
        files->Set("templates/T.json", R"({"root": {"name": "T", "children": [
            {"name": "Body", "components": [{"type": "FuzzSmall", "settings": {"speed": 2}}]},
            {"name": "Arm", "components": [{"type": "FuzzSmall", "settings": {"target": {"node": "Body"}}}]}]}})");
        files->Set("templates/U.json",
                   R"({"root": {"name": "U", "children": [{"instance": "templates/T.json"}],
            "components": [{"type": "FuzzAll", "settings": {"prototype": "templates/T.json", "node": {"node": "T/Arm"}}}]}})");
        files->Set("Textures/a.png", "");
        engine.Get<zd::DataLibrary>().SetSource(std::move(source));
        zd::RegisterSceneFile(engine, "Fuzz", "scenes/Fuzz.json");
        zd::RegisterSceneFile(engine, "Dump", "scenes/Dump.json");
    }
    zd::CapturedLog& log() { return static_cast<zd::CapturedLog&>(engine.log()); }
};

// Loads the scene "Fuzz" (scenes/Fuzz.json) and checks the loader's promises:
// a refused load logs exactly one error and leaves the scene as it was; an
// accepted scene dumps to a file that loads again (unless the dump warned
// that a path cannot name its target).
inline void CheckSceneLoad(SceneRig& rig, const char* target) {
    rig.log().Clear();
    const std::string before = DumpScene(rig.engine);
    rig.log().Clear();
    if (!rig.engine.LoadSceneNow("Fuzz")) {
        if (rig.log().Entries().size() != 1) Fail(target, "a refused load did not log exactly one error");
        if (DumpScene(rig.engine) != before) Fail(target, "a refused load changed the scene", before);
        return;
    }
    rig.log().Clear();
    const std::string dump = DumpScene(rig.engine);
    if (rig.log().CountAt(LogLevel::Warning) != 0) return;
    rig.files->Set("scenes/Dump.json", dump);
    if (!rig.engine.LoadSceneNow("Dump"))
        Fail(target, "the dump of an accepted scene was refused", rig.log().Last()->text + "\n" + dump);
}

}  // namespace zd::fuzz
