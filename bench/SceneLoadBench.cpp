// Loading a scene file of 500 nodes and 1,500 components (three per node,
// with numbers, vectors, strings, colours and a reference each), by name,
// through the normal scene load: parse, check, build, OnCreate and OnEnable.
// A second case builds the same count from 50 instances of a 10-node template.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/JsonFormat.h"
#include "platform/data/SceneLoader.h"

namespace {

// Each string given to Field in Visit is a key that BenchNode writes under "settings", and the
// ZD_COMPONENT name is the "type" string in the same entry. Both are plain strings the compiler
// can't match up, so rename them in both places. The same holds for the two classes below.
class BenchMover : public zd::Behaviour {
    ZD_COMPONENT(BenchMover)
  public:
    float speed = 1.0f;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    bool loop = false;
    void Visit(zd::Fields& f) override {
        f.Field("speed", speed);
        f.Field("direction", direction);
        f.Field("loop", loop);
    }
};
ZD_DEFINE_COMPONENT(BenchMover)

class BenchLabel : public zd::Behaviour {
    ZD_COMPONENT(BenchLabel)
  public:
    std::string text;
    int size = 12;
    zd::Color color = zd::Color::white;
    void Visit(zd::Fields& f) override {
        f.Field("text", text);
        f.Field("size", size);
        f.Field("color", color);
    }
};
ZD_DEFINE_COMPONENT(BenchLabel)

class BenchLink : public zd::Behaviour {
    ZD_COMPONENT(BenchLink)
  public:
    // In the file this is an object with the one key "node" holding a node path, not a bare
    // string.
    zd::Ref<zd::Node> target;
    std::vector<float> weights;
    void Visit(zd::Fields& f) override {
        f.Field("target", target);
        f.Field("weights", weights);
    }
};
ZD_DEFINE_COMPONENT(BenchLink)

zd::Json Component(const char* type, zd::Json settings) {
    zd::Json c = zd::Json::object();
    c["type"] = type;
    c["settings"] = std::move(settings);
    return c;
}

// The index only varies the values, so that neighbouring nodes differ. With i = 3 the speed is
// 1.5, loop is false, the text is "label 3", the size is 13, the position is (3, 0, 6) and the
// rotation is 30 about y. linkTo is written as it stands, so the caller must pass a path that
// exists in the finished scene.
zd::Json BenchNode(const std::string& name, const std::string& linkTo, int i) {
    zd::Json mover = zd::Json::object();
    mover["speed"] = 0.5 * i;
    mover["direction"] = zd::Json::array({0.0, 1.0, 0.5});
    mover["loop"] = i % 2 == 0;
    zd::Json label = zd::Json::object();
    label["text"] = "label " + std::to_string(i);
    // The remainder keeps the size between 10 and 16 for any index: i = 6 gives 16, i = 7 gives 10
    // again.
    label["size"] = 10 + i % 7;
    label["color"] = zd::Json::array({0.25, 0.5, 0.75, 1.0});
    zd::Json link = zd::Json::object();
    link["target"] = zd::Json::object();
    link["target"]["node"] = linkTo;
    link["weights"] = zd::Json::array({1.0, 2.0, 3.0});

    zd::Json node = zd::Json::object();
    node["name"] = name;
    node["position"] = zd::Json::array({1.0 * i, 0.0, 2.0 * i});
    node["rotation"] = zd::Json::array({0.0, 10.0 * i, 0.0});
    node["components"] =
        zd::Json::array({Component("BenchMover", std::move(mover)), Component("BenchLabel", std::move(label)),
                         Component("BenchLink", std::move(link))});
    return node;
}

// Wraps the content under the one top-level key its kind of file uses: "nodes" for a scene, "root"
// for a template.
zd::Json Document(const char* key, zd::Json value) {
    zd::Json doc = zd::Json::object();
    doc[key] = std::move(value);
    return doc;
}

// 50 roots of 1 + 9 children each: 500 nodes, 1,500 components.
std::string PlainScene() {
    zd::Json roots = zd::Json::array();
    for (int r = 0; r < 50; ++r) {
        const std::string name = "Root" + std::to_string(r);
        // Every root refers to Root0, itself included, so most of these links cross from one root
        // to another. The children's links stay inside their own root, as in "Root7/Child0".
        zd::Json root = BenchNode(name, "Root0", r);
        zd::Json children = zd::Json::array();
        for (int c = 0; c < 9; ++c)
            children.push_back(BenchNode("Child" + std::to_string(c), name + "/Child0", c));
        root["children"] = std::move(children);
        roots.push_back(std::move(root));
    }
    return zd::FormatJson(Document("nodes", std::move(roots)));
}

std::string PieceTemplate() {
    // The links say "Child0" with no root name in front, unlike those of PlainScene, because
    // InstanceScene gives each copy a name of its own.
    zd::Json root = BenchNode("Piece", "Child0", 0);
    zd::Json children = zd::Json::array();
    for (int c = 0; c < 9; ++c) children.push_back(BenchNode("Child" + std::to_string(c), "Child0", c));
    root["children"] = std::move(children);
    return zd::FormatJson(Document("root", std::move(root)));
}

// The file holds only 50 short entries with a name and a position. The 500 nodes come from the
// template, 10 for each entry, with equal component values in every copy.
std::string InstanceScene() {
    zd::Json roots = zd::Json::array();
    for (int r = 0; r < 50; ++r) {
        zd::Json instance = zd::Json::object();
        // Must be the same path that LoadRepeatedly stores the template under.
        instance["instance"] = "templates/Piece.json";
        instance["name"] = "Piece" + std::to_string(r);
        instance["position"] = zd::Json::array({0.0, 0.0, 10.0 * r});
        roots.push_back(std::move(instance));
    }
    return zd::FormatJson(Document("nodes", std::move(roots)));
}

void LoadRepeatedly(benchmark::State& state, const char* scene) {
    zd::EngineOptions options;
    options.services.log = std::make_unique<zd::CapturedLog>();
    zd::Engine engine(std::move(options));
    // The types have to be known before the first load, as the scene files name them only by
    // string.
    engine.types().Add<BenchMover>();
    engine.types().Add<BenchLabel>();
    engine.types().Add<BenchLink>();
    auto files = std::make_unique<zd::MemoryAssetSource>();
    files->Set("scenes/Plain.json", PlainScene());
    files->Set("scenes/Instances.json", InstanceScene());
    files->Set("templates/Piece.json", PieceTemplate());
    // The source gives up ownership here, so every file must be set before this line.
    engine.Get<zd::DataLibrary>().SetSource(std::move(files));
    zd::RegisterSceneFile(engine, "Plain", "scenes/Plain.json");
    zd::RegisterSceneFile(engine, "Instances", "scenes/Instances.json");
    // One load outside the timing shows that the scene is accepted. The loads in the loop aren't
    // checked, only kept from being optimised away.
    if (!engine.LoadSceneNow(scene)) {
        state.SkipWithError("the bench scene was refused");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.LoadSceneNow(scene));
    std::size_t nodes = 0, components = 0;
    // Counted from the live nodes after the last load rather than from the documents, so the
    // counters show what was really built.
    engine.ForEachLiveNode([&](zd::Node& n) {
        ++nodes;
        components += n.components().size();
    });
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["components"] = static_cast<double>(components);
}

void BM_LoadScene500Nodes1500Components(benchmark::State& state) {
    LoadRepeatedly(state, "Plain");
}
void BM_LoadScene50TemplateInstances(benchmark::State& state) {
    LoadRepeatedly(state, "Instances");
}

}  // namespace

BENCHMARK(BM_LoadScene500Nodes1500Components)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScene50TemplateInstances)->Unit(benchmark::kMillisecond);
