// The runner's track in the runner scene from its files. Each timed step runs
// in a frame of its own (the engine's frame, untimed, comes first, so the
// behaviours of the pieces laid start as they would in play); only the step
// itself is timed and its allocations counted.
//
// BM_RunnerStartupTrack: laying the start of the track to the horizon the way
// the tutorial switch does (the old track gathered, a new one laid, the two
// swapped), once the pools hold what a track needs.
//
// BM_RunnerMoveObjects: one move of the track at steady state, a frame's step
// at the track's top speed, with the removals and placements it causes; the
// run takes every turn it meets (the turn is not timed). Reported: the time
// per move and the heap allocations per move. The pools grow while a
// template's next copy is still in use somewhere on the track, which gets
// rarer the longer the run (a copy or so every few ten thousand moves after
// an hour); any allocation counted is such a growth.
//
// BM_RunnerMoveObjectsEarly: the same from one or ten minutes into a run, on
// four tracks, with and without the pools sized before the run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "../AllocationCounter.h"
#include "drive/DriveSetup.h"
#include "generation/InfiniteObjectGenerator.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "runner/RunnerPoolReserve.h"
#include "runner/RunnerTypes.h"
#include "track_objects/PlatformObject.h"

namespace {

using Corvane::InfiniteGenerator::InfiniteObjectGenerator;
using Corvane::InfiniteGenerator::ObjectLocation;

// World units per second: the fastest the runner's track is meant to pass.
constexpr float kTopSpeed = 30.0f;
constexpr float kFrameStep = kTopSpeed / 60.0f;

struct RunnerTrack {
    std::unique_ptr<zd::Engine> engine;
    InfiniteObjectGenerator* generator = nullptr;

    explicit RunnerTrack(std::uint32_t seed = 1u, bool reservePools = true) {
        zd::EngineOptions o;
        o.services.log = std::make_unique<zd::NullLog>();
        o.services.settings = std::make_unique<zd::MemorySettings>();
        o.services.random = std::make_unique<zd::Random>(seed);
        engine = std::make_unique<zd::Engine>(std::move(o));
        if (!PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) return;
        Corvane::RegisterRunnerTypes(engine->types());
        if (!engine->LoadSceneNow("Runner")) return;
        if (!reservePools)
            if (auto* reserve = engine->FindComponent<Corvane::Runner::RunnerPoolReserve>())
                reserve->SetEnabled(false);
        engine->Tick();
        generator = InfiniteObjectGenerator::instance.get();
    }

    // A turn the player has reached is taken.
    void FollowTurns() {
        auto* turn = generator->GetTurnPlatform(ObjectLocation::Center);
        if (!turn || glm::dot(turn->node().position(), generator->GetMoveDirection()) > 0.0f) return;
        const glm::vec3 direction = turn->rightTurn ? turn->node().right() : -turn->node().right();
        glm::vec3 offset;
        generator->UpdateSpawnDirection(direction, true, turn->rightTurn, true, offset);
    }
    void Move() {
        generator->MoveObjects(kFrameStep);
        FollowTurns();
    }
};

// Runs `step` once per iteration after an untimed frame and `untimed`,
// timing the step alone; returns the allocations the steps made.
template <class Untimed, class Step>
std::uint64_t TimeSteps(benchmark::State& state, zd::Engine& engine, Untimed untimed, Step step) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        engine.Tick();
        untimed();
        const auto start = std::chrono::steady_clock::now();
        zd::bench::AllocationScope scope;
        step();
        allocations += scope.Count();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return allocations;
}

void BM_RunnerStartupTrack(benchmark::State& state) {
    RunnerTrack run;
    if (!run.generator) {
        state.SkipWithError("the runner scene did not load (set ZD_ASSETS)");
        return;
    }
    auto lay = [&run] {
        run.generator->ResetValues();
        run.generator->SpawnObjectRun(false);
        run.generator->ReadyFromReset();
    };
    for (int i = 0; i < 20; ++i) {  // the pools grow to hold two tracks
        lay();
        run.engine->Tick();
    }
    const std::uint64_t allocations = TimeSteps(
        state, *run.engine, [] {}, lay);
    state.counters["allocs_per_track"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RunnerStartupTrack)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Moves of the track by a frame each, after `minutes` of running (a frame
// now and then), timed with the allocations they make.
void TimeMovesAfter(benchmark::State& state, RunnerTrack& run, int minutes) {
    if (!run.generator) {
        state.SkipWithError("the runner scene did not load (set ZD_ASSETS)");
        return;
    }
    for (int i = 0; i < 60 * 60 * minutes; ++i) {
        run.Move();
        if (i % 600 == 0) run.engine->Tick();
    }
    const std::uint64_t allocations = TimeSteps(
        state, *run.engine, [&run] { run.FollowTurns(); },
        [&run] { run.generator->MoveObjects(kFrameStep); });
    state.counters["allocs_per_move"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_RunnerMoveObjects(benchmark::State& state) {
    RunnerTrack run;
    TimeMovesAfter(state, run, 60);  // an hour of running: the pools near their size
}
// 36,000 moves: another ten minutes of running at 60 frames a second.
BENCHMARK(BM_RunnerMoveObjects)->Unit(benchmark::kMicrosecond)->Iterations(36000)->UseManualTime();

// The same moves early in a run: with the pools sized before the run (the
// scene's own set-up) and without (the rings grow in play until they are
// long enough). Arguments: the random seed of the track, 1 to size the
// pools, and the minutes run before the moves are counted.
void BM_RunnerMoveObjectsEarly(benchmark::State& state) {
    RunnerTrack run(static_cast<std::uint32_t>(state.range(0)), state.range(1) != 0);
    TimeMovesAfter(state, run, static_cast<int>(state.range(2)));
}
BENCHMARK(BM_RunnerMoveObjectsEarly)
    ->ArgsProduct({{1, 2, 3, 4}, {0, 1}, {1, 10}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(36000)
    ->UseManualTime();

}  // namespace
