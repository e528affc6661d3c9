/*
 * Loads a generation catalogue from JSON text held in memory and checks both outcomes: a good one
 * becomes a numbered manager with filled pools, a malformed one is refused with a single message.
 * GoodCatalogue gives the base set of files and the refusal cases lay their changes over it, so an
 * edit to the base reaches both tests. Use ties a set of files to an engine and has to run before
 * a scene is loaded by name. The manager is reached through a static instance, which must still be
 * null after a refused load.
 */
#include <map>
#include <memory>
#include <string>

#include "CatalogueFixture.h"
#include "generation/GenerationTypes.h"
#include "platform/data/AssetSource.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/SceneDump.h"
#include "platform/data/SceneLoader.h"
#include "track_objects/CollidableAppearanceRules.h"
#include "track_objects/TrackObjectTypes.h"

namespace catalogue_test {
namespace {

using Files = std::map<std::string, std::string>;

// A catalogue of one road, one tree beside it and one coin that keeps away
// from the road's start, with the parents in the scene.
Files GoodCatalogue() {
    // Spliced in as the last component of the road, tree and coin, which is why their raw strings
    // end in a comma and the text after it closes the list. A refusal case cuts the road at this
    // component's opening text, so the two must stay in step.
    const std::string probability = R"({"type": "AppearanceProbability", "settings": {"occurProbabilities":
        {"values": [{"startDistance": 0, "startValue": 1}]}}})";
    // Stray.json is a well-formed template that the Runner scene does not list; the refusal cases
    // point rules at it to get a reference that resolves to a file but not to a catalogue entry.
    return {
        {"scenes/Runner.json", R"({"nodes": [
            {"name": "History", "components": [{"type": "InfiniteObjectHistory"}]},
            {"name": "Catalogue", "components": [{"type": "InfiniteObjectManager", "settings": {
                "prespawnCache": 2,
                "platforms": ["templates/Road.json"], "platformParent": {"node": "Track"},
                "scenes": ["templates/Tree.json"], "sceneParent": {"node": "Track"},
                "coins": ["templates/Coin.json"], "coinParent": {"node": "Track"},
                "startupObjects": "templates/Start.json"}}]},
            {"name": "Track"}]})"},
        {"templates/Road.json", R"({"root": {"name": "Road", "components": [
            {"type": "PlatformObject", "settings": {"overrideSize": [2, 0, 10]}},
            {"type": "PlatformAppearanceRules"}, )" +
                                    probability + "]}}"},
        {"templates/Tree.json", R"({"root": {"name": "Tree", "components": [
            {"type": "SceneObject", "settings": {"overrideSize": [1, 0, 5]}},
            {"type": "SceneAppearanceRules", "settings": {"linkedPlatforms": [
                {"platform": "templates/Road.json", "canSpawn": true}]}}, )" +
                                    probability + "]}}"},
        {"templates/Coin.json", R"({"root": {"name": "Coin", "components": [
            {"type": "CoinObject"},
            {"type": "CollidableAppearanceRules", "settings": {"avoidObjectRuleMaps": [
                {"targetObject": "templates/Road.json", "rules": [{"minDistance": 5}]}],
                "avoidPlatforms": [{"platform": "templates/Road.json", "canSpawn": true}]}}, )" +
                                    probability + "]}}"},
        {"templates/Start.json", R"({"root": {"name": "Start", "components": [
            {"type": "InfiniteObjectPersistence"}]}})"},
        {"templates/Stray.json", R"({"root": {"name": "Stray", "components": [{"type": "CoinObject"},
            {"type": "AppearanceRules"}, {"type": "AppearanceProbability"}]}})"},
        {"scenes/Other.json", R"({"nodes": [{"name": "Before"}]})"},
    };
}

struct CatalogueLoadTest : ::testing::Test {
    // Declared before the engine because members are initialised in order: the builder sets this
    // pointer while the engine is made, and a later null initialiser would wipe it out.
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine = zd::test::EngineBuilder().Log(log).Seed(3).Make();

    // Registers the component types that the JSON names, then hands over the files, then binds the
    // scene names to their paths. It works on the current engine, so a test that replaces the
    // engine has to call it again.
    void Use(const Files& files) {
        RegisterGenerationTypes(engine->types());
        RegisterTrackObjectTypes(engine->types());
        auto source = std::make_unique<zd::MemoryAssetSource>();
        for (const auto& [path, text] : files) source->Set(path, text);
        // The source is filled before this line because the move leaves the local pointer null.
        engine->Get<zd::DataLibrary>().SetSource(std::move(source));
        zd::RegisterSceneFile(*engine, "Other", "scenes/Other.json");
        zd::RegisterSceneFile(*engine, "Runner", "scenes/Runner.json");
    }
};

