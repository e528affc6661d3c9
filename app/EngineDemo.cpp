/*
 * Builds a small scene in code and ticks the engine until its script has run. RunEngineDemo makes
 * a car template and a scene whose single node carries DemoDirector; the director's routine spawns
 * three cars, makes them honk, destroys them and sets finished, which the tick loop polls.
 */
#include "EngineDemo.h"

#include <string>

#include "platform/core/Engine.h"

namespace zd {
namespace {

class DemoCar : public Behaviour {
    ZD_COMPONENT(DemoCar)
public:
    float speed = 10.0f;  // units per second
    std::ostream* out = nullptr;

    static void Describe(TypeBuilder<DemoCar>& t) { t.Method("Honk", &DemoCar::Honk); }
    void Visit(Fields& f) override { f.Field("speed", speed); }
    void Update() override { node().Translate({0.0f, 0.0f, speed * time().deltaTime}); }
    void Honk() {
        if (out) *out << "  t=" << time().time << "s  " << node().name << " honks at z=" << node().position().z << "\n";
    }
};
ZD_DEFINE_COMPONENT(DemoCar)

class DemoDirector : public Behaviour {
    ZD_COMPONENT(DemoDirector)
public:
    Template* carTemplate = nullptr;
    std::ostream* out = nullptr;
    bool finished = false;

    void Start() override { StartRoutine("Direct", &DemoDirector::Direct); }

    Routine Direct() {
        for (int i = 0; i < 3; ++i) {
            Node* car = engine().Instantiate(*carTemplate, {3.0f * static_cast<float>(i), 0.0f, 0.0f}, {1, 0, 0, 0});
            car->name = "car" + std::to_string(i + 1);
            car->GetComponent<DemoCar>()->out = out;
            *out << "  t=" << time().time << "s  spawned " << car->name << "\n";
            co_await WaitForSeconds(0.5);
        }
        // Spawns fall at 0, 0.5 and 1.0 s, so the honks come at about 2.5 s: at 12 units per
        // second the cars are then near z = 30, 24 and 18.
        co_await WaitForSeconds(1.0);
        // The cars are copied out first, so nothing is sent or destroyed while the scene's own
        // root list is being walked.
        std::vector<Node*> cars;
        for (Node* n : engine().activeScene().roots)
            if (n->GetComponent<DemoCar>()) cars.push_back(n);
        for (Node* n : cars) engine().SendMessage(*n, "Honk");
        for (Node* n : cars) engine().Destroy(n);
        co_await NextFrame();
        *out << "  t=" << time().time << "s  cars destroyed; " << engine().activeScene().roots.size()
             << " node(s) left\n";
        finished = true;
    }
};
ZD_DEFINE_COMPONENT(DemoDirector)

}  // namespace

int RunEngineDemo(Engine& engine, std::ostream& out) {
    Template* car = engine.CreateTemplate("Car");
    car->root().AddComponent<DemoCar>()->speed = 12.0f;
    // The builder captures car and out by reference, so "Demo" must only be loaded while this
    // function is running.
    engine.RegisterScene("Demo", [&](Engine& e) {
        auto* director = e.CreateNode("Director")->AddComponent<DemoDirector>();
        director->carTemplate = car;
        director->out = &out;
        return true;
    });
    out << "Engine demo (headless, 60 frames per second)\n";
    if (!engine.LoadSceneNow("Demo")) return 1;
    // Frame 600 ends the loop even if the routine never finishes; the result is then 1.
    auto* director = engine.Find("Director")->GetComponent<DemoDirector>();
    while (!director->finished && engine.time().frameCount < 600) engine.Tick();
    out << "Demo finished after " << engine.time().frameCount << " frames\n";
    return director->finished ? 0 : 1;
}

}  // namespace zd
