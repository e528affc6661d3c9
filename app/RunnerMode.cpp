/*
 * Recognises the runner scene by its exact name and plays it headless in an engine the caller has
 * prepared; the exit status tells only whether the scene loaded.
 */
#include "RunnerMode.h"

#include <ostream>

#include "runner/HeadlessRunner.h"

namespace zd::app {

bool IsRunnerScene(const std::string& scene) {
    return scene == "Runner";
}

int RunHeadlessRunnerScene(Engine& engine, const std::string& scene, int frames, std::ostream& out) {
    Corvane::Runner::HeadlessRunOptions options;
    options.scene = scene;
    // At 60 frames to the second, 1800 frames give 30 seconds.
    if (frames > 0) options.timeLimit = frames / 60.0;
    out << "Zendrift: headless runner (no window), the runner plays itself until it dies\n";
    const Corvane::Runner::HeadlessRunResult result = Corvane::Runner::RunHeadlessRunner(engine, options);
    Corvane::Runner::PrintHeadlessRunResult(out, result);
    return result.loaded ? 0 : 1;
}

}  // namespace zd::app