TEST_F(CatalogueLoadTest, CatalogueFromDataFilesNumbersItsTemplatesAndFillsItsPools) {
    Use(GoodCatalogue());
    ASSERT_TRUE(engine->LoadSceneNow("Runner")) << (log->Last() ? log->Last()->text : "");
    auto* catalogue = InfiniteObjectManager::instance;
    ASSERT_NE(catalogue, nullptr);
    catalogue->Init();
    // The history takes its size from the catalogue's total, so the catalogue comes first.
    InfiniteObjectHistory::instance->Init(catalogue->GetTotalObjectCount());

    EXPECT_EQ(catalogue->GetTotalObjectCount(), 3);
    // Numbers run through platforms, scenery, obstacles and then coins: the road is 0, the tree 1
    // and, with no obstacles, the coin 2.
    const auto* coinRules = catalogue->ObjectIndexToObject(2)
                                ->node()
                                .GetComponent<Corvane::InfiniteGenerator::CollidableAppearanceRules>();
    ASSERT_NE(coinRules, nullptr);
    ASSERT_EQ(coinRules->avoidObjectRuleMaps.size(), 1u);
    // The file gave the target as a path; loading and Init have turned it into the road's object
    // index.
    EXPECT_EQ(coinRules->avoidObjectRuleMaps[0].targetObjectIndex, 0);  // the road
    ASSERT_EQ(coinRules->avoidPlatforms.size(), 1u);
    EXPECT_EQ(coinRules->avoidPlatforms[0].platformIndex, 0);
    // The cast holds because index 0 comes from the platforms list. The tree's linkedPlatforms
    // entry is what ties scenery to the road in this data.
    EXPECT_TRUE(static_cast<PlatformObject*>(catalogue->ObjectIndexToObject(0))->LinkedSceneObjectRequired());
    // With prespawnCache 2 the count is 2 + 2 + 0: the coin shares the same parent node but gets
    // no copies ahead of use.
    EXPECT_EQ(engine->Find("Track")->childCount(), 4);  // two roads and two trees
    EXPECT_EQ(catalogue->GetNextObjectIndex(ObjectType::Platform, {}), 0);
    EXPECT_NE(catalogue->CreateStartupObjects(false), nullptr);
    EXPECT_EQ(log->CountAt(zd::LogLevel::Error), 0u);
}

struct BadCatalogue {
    const char* what;
    Files changes;         // on top of the good catalogue
    const char* file;      // named in the message
    // A value starting with '$' is the full path inside the file; anything else is taken as
    // relative to the catalogue's settings.
    const char* path;      // the field named in the message
    const char* expected;  // part of what the message says was expected
};

// Index 1 is the Catalogue node's place in Runner.json, so reordering the nodes there means
// changing this too. "coins[0]" becomes "$.nodes[1].components[0].settings.coins[0]".
const std::string kCatalogueAt = "$.nodes[1].components[0].settings.";

