/*
 * Checks that a scene load that fails leaves no trace. A table of broken files is run row by row:
 * each row gets a new engine over an in-memory source that also holds a good scene, the good scene
 * is loaded and its state recorded, then the bad one is asked for and its single error is matched
 * against the row. After that the scene dump, the Spinner count and the template and mesh counts
 * must equal what was recorded, and the dump must still match after a tick. A separate test asks
 * for one bad template twice, since a failure kept in a cache would show only on the second call.
 */
#include <gtest/gtest.h>

#include <map>

#include "DataTestTypes.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/SceneDump.h"
#include "platform/data/SceneLoader.h"
#include "platform/presentation/render/MeshAssetLibrary.h"

namespace zd::test::data {
namespace {

// nodes[0] of every bad scene is fine (a Spinner), so a loader that made
// nodes before checking the rest would show an extra OnCreate.
std::string BadScene(const std::string& secondNode) {
    // The text goes in after a comma, so it must be one node object or several joined by commas.
    // The first is nodes[1] in the error paths and a second is nodes[2], as in the row whose Body
    // icon is good and whose Wheel icon fails. An empty text would leave a trailing comma and turn
    // the case into one of broken JSON.
    return R"({"nodes": [{"name": "Ok", "components": [{"type": "Spinner"}]}, )" + secondNode + "]}";
}

// One refused load. The start of the error is built from file and path and must match exactly,
// while expected is only searched for in the message, so it can hold just the telling part.
struct Row {
    // Passed to SCOPED_TRACE, so a failing check tells which row it belongs to.
    const char* what;
    std::map<std::string, std::string> files;  // besides scenes/Good.json; the load is of scenes/Bad.json
    // The file that holds the fault, which is a template when the scene's own text is fine. In the
    // cycle row it is templates/B.json, whose instance closes the loop.
    const char* file;                          // named in the message
    // Counted from $, the root of that file. A bare $ is used where the text does not parse, so
    // there is no field to point at.
    const char* path;                          // JSON path named in the message
    const char* expected;                      // part of what the message says was expected
};

// A well-formed template for rows whose fault lies elsewhere. It has a Body and no Wheel, which
// the override row relies on. It must stay above kRows: both are built at start-up in the order
// they are written here, and kRows copies this string.
const std::string kFine =
    R"({"root": {"name": "Fine", "children": [{"name": "Body", "components": [{"type": "Spinner"}]}]}})";

// The fault often follows a valid neighbour, so the index in the path proves that the loader
// points at the bad element and not at the list: ranges[0] is right and ranges[1] has "mx",
// pieces[0] exists and pieces[1] does not. In the cycle row Bad instances A, A instances B and B
// instances A again, so the error sits at B's children[0] and the message lists the whole chain.
// In the first Shelf row Bare.json has a Spinner only on its child C, so a check that searched the
// whole template would accept it.
const std::vector<Row> kRows = {
    {"not JSON",
     {{"scenes/Bad.json", R"({"nodes": [{"name": "A",})"}},
     "scenes/Bad.json",
     "$",
     "a JSON document"},
    {"a template that is not JSON",
     {{"scenes/Bad.json", BadScene(R"({"instance": "templates/Broken.json"})")},
      {"templates/Broken.json", "root: {}"}},
     "templates/Broken.json",
     "$",
     "a JSON document"},
    {"unknown component type",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "Spiner"}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].type",
     "a registered component type, found \"Spiner\""},
    {"unknown setting",
     {{"scenes/Bad.json",
       BadScene(R"({"name": "B", "components": [{"type": "Spinner", "settings": {"sped": 2}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.sped",
     "one of the settings of Spinner: speed, axis"},
    {"unknown field of a record in a list",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "KitchenSink",
        "settings": {"ranges": [{"min": 0, "max": 1}, {"min": 0, "mx": 2}]}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.ranges[1].mx",
     "one of the fields of this record: min, max"},
    {"wrong kind of value",
     {{"scenes/Bad.json",
       BadScene(R"({"name": "B", "components": [{"type": "Spinner", "settings": {"speed": "fast"}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.speed",
     "a number, found a string"},
    {"vector of the wrong size",
     {{"scenes/Bad.json",
       BadScene(R"({"name": "B", "components": [{"type": "Spinner", "settings": {"axis": [0, 1]}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.axis",
     "a list of 3 numbers"},
    {"enum name that does not exist",
     {{"scenes/Bad.json",
       BadScene(R"({"name": "B", "components": [{"type": "KitchenSink", "settings": {"mood": "Angry"}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.mood",
     "one of Calm, Busy, Wild, found \"Angry\""},
    {"reference to no node",
     {{"scenes/Bad.json",
       BadScene(
           R"({"name": "B", "components": [{"type": "Follow", "settings": {"target": {"node": "Ok/Gone"}}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.target.node",
     "found nothing at \"Ok/Gone\""},
    {"reference to a component the node lacks",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "Follow",
        "settings": {"spinner": {"node": "Ok", "component": "Spinner", "index": 1}}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.spinner.component",
     "found no \"Spinner\" #1"},
    {"reference of the wrong type",
     {{"scenes/Bad.json",
       BadScene(
           R"({"name": "B", "components": [{"type": "Follow", "settings": {"spinner": {"node": "Ok"}}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.spinner",
     "a reference of the field's type"},
    {"template file that does not exist",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "KitchenSink",
        "settings": {"pieces": ["templates/Fine.json", "templates/Gone.json"]}}]})")},
      {"templates/Fine.json", kFine}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.pieces[1]",
     "an existing template file"},
    {"asset file that does not exist",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "KitchenSink",
        "settings": {"icon": "Textures/gone.png"}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.icon",
     "an asset file"},
    {"a model file that is not there",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "KitchenSink",
        "settings": {"icon": "models/gone.gltf#Body"}}]})")}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.icon",
     "a glTF model in \"models/gone.gltf\", found no such file"},
    {"a model file that is not glTF",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "KitchenSink",
        "settings": {"icon": "models/car.gltf"}}]})")},
      {"models/car.gltf", R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Body", "mesh": 0}],)"}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.icon",
     "a glTF model in \"models/car.gltf\", found not a readable glTF 2.0 model"},
    {"a model without the node drawn, after a good model",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "KitchenSink",
        "settings": {"icon": "models/car.gltf#Body"}}]}, {"name": "C", "components": [{"type": "KitchenSink",
        "settings": {"icon": "models/car.gltf#Wheel"}}]})")},
      {"models/car.gltf",
       R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Body"}], "scenes": [{"nodes": [0]}]})"}},
     "scenes/Bad.json",
     "$.nodes[2].components[0].settings.icon",
     "a drawable mesh in \"models/car.gltf\", found no node named \"Wheel\" (it has Body)"},
    {"cycle of template instances",
     {{"scenes/Bad.json", BadScene(R"({"instance": "templates/A.json"})")},
      {"templates/A.json", R"({"root": {"name": "A", "children": [{"instance": "templates/B.json"}]}})"},
      {"templates/B.json", R"({"root": {"name": "B", "children": [{"instance": "templates/A.json"}]}})"}},
     "templates/B.json",
     "$.root.children[0].instance",
     "no cycle of template instances, found scenes/Bad.json -> templates/A.json -> templates/B.json -> "
     "templates/A.json"},
    {"bad setting inside a template",
     {{"scenes/Bad.json",
       BadScene(R"({"instance": "templates/Fine.json"}, {"instance": "templates/Worse.json"})")},
      {"templates/Fine.json", kFine},
      {"templates/Worse.json",
       R"({"root": {"name": "W", "components": [{"type": "Spinner", "settings": {"speed": true}}]}})"}},
     "templates/Worse.json",
     "$.root.components[0].settings.speed",
     "a number, found true/false"},
    {"override of a node the template lacks",
     {{"scenes/Bad.json", BadScene(R"({"instance": "templates/Fine.json",
        "overrides": [{"node": "Wheel", "component": "Spinner", "settings": {"speed": 3}}]})")},
      {"templates/Fine.json", kFine}},
     "scenes/Bad.json",
     "$.nodes[1].overrides[0].node",
     "a node inside the instance"},
    {"misspelt node key",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "positon": [0, 0, 0]})")}},
     "scenes/Bad.json",
     "$.nodes[1].positon",
     "a key of a node"},
    {"tag the project lacks",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "tag": "Nope"})")}},
     "scenes/Bad.json",
     "$.nodes[1].tag",
     "a tag of the project"},
    {"layer the project lacks",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "layer": "Nope"})")}},
     "scenes/Bad.json",
     "$.nodes[1].layer",
     "a layer name of the project"},
    {"a component type's own check",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "Shelf",
        "settings": {"items": ["templates/Kept.json", "templates/Bare.json"]}}]})")},
      {"templates/Kept.json", R"({"root": {"name": "Kept", "components": [{"type": "Spinner"}]}})"},
      {"templates/Bare.json", R"({"root": {"name": "Bare", "children": [{"name": "C",
        "components": [{"type": "Spinner"}]}]}})"}},
     "scenes/Bad.json",
     "$.nodes[1].components[0].settings.items[1]",
     "a template with a Spinner on its root, found \"templates/Bare.json\" without one"},
    {"a component type's own check, in a template it names",
     {{"scenes/Bad.json", BadScene(R"({"name": "B", "components": [{"type": "Shelf",
        "settings": {"items": ["templates/Back.json"]}}]})")},
      {"templates/Back.json", R"({"root": {"name": "Back", "components": [{"type": "Spinner",
        "settings": {"speed": -1}}]}})"}},
     "templates/Back.json",
     "$.root.components[0].settings.speed",
     "a speed of 0 or more for a Shelf item"},
};

