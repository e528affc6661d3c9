// libFuzzer target for the project settings file (layers, tags, collisions,
// the build list, the first scene, the time step). Checks, beyond the
// sanitizers: a refused file logs exactly one error; an accepted one none.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "platform/core/Engine.h"
#include "platform/data/ProjectLoader.h"
#include "platform/services/Log.h"

namespace {

zd::EngineOptions QuietOptions() {
    zd::EngineOptions o;
    o.services.log = std::make_unique<zd::CapturedLog>();
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = [] {
        const std::filesystem::path shm = "/dev/shm";
        auto folder = (std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path()) /
                      ("zd-project-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder / "project.json";
    }();
    // A project adds to what the engine knows: a fresh engine now and then.
    static zd::Engine* engine = new zd::Engine(QuietOptions());
    static unsigned runs = 0;
    if (++runs % 1000 == 0) {
        delete engine;
        engine = new zd::Engine(QuietOptions());
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto& log = static_cast<zd::CapturedLog&>(engine->log());
    log.Clear();
    const bool loaded = zd::LoadProject(*engine, file);
    const std::size_t errors = log.CountAt(zd::LogLevel::Error);
    if (!loaded && errors != 1)
        zd::fuzz::Fail("ProjectFuzz", "a refused project did not log exactly one error");
    if (loaded && errors != 0)
        zd::fuzz::Fail("ProjectFuzz", "an accepted project logged an error", log.Last()->text);
    return 0;
}