TEST_F(CatalogueLoadTest, MalformedCatalogueIsRefusedNamingFileAndField) {
    // Copied into a string of its own, since the map it comes from is a temporary that is gone
    // after this statement.
    const std::string scene = GoodCatalogue()["scenes/Runner.json"];
    // Edits a copy of the scene at the first match. The text searched for must occur exactly as
    // written in GoodCatalogue: with no match, find gives npos and replace throws.
    const auto sceneWith = [&](const std::string& from, const std::string& to) {
        std::string s = scene;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string road = GoodCatalogue()["templates/Road.json"];
    // The file named is the one holding the faulty field: the scene for a wrong list entry, the
    // template for a wrong reference in its rules. Two cases put a harmless entry first, a map
    // without a target and a link to the road, so the expected index [1] shows that the entry at
    // fault is the one reported.
    const BadCatalogue cases[] = {
        {"a template without its probability",
         {{"templates/Road.json",
           road.substr(0, road.find(", {\"type\": \"AppearanceProbability\"")) + "]}}"}},
         "scenes/Runner.json",
         "platforms[0]",
         "a template with an AppearanceProbability, found \"templates/Road.json\" without one on its root"},
        {"a template without rules",
         {{"templates/Tree.json", R"({"root": {"name": "Tree", "components": [{"type": "SceneObject"},
            {"type": "AppearanceProbability"}]}})"}},
         "scenes/Runner.json",
         "scenes[0]",
         "a template with AppearanceRules"},
        {"a platform among the scenery",
         {{"scenes/Runner.json",
           sceneWith(R"("scenes": ["templates/Tree.json"])", R"("scenes": ["templates/Road.json"])")}},
         "scenes/Runner.json",
         "scenes[0]",
         "a template with a SceneObject, found \"templates/Road.json\""},
        {"no platforms",
         {{"scenes/Runner.json", sceneWith(R"("platforms": ["templates/Road.json"])", R"("platforms": [])")}},
         "scenes/Runner.json",
         "platforms",
         "at least one platform template"},
        {"an empty entry in a kind",
         {{"scenes/Runner.json", sceneWith(R"("coins": ["templates/Coin.json"])", R"("coins": [null])")}},
         "scenes/Runner.json",
         "coins[0]",
         "a template with a CollidableObject, found none"},
        {"a rule naming a template not in the catalogue",
         {{"templates/Coin.json", R"({"root": {"name": "Coin", "components": [{"type": "CoinObject"},
            {"type": "AppearanceRules", "settings": {"probabilityAdjustmentMaps": [{"rules": []},
                {"targetObject": "templates/Stray.json"}]}}, {"type": "AppearanceProbability"}]}})"}},
         "templates/Coin.json",
         "$.root.components[1].settings.probabilityAdjustmentMaps[1].targetObject",
         "a template of the catalogue in scenes/Runner.json, found \"templates/Stray.json\", which is not in "
         "it"},
        {"a coin among the obstacles",
         {{"scenes/Runner.json",
           sceneWith(R"("coins": ["templates/Coin.json"])", R"("obstacles": ["templates/Coin.json"])")}},
         "scenes/Runner.json",
         "obstacles[0]",
         "a template with an ObstacleObject, found \"templates/Coin.json\""},
        {"a coin kept to a platform not in the catalogue",
         {{"templates/Coin.json", R"({"root": {"name": "Coin", "components": [{"type": "CoinObject"},
            {"type": "CollidableAppearanceRules", "settings": {"avoidPlatforms": [
                {"platform": "templates/Road.json"}, {"platform": "templates/Stray.json"}]}},
            {"type": "AppearanceProbability"}]}})"}},
         "templates/Coin.json",
         "$.root.components[1].settings.avoidPlatforms[1].platform",
         "which is not among its platforms"},
        {"scenery linked to a coin",
         {{"templates/Tree.json", R"({"root": {"name": "Tree", "components": [{"type": "SceneObject"},
            {"type": "SceneAppearanceRules", "settings": {"linkedPlatforms": [
                {"platform": "templates/Coin.json"}]}}, {"type": "AppearanceProbability"}]}})"}},
         "templates/Tree.json",
         "$.root.components[1].settings.linkedPlatforms[0].platform",
         "which is not among its platforms"},
        {"a saved layout without its snapshot",
         {{"templates/Start.json", R"({"root": {"name": "Start"}})"}},
         "scenes/Runner.json",
         "startupObjects",
         "a saved layout with an InfiniteObjectPersistence"},
    };
    for (const BadCatalogue& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine per case keeps templates and scenes of one case out of the next; the
        // builder also points log at the new engine's log.
        engine = zd::test::EngineBuilder().Log(log).Make();
        Files files = GoodCatalogue();
        // Indexing replaces a file already in the map, where insert would keep the good text.
        for (const auto& [path, text] : c.changes) files[path] = text;
        Use(files);
        // Gives the engine a live scene, so there is something for the refused load to leave
        // untouched.
        ASSERT_TRUE(engine->LoadSceneNow("Other"));
        const std::string before = zd::DumpScene(*engine);
        const std::size_t templates = engine->Get<zd::DataLibrary>().templateCount();
        // Drops whatever the setup logged, so the single entry expected below belongs to the
        // refused load.
        log->Clear();

        EXPECT_FALSE(engine->LoadSceneNow("Runner"));
        // Stops the test here on a wrong count, as the next line reads entry 0.
        ASSERT_EQ(log->Entries().size(), 1u);
        const std::string& message = log->Entries()[0].text;
        const std::string path = c.path[0] == '$' ? c.path : kCatalogueAt + c.path;
        // For the case without platforms the message has to start "scenes/Runner.json:
        // $.nodes[1].components[0].settings.platforms: expected ".
        EXPECT_TRUE(message.starts_with(std::string(c.file) + ": " + path + ": expected ")) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_EQ(zd::DumpScene(*engine), before);
        // Templates read during the attempt must not stay in the library after the refusal.
        EXPECT_EQ(engine->Get<zd::DataLibrary>().templateCount(), templates);
        EXPECT_EQ(InfiniteObjectManager::instance, nullptr);
    }
}

}  // namespace
}  // namespace catalogue_test
