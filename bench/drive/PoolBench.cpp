// The pool against making and freeing: eight traffic cars from the race
// scene's template handed out and back by a pool, against eight instantiated
// from the same template and destroyed. Each round places the eight, runs a
// frame (their Start, the physics step), takes them away and runs a frame
// (the deferred destroys), in both halves alike.
//
// Reported, per car and round: the time and heap allocations of each half,
// and how many times slower instantiating is than the pool.

#include <benchmark/benchmark.h>

#include <chrono>

#include "../AllocationCounter.h"
#include "DriveBenchEngine.h"
#include "drive/DriveCommon.h"
#include "drive/DriveSetup.h"
#include "drive/pool/PoolsManager.h"
#include "platform/data/AssetSource.h"
#include "platform/data/SceneLoader.h"
#include "platform/math/Quaternion.h"

namespace {

constexpr int kCars = 8;
constexpr const char* kTemplateFile = "templates/drive/TrafficCenter.json";

glm::vec3 Place(int i) {
    return {20.0f * static_cast<float>(i), 0.0f, 50.0f};
}

struct Half {
    std::chrono::steady_clock::duration time{};
    std::uint64_t allocations = 0;
};

template <class F>
void Measure(Half& half, F&& f) {
    zd::bench::AllocationScope scope;
    const auto begin = std::chrono::steady_clock::now();
    f();
    half.time += std::chrono::steady_clock::now() - begin;
    half.allocations += scope.Count();
}

void BM_PoolAgainstInstantiate(benchmark::State& state) {
    auto engine = zd::bench::MakeDriveBenchEngine();
    zd::Template* original = nullptr;
    if (PrepareDriveEngine(*engine, zd::DefaultAssetsFolder()))
        original = zd::LoadTemplate(*engine, kTemplateFile);
    if (!original) {
        state.SkipWithError("the traffic template did not load (set ZD_ASSETS)");
        return;
    }
    // The copies look for the pool manager's node by name, as in the race scene.
    zd::Node* managerNode = engine->CreateNode(std::string(kPoolsManagerNode));
    managerNode->AddComponent<Stashbay::PoolsManager>();
    auto pool = Stashbay::PoolsManager::CreatePool(*engine, original);
    pool->size = kCars;
    engine->RunFrames(2);  // the manager's Start fills the pool

    zd::Node* made[kCars] = {};
    auto poolRound = [&] {
        for (int i = 0; i < kCars; ++i) made[i] = pool->Spawn(Place(i), zd::kIdentityRotation);
        engine->Tick();
        for (zd::Node* n : made) pool->Despawn(n);
        engine->Tick();
    };
    auto instantiateRound = [&] {
        for (int i = 0; i < kCars; ++i)
            made[i] = engine->Instantiate(*original, Place(i), zd::kIdentityRotation);
        engine->Tick();
        for (zd::Node* n : made) engine->Destroy(n);
        engine->Tick();
    };
    // Warm-up: both paths have made and freed what they need once.
    poolRound();
    instantiateRound();

    Half pooled, instantiated;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        Measure(pooled, poolRound);
        Measure(instantiated, instantiateRound);
        ++rounds;
    }
    if (pool->spawnedCount() != 0 || pool->leftCount() != kCars) state.SkipWithError("the pool lost a copy");
    const double copies = static_cast<double>(rounds * kCars);
    const auto us = [&](const Half& h) {
        return std::chrono::duration<double, std::micro>(h.time).count() / copies;
    };
    state.counters["pool_us"] = us(pooled);
    state.counters["instantiate_us"] = us(instantiated);
    state.counters["instantiate_per_pool"] = us(instantiated) / us(pooled);
    state.counters["pool_allocs"] = static_cast<double>(pooled.allocations) / copies;
    state.counters["instantiate_allocs"] = static_cast<double>(instantiated.allocations) / copies;
}
BENCHMARK(BM_PoolAgainstInstantiate)->Unit(benchmark::kMicrosecond);

}  // namespace
