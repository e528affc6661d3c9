#pragma once
// Reads the project settings file (assets/project.json):
//
//   {"layers": ["Default", "", "", "", "", "UI", "", "", "Player"],
//    "tags": ["kocsi", "kmh"],
//    "ignoreCollisions": [["Player", "Player"]],
//    "scenes": ["RaceCarmenu", "RaceCar2"],
//    "firstScene": "RaceCarmenu",
//    "fixedTimeStep": 0.02}
//
// Layers are listed by number (up to 32; "" leaves a slot unnamed); tags
// add to the built-in ones; every pair of layers collides unless ignored.
// Each scene of the build list is registered, in order, as the file
// scenes/<name>.json; the project file's folder becomes the assets folder.

#include <filesystem>

namespace zd {

class Engine;

// False, after logging one error naming the file and field, if the file is
// refused; the engine is then left as it was.
bool LoadProject(Engine& engine, const std::filesystem::path& projectFile);

}  // namespace zd
