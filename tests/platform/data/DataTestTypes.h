#pragma once
// Small components for the data-loading tests: one setting of every kind,
// references between nodes and components, and a behaviour that logs its
// lifecycle to a shared sink (a file-loaded scene cannot hand it a pointer).

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace zd::test::data {

enum class Mood { Calm = 0, Busy = 1, Wild = 5 };
inline constexpr EnumName kMoodNames[] = {{"Calm", 0}, {"Busy", 1}, {"Wild", 5}};

struct Range {
    float min = 0.0f;  // lower end
    float max = 1.0f;  // upper end
    void Visit(Fields& f) {
        f.Field("min", min);
        f.Field("max", max);
    }
};

// A UI-style event binding: a method registered by name on a component.
struct Binding {
    Ref<Component> target;  // the component that answers
    std::string method;     // a method registered by name on its type
    void Visit(Fields& f) {
        f.Field("target", target);
        f.Field("method", method);
    }
};

class Spinner : public Behaviour {
    ZD_COMPONENT(Spinner)
  public:
    float speed = 1.0f;                // degrees per second, default 1
    glm::vec3 axis{0.0f, 1.0f, 0.0f};  // turning axis, default up

    static inline int creates = 0;  // every Spinner's OnCreate, to see that refused loads made none
    void Visit(Fields& f) override {
        f.Field("speed", speed);
        f.Field("axis", axis);
    }
    void OnCreate() override { ++creates; }
    void Reverse() { speed = -speed; }
    static void Describe(TypeBuilder<Spinner>& t) { t.Method("Reverse", &Spinner::Reverse); }
};

class Follow : public Behaviour {
    ZD_COMPONENT(Follow)
  public:
    Ref<Node> target;      // the node to follow
    Ref<Spinner> spinner;  // a spinner to copy the speed of
    void Visit(Fields& f) override {
        f.Field("target", target);
        f.Field("spinner", spinner);
    }
};

class KitchenSink : public Behaviour {
    ZD_COMPONENT(KitchenSink)
  public:
    bool flag = false;
    int count = 0;
    float ratio = 0.5f;
    std::string title;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 margins{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color tint = Color::white;
    Mood mood = Mood::Calm;
    std::vector<float> weights;
    std::vector<bool> switches;
    std::vector<std::string> names;
    Range range;
    std::vector<Range> ranges;
    std::vector<Binding> onClick;
    Ref<Node> anchor;
    Ref<Spinner> spinner;
    TemplateRef spawn;
    std::vector<TemplateRef> pieces;
    AssetRef icon;

    void Visit(Fields& f) override;
};

// Logs every hook as "label:Hook" to `sink`; on frame `spawnFrame` it makes a
// short-lived clone (deactivated and destroyed at once) and one that stays.
class FileRecorder : public Behaviour {
    ZD_COMPONENT(FileRecorder)
  public:
    std::string label = "?";  // prefix of the log lines
    TemplateRef shortLived;   // made and destroyed on spawnFrame
    TemplateRef stays;        // made on spawnFrame
    int spawnFrame = 0;       // frame count of the spawn; 0 never

    static inline std::vector<std::string>* sink = nullptr;
    void Visit(Fields& f) override {
        f.Field("label", label);
        f.Field("shortLived", shortLived);
        f.Field("stays", stays);
        f.Field("spawnFrame", spawnFrame);
    }
    void OnCreate() override { Add("OnCreate"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void OnPhysicsStep() override { Add("OnPhysicsStep"); }
    void Update() override;
    void AfterUpdate() override { Add("AfterUpdate"); }
    void OnImmediateGui() override { Add("OnImmediateGui"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Add(const char* hook) {
        if (sink) sink->push_back(label + ":" + hook);
    }
};

// Templates that must each carry a Spinner turning forwards on their root:
// a type with a load check of its own.
class Shelf : public Behaviour {
    ZD_COMPONENT(Shelf)
  public:
    std::vector<TemplateRef> items;  // templates with a Spinner of speed >= 0 on their root

    void Visit(Fields& f) override { f.Field("items", items); }
    static void Describe(TypeBuilder<Shelf>& t);
};

void RegisterDataTestTypes(TypeRegistry& r);

// An engine for data tests: captured log, fixed frames, the test types registered.
std::unique_ptr<Engine> MakeDataEngine(double frameSeconds = 1.0 / 60.0);
CapturedLog& LogOf(Engine& engine);

}  // namespace zd::test::data

#include <filesystem>

namespace zd::test::data {
// assets/tests: the test project, its scenes and templates.
std::filesystem::path TestAssets();
}  // namespace zd::test::data
