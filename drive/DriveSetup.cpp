/*
 * Brings an engine to the state the drive scenes need: component types go into its registry first,
 * then the project file is loaded, then the project's layer settings are copied into the physics
 * world. A refused project file ends this before the layers are copied, with the types already
 * registered.
 */
#include "drive/DriveSetup.h"

#include "drive/DriveTypes.h"
#include "drive/pool/PoolTypes.h"
#include "gui/GuiTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/ProjectLoader.h"
#include "platform/data/ProjectSettings.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/presentation/PresentationTypes.h"
#include "social/SocialTypes.h"

void RegisterDriveSceneTypes(zd::TypeRegistry& registry) {
    zd::RegisterPresentationTypes(registry);
    zd::RegisterPhysicsTypes(registry);
    RegisterPoolTypes(registry);
    RegisterDriveTypes(registry);
    RegisterSocialTypes(registry);
    Corvane::Game::RegisterGuiTypes(registry);
}

bool PrepareDriveEngine(zd::Engine& engine, const std::filesystem::path& assetsFolder) {
    RegisterDriveSceneTypes(engine.types());
    if (!zd::LoadProject(engine, assetsFolder / "project.json")) return false;
    // The layer tests of the drive behaviours go through the physics world's names.
    const auto& project = engine.Get<zd::ProjectSettings>();
    auto& physics = engine.Get<zd::PhysicsWorld>();
    for (int a = 0; a < zd::kLayerCount; ++a) {
        physics.SetLayerName(a, std::string(project.LayerToName(a)));
        // Starting at a visits each pair once, a layer with itself included: (2, 5) but not (5,
        // 2). The project says which pairs to ignore, physics which collide, hence the negation.
        for (int b = a; b < zd::kLayerCount; ++b)
            physics.SetLayerCollision(a, b, !project.GetIgnoreLayerCollision(a, b));
    }
    return true;
}
