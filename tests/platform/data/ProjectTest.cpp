/*
 * Loads project files and checks what reaches the engine. The test project is compared setting by
 * setting, through ProjectSettings, the engine's scene list and clock, and a PhysicsWorld that
 * existed before the load. The game's own project is checked only for the layers, tags and first
 * scene that are named here. Faulty texts are written to one temporary file in turn, and each must
 * be refused with its field named and the engine left at its starting values.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "DataTestTypes.h"
#include "platform/data/AssetSource.h"
#include "platform/data/ProjectLoader.h"
#include "platform/data/ProjectSettings.h"
#include "platform/physics/PhysicsWorld.h"

namespace zd::test::data {
namespace {

TEST(Project, SettingsFileGivesLayersTagsMatrixScenesAndTimeStep) {
    auto engine = MakeDataEngine();
    Engine& e = *engine;
    ASSERT_TRUE(LoadProject(e, TestAssets() / "project.json"));
    const ProjectSettings& p = e.Get<ProjectSettings>();
    EXPECT_EQ(p.NameToLayer("Player"), 8);
    EXPECT_EQ(p.NameToLayer("UI"), 5);
    EXPECT_EQ(p.LayerToName(1), "");  // only "Default" and "UI" are built in
    EXPECT_EQ(p.NameToLayer("Nope"), -1);
    EXPECT_EQ(p.LayerToName(9), "kocsi");
    EXPECT_EQ(p.LayerToName(3), "");
    // One bit for each layer number: 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(p.GetMask({"Player", "kocsi"}), (1u << 8) | (1u << 9));
    EXPECT_TRUE(p.HasTag("kocsi"));
    EXPECT_TRUE(p.HasTag("Untagged"));
    EXPECT_TRUE(p.GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(p.GetIgnoreLayerCollision(8, 9));
    // A set bit means the two layers collide. Layer 9 ignores itself, so bit 9 is clear in its own
    // mask but set in that of layer 8.
    EXPECT_EQ(p.CollisionMask(9) & (1u << 9), 0u);
    EXPECT_NE(p.CollisionMask(8) & (1u << 9), 0u);
    EXPECT_EQ(p.buildList, (std::vector<std::string>{"Menu", "Garage", "Lifecycle"}));
    EXPECT_EQ(p.firstScene, "Menu");
    EXPECT_EQ(e.sceneCountInBuildSettings(), 3);
    EXPECT_EQ(e.SceneNameAt(2), "Lifecycle");
    EXPECT_FLOAT_EQ(e.time().fixedDeltaTime, 0.02f);
}

TEST(Project, AnExistingPhysicsWorldTakesTheLayersAndMatrix) {
    auto engine = MakeDataEngine();
    // Taken before the load and kept by reference, so the load has to update this very world and
    // not just one made later.
    PhysicsWorld& world = engine->Get<PhysicsWorld>();
    ASSERT_TRUE(LoadProject(*engine, TestAssets() / "project.json"));
    EXPECT_EQ(world.NameToLayer("kocsi"), 9);
    EXPECT_EQ(world.LayerToName(8), "Player");
    EXPECT_FALSE(world.GetLayerCollision(9, 9));
    EXPECT_TRUE(world.GetLayerCollision(8, 9));
}

TEST(Project, TheGameProjectLoads) {
    auto engine = MakeDataEngine();
    ASSERT_TRUE(LoadProject(*engine, DefaultAssetsFolder() / "project.json"));
    const ProjectSettings& p = engine->Get<ProjectSettings>();
    // An unknown name gives -1, so the lower bound of 8 also proves that the layer exists.
    for (const char* layer :
         {"Player", "kocsi", "Platform", "Floor", "Wall", "Obstacle", "PlatformJump", "CoinMagnet"})
        EXPECT_GE(p.NameToLayer(layer), 8) << layer;
    for (const char* tag : {"kocsi", "kmh", "rpm", "gear", "Finish", "feny"})
        EXPECT_TRUE(p.HasTag(tag)) << tag;
    EXPECT_EQ(engine->SceneNameAt(0), "RaceCarmenu");
}

// A refused project file changes nothing: not the layers, not the build list.
TEST(Project, RefusedFileNamesFieldAndChangesNothing) {
    struct Row {
        const char* text;
        const char* path;
    };
    const Row rows[] = {
        {R"({"layers": ["Default", "Default"]})", "$.layers[1]"},
        {R"({"scenes": ["Menu"], "firstScene": "Other"})", "$.firstScene"},
        {R"({"scenes": ["../Menu"]})", "$.scenes[0]"},
        {R"({"ignoreCollisions": [["Default", "Nope"]]})", "$.ignoreCollisions[0][1]"},
        {R"({"fixedTimeStep": 0})", "$.fixedTimeStep"},
        {R"({"tag": ["x"]})", "$.tag"},
        {R"({"layers": )", "$"},
    };
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const auto file =
        std::filesystem::temp_directory_path() / ("zd-project-test-" + std::to_string(::getpid()) + ".json");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before LoadProject reads it. Opening it also drops the text of the row before.
        std::ofstream(file) << row.text;
        auto engine = MakeDataEngine();
        Engine& e = *engine;
        EXPECT_FALSE(LoadProject(e, file));
        ASSERT_NE(LogOf(e).Last(), nullptr);
        EXPECT_TRUE(
            LogOf(e).Last()->text.starts_with(file.generic_string() + ": " + row.path + ": expected "))
            << LogOf(e).Last()->text;
        EXPECT_EQ(e.Get<ProjectSettings>().LayerToName(5), "UI");
        // The firstScene row lists a valid scene, Menu, before its fault, so a count of 0 shows
        // that settings are not applied one by one as they are read.
        EXPECT_EQ(e.sceneCountInBuildSettings(), 0);
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace zd::test::data
