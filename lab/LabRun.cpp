/*
 * Plays one job from engine set-up to result inside the calling process. The services are put into
 * the options before the engine is built, the scene and the self-driver follow, and then the
 * engine is ticked until the watch says the run is over.
 */
#include "lab/LabRun.h"

#include <memory>

#include "drive/HeadlessDrive.h"
#include "drive/Manager_Game.h"
#include "drive/RunScoring.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Random.h"
#include "platform/services/Reachability.h"
#include "social/SaveManager.h"

namespace {

// Keeps the first error for the result; a lab run is otherwise silent.
class FirstErrorLog final : public zd::Log {
  public:
    std::string firstError;

    void Write(zd::LogLevel level, std::string_view text) override {
        if (level == zd::LogLevel::Error && firstError.empty()) firstError = text;
    }
};

}  // namespace

LabRunResult PlayLabRun(const LabJob& job, const std::filesystem::path& assets) {
    LabRunResult result;
    result.index = job.index;

    zd::EngineOptions options;
    auto log = std::make_unique<FirstErrorLog>();
    // Taken before the log is moved into the options, since the local pointer is null afterwards.
    FirstErrorLog& errors = *log;
    options.services.log = std::move(log);
    options.services.settings = std::make_unique<zd::MemorySettings>();
    options.services.random = std::make_unique<zd::Random>(job.seed);
    options.services.reachability = std::make_unique<zd::ScriptedReachability>();
    zd::Engine engine(std::move(options));
    if (job.headStart) engine.settings().SetInt("multi", 1);
    // The best score of the program run lives in a static slot: every lab run
    // starts from a fresh install, whichever runs this process played before.
    SaveManager::bestScore = 0;

    Manager_Game* game = LoadRaceScene(engine, assets, job.scene);
    // The first logged error becomes the run's message; the general text serves when nothing was
    // logged.
    if (!game || !PutSelfDriver(engine, job.skill)) {
        result.error =
            errors.firstError.empty() ? "the scene " + job.scene + " could not be driven" : errors.firstError;
        return result;
    }
    HeadlessDriveWatch watch(engine, game);
    while (!watch.Over(job.timeLimit)) {
        engine.Tick();
        watch.AfterFrame();
    }
    const HeadlessDriveResult run = watch.Result();
    result.score = run.score;
    // The score includes the head start's points, so its passes are taken off to leave the cars
    // passed in this run.
    result.passes = run.score / kPointsPerPass - (job.headStart ? kHeadStartPasses : 0);
    result.seconds = run.crashSeconds;
    result.crashed = run.crashed;
    result.coins = run.coinsBanked;
    result.frames = run.frames;
    return result;
}