// Every refused load: one error naming the file, the field and what was
// expected; the current scene as it was, no lifecycle calls, nothing cached.
TEST(LoadErrors, RefusedLoadsNameFileAndFieldAndLeaveTheSceneAlone) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // A new engine for each row keeps the log, the caches and the loaded scene of one row out
        // of the next.
        auto engine = MakeDataEngine();
        Engine& e = *engine;
        auto files = std::make_unique<MemoryAssetSource>();
        // The good scene has a component and a child that comes from a template, so the recorded
        // dump covers both for a bad load to disturb.
        files->Set("scenes/Good.json", R"({"nodes": [{"name": "Keep", "components": [{"type": "Spinner"}],
            "children": [{"instance": "templates/Kept.json"}]}]})");
        files->Set("templates/Kept.json", R"({"root": {"name": "Kept"}})");
        // Row files go in last because one row brings its own templates/Kept.json, with a Spinner
        // on the root. That row expects items[0] to pass and items[1] to fail, which needs the
        // row's text to win over the plain one above.
        for (const auto& [path, text] : row.files) files->Set(path, text);
        // Ownership of the source passes to the library here, so files has to be complete by now.
        e.Get<DataLibrary>().SetSource(std::move(files));
        RegisterSceneFile(e, "Good", "scenes/Good.json");
        RegisterSceneFile(e, "Bad", "scenes/Bad.json");
        // An ASSERT, since every comparison below is against the state this load leaves behind.
        ASSERT_TRUE(e.LoadSceneNow("Good"));
        const std::string before = DumpScene(e);
        // The counter is static and shared by all engines of the test run, so it is compared with
        // its value after the good load and not with a fixed number.
        const int creates = Spinner::creates;
        // Some rows name a good template before the bad part, such as Fine.json ahead of
        // Worse.json. The count must stay the same even then, so a load may not keep the templates
        // it managed to read before it failed.
        const std::size_t templates = e.Get<DataLibrary>().templateCount();
        const std::size_t meshes = e.Get<MeshAssetLibrary>().size();
        CapturedLog& log = LogOf(e);
        log.Clear();

        EXPECT_FALSE(e.LoadSceneNow("Bad"));
        // Stops the test unless there is exactly one entry, because the checks below index entry
        // 0.
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string& message = log.Entries()[0].text;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        // For the misspelt key the message has to begin with "scenes/Bad.json: $.nodes[1].positon:
        // expected ".
        EXPECT_TRUE(message.starts_with(std::string(row.file) + ": " + row.path + ": expected ")) << message;
        EXPECT_NE(message.find(row.expected), std::string::npos) << message;

        EXPECT_EQ(e.activeScene().name, "Good");
        EXPECT_EQ(DumpScene(e), before);
        EXPECT_EQ(Spinner::creates, creates);
        EXPECT_EQ(e.Get<DataLibrary>().templateCount(), templates);
        EXPECT_EQ(e.Get<MeshAssetLibrary>().size(), meshes) << "a model read by a refused load is not kept";
        e.Tick();  // nothing staged turns up later either
        EXPECT_EQ(DumpScene(e), before);
    }
}

