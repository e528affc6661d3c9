#pragma once
// Getting an engine ready for the drive scenes in files: the component types
// they name, the project (layers, tags, build list, fixed step) and the
// physics world's view of the project's layers.

#include <filesystem>

namespace zd {
class Engine;
class TypeRegistry;
}  // namespace zd

// The race scene authored in assets/scenes/ that tests, benchmarks and the
// headless play command share.
inline constexpr const char* kDriveSceneName = "RaceCar2";

// Every component type a drive scene file uses: presentation, physics, the
// pool library and the drive mode.
void RegisterDriveSceneTypes(zd::TypeRegistry& registry);

// Registers the types, loads `assetsFolder`/project.json and copies its layer
// names and collision matrix into the physics world. False (logged) when the
// project file is refused.
bool PrepareDriveEngine(zd::Engine& engine, const std::filesystem::path& assetsFolder);
