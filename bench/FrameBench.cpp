// Frame overhead of the engine itself: 1,000 nodes with three behaviours each
// doing a little work in Update, plus one routine per node waiting on a timer.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"

namespace {

class Spinner : public zd::Behaviour {
    ZD_COMPONENT(Spinner)
  public:
    float speed = 90.0f;
    void Update() override { node().Rotate({0.0f, speed * time().deltaTime, 0.0f}); }
};
ZD_DEFINE_COMPONENT(Spinner)

class Counter : public zd::Behaviour {
    ZD_COMPONENT(Counter)
  public:
    int frames = 0;
    void Update() override { ++frames; }
    void AfterUpdate() override { frames += 0; }
};
ZD_DEFINE_COMPONENT(Counter)

class Ticker : public zd::Behaviour {
    ZD_COMPONENT(Ticker)
  public:
    int ticks = 0;
    void Start() override { StartRoutine("Tick", &Ticker::Tick); }
    zd::Routine Tick() {
        for (;;) {
            co_await zd::WaitForSeconds(0.25);
            ++ticks;
        }
    }
};
ZD_DEFINE_COMPONENT(Ticker)

struct Scene1000 {
    zd::Engine engine;
    Scene1000() {
        for (int i = 0; i < 1000; ++i) {
            zd::Node* n = engine.CreateNode(std::to_string(i));
            n->AddComponent<Spinner>();
            n->AddComponent<Counter>();
            n->AddComponent<Ticker>();
        }
        engine.RunFrames(120);  // warm-up: starts run, vectors reach their size
    }
};

void BM_Frame1000Nodes(benchmark::State& state) {
    Scene1000 scene;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        zd::bench::AllocationScope scope;
        scene.engine.Tick();
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_Frame1000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