// A refused template is not cached half-made: asking again refuses again.
TEST(LoadErrors, RefusedTemplateIsRefusedEveryTime) {
    auto engine = MakeDataEngine();
    Engine& e = *engine;
    auto files = std::make_unique<MemoryAssetSource>();
    files->Set("templates/Bad.json", R"({"root": {"name": "Bad", "components": [{"type": "Nope"}]}})");
    e.Get<DataLibrary>().SetSource(std::move(files));
    EXPECT_EQ(LoadTemplate(e, "templates/Bad.json"), nullptr);
    // Another spelling of the same path. The count of 2 below needs both calls to report it as
    // templates/Bad.json, so the path is put in its plain form before it is named, and the second
    // call must log again instead of returning a silent null.
    EXPECT_EQ(LoadTemplate(e, "templates/./Bad.json"), nullptr);
    EXPECT_EQ(LogOf(e).CountContaining("templates/Bad.json: $.root.components[0].type: expected"), 2u);
    // Steps out of the assets root, so it is refused for its path, with a message of its own, and
    // not for its content.
    EXPECT_EQ(LoadTemplate(e, "../outside.json"), nullptr);
    EXPECT_EQ(LogOf(e).CountContaining("inside the assets folder"), 1u);
}

}  // namespace
}  // namespace zd::test::data
