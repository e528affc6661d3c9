// Model files left to their first use: a scene load checks only that the
// file is there; a broken model is reported when its mesh is asked for, once.

#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/MeshReader.h"
#include "platform/data/SceneLoader.h"
#include "platform/presentation/render/MeshAssetLibrary.h"
#include "platform/presentation/render/MeshRenderer.h"

namespace zd::test::data {
namespace {

TEST(MeshOnFirstUse, ALoadChecksTheFileAndAUseReadsIt) {
    auto engine = MakeDataEngine();
    Engine& e = *engine;
    auto files = std::make_unique<MemoryAssetSource>();
    auto scene = [](const char* icon) {
        return std::string(
                   R"({"nodes": [{"name": "A", "components": [{"type": "KitchenSink", "settings": {"icon": ")") +
               icon + R"("}}]}]})";
    };
    files->Set("scenes/Named.json", scene("models/car.gltf#Wheel"));
    files->Set("scenes/Gone.json", scene("models/gone.gltf#Body"));
    // A model without the node the renderer draws: refused when read.
    files->Set("models/car.gltf",
               R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Body"}], "scenes": [{"nodes": [0]}]})");
    e.Get<DataLibrary>().SetSource(std::move(files));
    RegisterSceneFile(e, "Named", "scenes/Named.json");
    RegisterSceneFile(e, "Gone", "scenes/Gone.json");
    ReadMeshesOnFirstUse(e);
    CapturedLog& log = LogOf(e);

    EXPECT_FALSE(e.LoadSceneNow("Gone"));
    EXPECT_EQ(log.CountContaining("found no file \"models/gone.gltf#Body\""), 1u);

    log.Clear();
    ASSERT_TRUE(e.LoadSceneNow("Named"));
    EXPECT_EQ(log.Entries().size(), 0u) << "the model is not read by the load";
    auto* renderer = e.Find("A")->AddComponent<MeshRenderer>();
    renderer->meshAsset.name = "models/car.gltf#Wheel";
    EXPECT_EQ(renderer->meshData(), nullptr);
    EXPECT_EQ(renderer->meshData(), nullptr);
    ASSERT_EQ(log.CountContaining("no node named \"Wheel\""), 1u) << "refused once, reported once";
    EXPECT_EQ(e.Get<MeshAssetLibrary>().size(), 0u);
}

}  // namespace
}  // namespace zd::test::data
