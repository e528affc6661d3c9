/*
 * Turns the lab's options into a finished report, one stage after the other. The scenes are
 * settled first, from the options or from the project's build list, and then the runs are laid out
 * as a job list that the worker processes play. Jobs and results are matched by position from then
 * on, so neither list may be reordered by itself. Problems before or during play end the lab
 * before a report file is written, while a report file that fails changes the exit code and the
 * later outputs are still attempted.
 */
#include "lab/Lab.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

#include "lab/Pacing.h"
#include "lab/Progress.h"
#include "lab/Report.h"
#include "lab/Workers.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/data/ProjectLoader.h"
#include "platform/data/ProjectSettings.h"
#include "platform/json/JsonNode.h"
#include "platform/services/Log.h"

namespace {

// Whether a node of the scene file, or a node under it, carries the drive
// run (Manager_Game): the race scenes do, the menu and the runner do not.
bool HasDriveRun(const zd::JsonNode& node) {
    // The node's own components are looked at first, then its children by recursion, and the
    // search stops at the first match.
    const zd::JsonNode components = node["components"];
    for (std::size_t i = 0; i < components.Count(); ++i)
        if (components.At(i)["type"].Value() == "Manager_Game") return true;
    const zd::JsonNode children = node["children"];
    for (std::size_t i = 0; i < children.Count(); ++i)
        if (HasDriveRun(children.At(i))) return true;
    return false;
}

// Answers from the scene's JSON text alone, without loading the scene into an engine; one matching
// root node is enough.
bool IsRaceSceneFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const zd::JsonNode nodes = zd::JsonNode::Parse(text)["nodes"];
    for (std::size_t i = 0; i < nodes.Count(); ++i)
        if (HasDriveRun(nodes.At(i))) return true;
    return false;
}

}  // namespace

// Deals the runs out in rounds of one run per skill, where the round picks both the seed and the
// scene. With skills 0.3, 0.6 and 0.9, seed 1 and scenes A and B, run 4 is in round 4 / 3 = 1 and
// gets skill 4 % 3 = 1, so 0.6, with seed 2 and scene B.
std::vector<LabJob> LayOutRuns(const LabOptions& options, const std::vector<std::string>& scenes) {
    std::vector<LabJob> jobs;
    const int skills = static_cast<int>(options.skills.size());
    // Either list being empty would lead to a division or remainder by zero below, so there are no
    // jobs then.
    if (skills == 0 || scenes.empty()) return jobs;
    jobs.reserve(static_cast<std::size_t>(options.runs));
    for (int i = 0; i < options.runs; ++i) {
        const int round = i / skills;
        LabJob job;
        job.index = i;
        job.skill = options.skills[static_cast<std::size_t>(i % skills)];
        job.seed = options.seed + static_cast<std::uint32_t>(round);
        job.scene = scenes[static_cast<std::size_t>(round) % scenes.size()];
        job.timeLimit = options.timeLimit;
        jobs.push_back(std::move(job));
    }
    return jobs;
}

std::vector<std::string> ProjectRaceScenes(const std::filesystem::path& assets, std::string& error) {
    zd::EngineOptions options;
    auto log = std::make_unique<zd::CapturedLog>();
    // The reference is taken while the pointer is still here; moving the unique_ptr hands over
    // ownership but leaves the log at the same address, so it can be read as long as its new owner
    // keeps it.
    zd::CapturedLog& said = *log;
    options.services.log = std::move(log);
    zd::Engine engine(std::move(options));
    if (!zd::LoadProject(engine, assets / "project.json")) {
        error = said.Last() ? said.Last()->text : "cannot read " + (assets / "project.json").string();
        return {};
    }
    std::vector<std::string> scenes;
    for (int i = 0; i < engine.sceneCountInBuildSettings(); ++i) {
        const std::string name{engine.SceneNameAt(i)};
        if (IsRaceSceneFile(assets / "scenes" / (name + ".json"))) scenes.push_back(name);
    }
    if (scenes.empty()) error = "the project's build list has no race scene";
    return scenes;
}

int RunLab(const LabOptions& options, std::ostream& out, std::ostream& progress, bool terminal) {
    const std::filesystem::path assets = options.assets.empty() ? zd::DefaultAssetsFolder() : options.assets;
    std::string error;
    std::vector<std::string> scenes = options.scenes;
    if (scenes.empty()) scenes = ProjectRaceScenes(assets, error);
    if (scenes.empty()) {
        progress << "zendrift-lab: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    if (ec) {
        progress << "zendrift-lab: cannot make the report folder " << options.out.string() << ": "
                 << ec.message() << "\n";
        return 1;
    }

    const std::vector<LabJob> jobs = LayOutRuns(options, scenes);
    // hardware_concurrency may answer 0 when the core count is unknown, hence at least one worker.
    const int workers =
        options.jobs > 0 ? options.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    ProgressBar bar(progress, static_cast<int>(jobs.size()), terminal);
    // Keeps the last count reported, so the closing line tells how far play came even when it
    // stopped early.
    int shown = 0;
    std::vector<LabRunResult> results;
    const bool played = PlayInWorkers(
        jobs, workers, assets,
        [&](int done) {
            shown = done;
            if (!options.quiet) bar.Show(done, elapsed());
        },
        results, error);
    const double wall = elapsed();
    if (!options.quiet) bar.Finish(shown, wall);
    if (!played) {
        progress << "zendrift-lab: " << error << "\n";
        return 1;
    }
    int failed = 0;
    // The count goes up for failed runs alone, because the empty error is tested first; just the
    // first message is printed, and the total follows.
    for (const LabRunResult& r : results)
        if (!r.error.empty() && failed++ == 0) progress << "zendrift-lab: a run failed: " << r.error << "\n";
    if (failed > 0) {
        progress << "zendrift-lab: " << failed << " of " << results.size() << " runs could not be played\n";
        return 1;
    }

    const std::vector<SkillRuns> bySkill = GroupBySkill(jobs, results);
    std::vector<SkillPacing> pacing;
    for (const SkillRuns& runs : bySkill) pacing.push_back(Pace(runs));

    int code = 0;
    {
        std::ofstream csv(options.out / "runs.csv");
        WriteRunsCsv(csv, jobs, results, options.skills);
        if (!csv) {
            progress << "zendrift-lab: cannot write " << (options.out / "runs.csv").string() << "\n";
            code = 1;
        }
    }
    LabFacts facts;
    facts.runs = static_cast<int>(jobs.size());
    facts.scenes = scenes;
    facts.firstSeed = options.seed;
    facts.timeLimit = options.timeLimit;
    // No more workers are reported than there were runs: 8 workers for 3 runs count as 3.
    facts.workers = std::min(workers, static_cast<int>(jobs.size()));
    facts.wallSeconds = wall;
    {
        std::ofstream summary(options.out / "summary.md");
        summary << SummaryDocument(facts, pacing);
        if (!summary) {
            progress << "zendrift-lab: cannot write " << (options.out / "summary.md").string() << "\n";
            code = 1;
        }
    }
    out << SummaryTables(pacing) << "\n";
    if (options.plots && !WritePlots(options.out, bySkill, pacing, error)) {
        progress << "zendrift-lab: " << error << "\n";
        code = 1;
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "%zu runs in %.1f s on %d worker processes (%.1f runs/s); report in %s\n", jobs.size(),
                  wall, facts.workers, wall > 0.0 ? static_cast<double>(jobs.size()) / wall : 0.0,
                  options.out.string().c_str());
    out << line;
    return code;
}
