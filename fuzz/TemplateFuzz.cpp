// libFuzzer target for template files: each input is a template that a
// fixed scene instances and names in a template setting, beside the two
// fixed templates. Checks as for scenes (FuzzScene.h): a refused load logs
// exactly one error and changes nothing; an accepted one dumps to a file that
// loads again.

#include <cstdint>
#include <string>

#include "FuzzScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Loaded templates are kept by file name for the engine's life: each input
    // gets a name of its own, and the engine is made anew now and then.
    static zd::fuzz::SceneRig* rig = new zd::fuzz::SceneRig;
    static unsigned runs = 0;
    if (++runs % 1000 == 0) {
        delete rig;
        rig = new zd::fuzz::SceneRig;
    }
    const std::string file = "templates/F" + std::to_string(runs) + ".json";
    rig->files->Set(file, std::string(reinterpret_cast<const char*>(data), size));
    rig->files->Set("scenes/Fuzz.json", R"({"nodes": [{"instance": ")" + file + R"(", "name": "A"},
                        {"name": "B", "components": [{"type": "FuzzAll", "settings": {"prototype": ")" +
                                            file + R"("}}]}, {"instance": "templates/U.json"}]})");
    zd::fuzz::CheckSceneLoad(*rig, "TemplateFuzz");
    return 0;
}
