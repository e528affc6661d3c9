// One physics step under the drive scene's usual load: the player's car on
// its ray-cast vehicle at full pedal, four road pieces (a road collider and a
// trigger volume each) and three traffic cars (kinematic, a body collider and
// a trigger volume each). Road pieces and traffic cars the car has left are
// moved ahead, as the pools do, so triggers keep entering and leaving.
//
// Reported: time per step, and heap allocations per step after warm-up, both
// through operator new and for Bullet (which allocates through its own hook).

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Vehicle.h"

namespace {

constexpr float kPieceLength = 95.4f;
constexpr int kPlayerLayer = 8;
constexpr int kTrafficLayer = 9;

// A road piece laid again four lengths ahead once the car has left it.
class BenchRoadPiece : public zd::Behaviour {
    ZD_COMPONENT(BenchRoadPiece)
  public:
    void OnVolumeExit(zd::Collider& other) override {
        if (other.node().layer == kPlayerLayer) node().parent()->Translate({0, 0, 4 * kPieceLength}, true);
    }
};
ZD_DEFINE_COMPONENT(BenchRoadPiece)

// A traffic car placed again ahead once the car has passed it.
class BenchTraffic : public zd::Behaviour {
    ZD_COMPONENT(BenchTraffic)
  public:
    int passes = 0;
    void OnVolumeExit(zd::Collider& other) override {
        if (other.node().layer != kPlayerLayer) return;
        ++passes;
        node().parent()->Translate({0, 0, 330.0f}, true);
    }
};
ZD_DEFINE_COMPONENT(BenchTraffic)

struct DriveLoad {
    zd::Engine engine;
    zd::ScriptedVehicleInput input;
    zd::Node* car = nullptr;
    zd::Node* pieces[4] = {};
    zd::Node* traffic[3] = {};

    DriveLoad() {
        auto& world = engine.Get<zd::PhysicsWorld>();
        world.SetLayerName(kPlayerLayer, "Player");
        world.SetLayerName(kTrafficLayer, "kocsi");
        for (int i = 0; i < 4; ++i) {
            zd::Node* piece = engine.CreateNode("road");
            piece->SetPosition({0, -0.5f, static_cast<float>(i) * kPieceLength});
            piece->AddComponent<zd::BoxCollider>()->size = {20, 1, kPieceLength};
            zd::Node* volume = engine.CreateNode("volume", piece);
            volume->SetLocalPosition({0, 3, 0});
            auto* trigger = volume->AddComponent<zd::BoxCollider>();
            trigger->isTrigger = true;
            trigger->size = {20, 6, kPieceLength};
            volume->AddComponent<BenchRoadPiece>();
            pieces[i] = piece;
        }
        for (int i = 0; i < 3; ++i) {
            // Beside the car's lane, so it passes them without a crash.
            zd::Node* t = engine.CreateNode("traffic");
            t->layer = kTrafficLayer;
            t->SetPosition({4.0f, 0.7f, 150.0f + 110.0f * static_cast<float>(i)});
            t->AddComponent<zd::BoxCollider>()->size = {1.8f, 1.4f, 4.3f};
            auto* rb = t->AddComponent<zd::Rigidbody>();
            rb->isKinematic = true;
            rb->useGravity = false;
            zd::Node* volume = engine.CreateNode("volume", t);
            volume->layer = kTrafficLayer;
            auto* trigger = volume->AddComponent<zd::BoxCollider>();
            trigger->isTrigger = true;
            trigger->size = {10, 3, 6};
            volume->AddComponent<BenchTraffic>();
            traffic[i] = t;
        }
        car = engine.CreateNode("car");
        car->layer = kPlayerLayer;
        car->tag = "kocsi";
        car->SetPosition({0, 0.75f, 10});
        auto* shell = car->AddComponent<zd::BoxCollider>();
        shell->center = {0, 0.15f, 0};
        shell->size = {1.8f, 0.8f, 4.3f};
        car->AddComponent<zd::Rigidbody>();
        car->AddComponent<zd::VehicleController>()->SetInputSource(&input);
        input.pedal = 1.0f;
    }

    // Keeps coordinates small on long runs: everything moves back together.
    void Rebase() {
        if (car->position().z < 4000.0f) return;
        const glm::vec3 back{0, 0, -36 * kPieceLength};
        car->Translate(back, true);
        for (zd::Node* n : pieces) n->Translate(back, true);
        for (zd::Node* n : traffic) n->Translate(back, true);
    }
};

// engine.Tick() with a 0.02 s frame: the car's OnPhysicsStep, one physics step,
// the trigger calls, and the frame's (nearly empty) Update pass.
void BM_PhysicsStepDriveScene(benchmark::State& state) {
    DriveLoad load;
    load.engine.SetClock(std::make_unique<zd::FixedClock>(0.02));  // one fixed step per frame
    // Warm-up: pools of pairs, manifolds and broadphase nodes reach their working size.
    for (int i = 0; i < 3000; ++i) {
        load.engine.Tick();
        load.Rebase();
    }
    const std::uint64_t bulletBefore = zd::BulletHeapAllocations();
    zd::bench::AllocationScope scope;
    std::int64_t steps = 0;
    for (auto _ : state) {
        load.engine.Tick();
        load.Rebase();
        ++steps;
    }
    const auto news = static_cast<double>(scope.Count());
    const auto bullet = static_cast<double>(zd::BulletHeapAllocations() - bulletBefore);
    state.counters["allocs_per_step"] = steps ? news / static_cast<double>(steps) : 0.0;
    state.counters["bullet_allocs_per_step"] = steps ? bullet / static_cast<double>(steps) : 0.0;
    state.counters["steps"] = static_cast<double>(steps);
    // Shows that the triggers kept working: traffic cars passed over the whole run.
    int passes = 0;
    for (zd::Node* t : load.traffic) passes += t->GetChild(0)->GetComponent<BenchTraffic>()->passes;
    state.counters["passes"] = passes;
    state.counters["car_kmh"] = glm::length(load.car->GetComponent<zd::Rigidbody>()->velocity()) * 3.6f;
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_PhysicsStepDriveScene)->Unit(benchmark::kMicrosecond);

}  // namespace
