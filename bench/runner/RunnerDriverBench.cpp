// A steady frame of the runner scene from its files while a run goes, moved
// by the runner driver: the track passing at the character's speed with its
// removals and placements, the player eased to its target and kept to the
// ground, the chaser, the camera, the screens and missions. Reported: the
// time of a whole engine frame and the heap allocations in it.
//
// BM_RunnerDriverFrame: the run weaves between the lanes and hops over the
// gaps (the bench presses what a player would, at no cost of its own).
// BM_RunnerSelfPlayerFrame: the same with the self-player pressing instead,
// as the headless run has it (its look-ups along the track included).
//
// Both first run ten minutes of game time, so that the pools hold what a
// run needs; a run that ends is started again.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "../AllocationCounter.h"
#include "drive/DriveSetup.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/AssetSource.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "player/PlayerController.h"
#include "runner/RunnerDriver.h"
#include "runner/RunnerSelfPlayer.h"
#include "runner/RunnerTypes.h"

namespace {

using Corvane::Game::GameManager;
using Corvane::Runner::RunnerDriver;

struct RunnerRun {
    std::unique_ptr<zd::Engine> engine;
    GameManager* gm = nullptr;
    RunnerDriver* driver = nullptr;
    int ground = 0;

    explicit RunnerRun(bool selfPlayer) {
        zd::EngineOptions o;
        o.services.log = std::make_unique<zd::NullLog>();
        o.services.settings = std::make_unique<zd::MemorySettings>();
        o.services.random = std::make_unique<zd::Random>(1u);
        engine = std::make_unique<zd::Engine>(std::move(o));
        if (!PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) return;
        Corvane::RegisterRunnerTypes(engine->types());
        if (!engine->LoadSceneNow("Runner")) return;
        engine->Tick();
        gm = GameManager::instance.get();
        driver = RunnerDriver::instance.get();
        if (!gm || !driver) return;
        if (selfPlayer) driver->node().AddComponent<Corvane::Runner::RunnerSelfPlayer>();
        ground = zd::LayerMask::GetMask(*engine, {"Platform", "PlatformJump"});
        gm->StartGame(false);
    }
    bool ready() const { return driver != nullptr; }

    // What a player presses this frame: a lane now and then, a hop at a gap, every turn.
    void Press(std::int64_t frame) {
        Corvane::Player::PlayerController* player = driver->Player();
        if (!player) return;
        if (frame % 45 == 0) player->ChangeSlots(frame % 90 == 0);
        const zd::Node& self = player->node();
        const glm::vec3 ahead = self.position() + self.forward() * 2.0f + glm::vec3(0.0f, 1.0f, 0.0f);
        if (!engine->Get<zd::PhysicsWorld>().Raycast(ahead, {0.0f, -1.0f, 0.0f}, 3.0f, ground))
            driver->Jump();
        if (driver->turnRequest == 0 && !driver->RequestTurn(false)) driver->RequestTurn(true);
    }
    // One frame; a run that has ended starts again.
    void Frame(std::int64_t frame, bool press) {
        if (press) Press(frame);
        engine->Tick();
        if (!gm->IsGameActive() && !gm->gameOverPending() && !gm->reviving()) gm->RestartGame(true);
    }
};

void RunFrames(benchmark::State& state, bool selfPlayer) {
    RunnerRun run(selfPlayer);
    if (!run.ready()) {
        state.SkipWithError("the runner scene did not load (set ZD_ASSETS)");
        return;
    }
    std::int64_t frame = 0;
    for (; frame < 10 * 60 * 60; ++frame) run.Frame(frame, !selfPlayer);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        zd::bench::AllocationScope scope;
        run.Frame(frame++, !selfPlayer);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["distance"] = run.driver->Player() ? run.driver->Player()->totalMoveDistance : 0.0f;
}

void BM_RunnerDriverFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_RunnerDriverFrame)->Unit(benchmark::kMicrosecond)->Iterations(36000);

void BM_RunnerSelfPlayerFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_RunnerSelfPlayerFrame)->Unit(benchmark::kMicrosecond)->Iterations(36000);

}  // namespace
