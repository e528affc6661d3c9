// libFuzzer target for the scene loader. Each input is a scene file; it may
// instance or refer to two fixed templates and one asset file. Checks, beyond
// the sanitizers:
//   - a refused load logs exactly one error and leaves the scene as it was;
//   - an accepted scene dumps to a file that loads again (unless the dump
//     warned that a path cannot name its target).

#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the engine's object table is a function-local static
    // that may be torn down first at exit.
    static zd::fuzz::SceneRig& rig = *new zd::fuzz::SceneRig;
    rig.files->Set("scenes/Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    zd::fuzz::CheckSceneLoad(rig, "SceneLoaderFuzz");
    return 0;
}
