/*
 * Builds or loads scenes in an engine and checks that the scene text format loses nothing: values,
 * references between nodes and components, template instances and event bindings. Each test makes
 * its own engine, so templates, registered scenes and log counts are not carried from one test to
 * the next. Scenes are compared in two ways: as text, by dumping them with DumpScene, and as live
 * objects, by checking that loaded pointers lead to nodes of the same loaded tree. Tests that use
 * the asset folder call LoadProject before they ask for a scene by name.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/ProjectLoader.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneDump.h"
#include "platform/data/SceneLoader.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace zd::test::data {
namespace {

// The Wheel names its target as "Body", a path that starts below the template's root. In a dumped
// scene the same target of an instance is written from the scene's root, as "Car(Clone)/Body".
const char* const kCarTemplate = R"({"root": {"name": "Car", "children": [
    {"name": "Body", "components": [{"type": "Spinner", "settings": {"speed": 2.5}}]},
    {"name": "Wheel", "components": [{"type": "Follow", "settings": {"target": {"node": "Body"}}}]}]}})";

// Returns the first root with this name, so of two roots with equal names the later one cannot be
// reached this way. Gives nullptr when none matches; callers assert on that before they use the
// node.
Node* Root(Engine& e, std::string_view name) {
    for (Node* r : e.activeScene().roots)
        if (r->name == name) return r;
    return nullptr;
}

// A scene built in code with every kind of setting, dumped, loaded from the
// dump and dumped again gives the same text, and the loaded references point
// at the loaded nodes.
TEST(SceneFile, RoundTripFromCodeThroughTheFileFormat) {
    auto engine = MakeDataEngine();
    Engine& e = *engine;
    auto files = std::make_unique<MemoryAssetSource>();
    // The library takes ownership of the source below, but the object itself stays where it is.
    // This reference is kept so that the dumped scene can be added as a file later in the test.
    MemoryAssetSource& memory = *files;
    memory.Set("templates/Car.json", kCarTemplate);
    memory.Set("Textures/knob.png", "");
    e.Get<DataLibrary>().SetSource(std::move(files));
    e.Get<ProjectSettings>().SetLayerName(8, "Player");
    e.Get<ProjectSettings>().AddTag("kocsi");

    Node* world = e.CreateNode("World");
    world->tag = "kocsi";
    world->layer = 8;
    world->SetLocalPosition({1.5f, 0.1f, -2.0f});
    world->SetLocalRotation(Euler(30.0f, 45.0f, 0.0f));
    world->SetLocalScale({2.0f, 2.0f, 2.0f});
    Node* arm = e.CreateNode("Arm", world);
    // The inactive node carries both Spinners and the Hand that the sink refers to, so the reload
    // also has to resolve references that lead into an inactive branch.
    arm->SetActive(false);
    // One third has no exact decimal or binary form, so the two dumps agree only if the printed
    // digits survive being read back.
    arm->AddComponent<Spinner>()->speed = 1.0f / 3.0f;
    // With two Spinners on one node, a node path alone is ambiguous. The dump therefore adds the
    // component's type and a zero-based index, and this second one is written as index 1.
    Spinner* second = arm->AddComponent<Spinner>();
    second->axis = {1.0f, 0.0f, 0.0f};
    Node* hand = e.CreateNode("Hand", arm);
    hand->layer = 17;  // an unnamed layer goes by number

    auto* sink = world->AddComponent<KitchenSink>();
    sink->flag = true;
    sink->count = -42;
    sink->ratio = 0.1f;
    sink->title = "Zen \"drift\"";
    sink->size = {640.0f, 480.0f};
    sink->offset = {0.25f, -1.0f, 3.5f};
    sink->margins = {1.0f, 2.0f, 3.0f, 4.0f};
    sink->turn = Euler(10.0f, 20.0f, 30.0f);
    sink->tint = Color{0.2f, 0.4f, 0.6f, 0.8f};
    sink->mood = Mood::Wild;
    sink->weights = {0.5f, 0.25f, 1e-3f};
    sink->switches = {true, false, true};
    // The empty string in the middle has to keep its place; dropping it would move "c" from index
    // 2 to index 1 and change the second dump.
    sink->names = {"a", "", "c"};
    sink->range = {2.0f, 8.0f};
    sink->ranges = {{0.0f, 1.0f}, {-1.0f, 100.0f}};
    sink->onClick = {{Ref<Component>(second), "Reverse"}};
    sink->anchor = hand;
    sink->spinner = second;
    sink->spawn = LoadTemplateRef(e, "templates/Car.json");
    // The second entry is an empty reference, so the list must come back with two slots and not
    // just the one that is set.
    sink->pieces = {sink->spawn, {}};
    sink->icon = AssetRef{"Textures/knob.png"};
    ASSERT_TRUE(sink->spawn);
    // glm::quat takes w first, so this is the identity rotation. The instance becomes a root named
    // "Car(Clone)", which is looked up again after the reload.
    e.Instantiate(*sink->spawn.target, glm::vec3(0.0f, 0.0f, 9.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    e.CreateNode("Empty");

    const Template* car = sink->spawn.target.get();  // the code-built scene goes with the next load
    const std::string first = DumpScene(e);
    // These checks pin the written form itself. Comparing two dumps alone would also pass if both
    // left out the same setting.
    EXPECT_NE(first.find(R"("anchor": {"node": "World/Arm/Hand"})"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("position": [1.5, 0.1, -2.0])"), std::string::npos);
    EXPECT_NE(first.find(R"("rotation": [30.0, 45.0, 0.0])"), std::string::npos);
    EXPECT_NE(first.find(R"("spinner": {"node": "World/Arm", "component": "Spinner", "index": 1})"),
              std::string::npos);
    EXPECT_NE(first.find(R"("target": {"node": "Car(Clone)/Body"})"), std::string::npos);

    memory.Set("scenes/RoundTrip.json", first);
    RegisterSceneFile(e, "RoundTrip", "scenes/RoundTrip.json");
    ASSERT_TRUE(e.LoadSceneNow("RoundTrip")) << LogOf(e).Last()->text;
    EXPECT_EQ(DumpScene(e), first);
    // The counts cover both dumps and the load between them, so a reference that could not be
    // named or resolved fails here if it was logged at either level.
    EXPECT_EQ(LogOf(e).CountAt(LogLevel::Warning) + LogOf(e).CountAt(LogLevel::Error), 0u);

    Node* loaded = Root(e, "World");
    ASSERT_NE(loaded, nullptr);
    auto* loadedSink = loaded->GetComponent<KitchenSink>();
    ASSERT_NE(loadedSink, nullptr);
    // Both sides are taken from the reloaded tree, so a pointer to the node built in code would
    // not match.
    EXPECT_EQ(loadedSink->anchor.get(), loaded->Find("Arm/Hand"));
    std::vector<Spinner*> spinners;
    // The check relies on components being listed in the order they were added: spinners[1] is the
    // one dumped with index 1.
    loaded->Find("Arm")->GetComponents(spinners);
    ASSERT_EQ(spinners.size(), 2u);
    EXPECT_EQ(loadedSink->spinner.get(), spinners[1]);
    EXPECT_EQ(loadedSink->onClick[0].target.get(), spinners[1]);
    EXPECT_EQ(loadedSink->spawn.target.get(), car);  // parsed once, kept
    EXPECT_FALSE(loaded->Find("Arm")->activeSelf());
    EXPECT_EQ(loaded->Find("Arm/Hand")->layer, 17);
    EXPECT_EQ(loadedSink->ratio, 0.1f);
    EXPECT_EQ(loadedSink->switches, (std::vector<bool>{true, false, true}));
    Node* clone = Root(e, "Car(Clone)");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Find("Wheel")->GetComponent<Follow>()->target.get(), clone->Find("Body"));
}

// A reference the file format cannot name is flagged rather than silently
// pointing somewhere else after a reload.
TEST(SceneFile, DumpWarnsWhenAPathCannotNameItsTarget) {
    auto engine = MakeDataEngine();
    Engine& e = *engine;
    e.CreateNode("Twin");
    Node* second = e.CreateNode("Twin");
    Node* kept = e.CreateNode("Kept");
    e.KeepAcrossScenes(kept);
    auto* follow = e.CreateNode("Follower")->AddComponent<Follow>();
    // The path "Twin" leads to the first of the two roots, while the target is the second. The
    // dump still writes the path and adds a warning.
    follow->target = second;
    EXPECT_NE(DumpScene(e).find(R"("target": {"node": "Twin"})"), std::string::npos);
    EXPECT_EQ(LogOf(e).CountContaining("names an earlier node of the same name"), 1u);
    // A node kept across scenes is not part of the dumped scene, so there is no path for it and
    // null is written, with a different warning.
    follow->target = kept;
    EXPECT_NE(DumpScene(e).find(R"("target": null)"), std::string::npos);
    EXPECT_EQ(LogOf(e).CountContaining("outside the scene"), 1u);
}

// Two instances of a template whose child refers to its sibling: each
// instance's child refers to its own sibling; overrides and extra children
// apply to one instance only.
TEST(SceneFile, TemplateSiblingReferencesStayInsideEachInstance) {
    auto engine = MakeDataEngine();
    Engine& e = *engine;
    ASSERT_TRUE(LoadProject(e, TestAssets() / "project.json"));
    ASSERT_TRUE(e.LoadSceneNow("Garage")) << LogOf(e).Last()->text;

    Node* a = Root(e, "CarA");
    Node* b = Root(e, "CarB");
    ASSERT_TRUE(a && b);
    // The same checks run on both cars, and each expected pointer is looked up inside the car at
    // hand. A Wheel in CarB that followed CarA's Body would fail.
    for (Node* car : {a, b}) {
        SCOPED_TRACE(car->name);
        Node* body = car->Find("Body");
        auto* follow = car->Find("Wheel")->GetComponent<Follow>();
        ASSERT_TRUE(body && follow);
        EXPECT_EQ(follow->target.get(), body);
        EXPECT_EQ(follow->spinner.get(), body->GetComponent<Spinner>());
        EXPECT_EQ(car->tag, "kocsi");
        EXPECT_EQ(car->layer, 9);
    }
    // CarA shows the template's own speed of 2.5, while CarB shows its override of 7. The Antenna
    // checks below do the same for an added child.
    EXPECT_EQ(a->Find("Body")->GetComponent<Spinner>()->speed, 2.5f);
    EXPECT_EQ(b->Find("Body")->GetComponent<Spinner>()->speed, 7.0f);
    EXPECT_EQ(a->Find("Antenna"), nullptr);
    ASSERT_NE(b->Find("Antenna"), nullptr);
    EXPECT_TRUE(VecEqual(b->Find("Antenna")->position(), glm::vec3(3.0f, 1.5f, 1.0f)));  // turned half round
    EXPECT_TRUE(VecEqual(a->position(), glm::vec3(-3.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(VecEqual(b->Find("Wheel")->localEulerAngles(), glm::vec3(0.0f, 0.0f, 90.0f)));

    // The prototype itself is untouched by the override, and clones made later remap the same way.
    Template* car = LoadTemplate(e, "templates/Car.json");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->root().Find("Body")->GetComponent<Spinner>()->speed, 2.5f);
    Node* c = e.Instantiate(*car);
    EXPECT_EQ(c->Find("Wheel")->GetComponent<Follow>()->target.get(), c->Find("Body"));
}

// Event bindings are records of a component reference and a method name;
// calling them by name reaches the bound component.
TEST(SceneFile, EventBindingsCallMethodsRegisteredByName) {
    auto engine = MakeDataEngine();
    Engine& e = *engine;
    ASSERT_TRUE(LoadProject(e, TestAssets() / "project.json"));
    ASSERT_TRUE(e.LoadSceneNow("Menu")) << LogOf(e).Last()->text;
    auto* button = e.Find("Menu/PlayButton")->GetComponent<KitchenSink>();
    auto* logo = e.Find("Menu/Logo")->GetComponent<Spinner>();
    ASSERT_EQ(button->onClick.size(), 1u);
    for (const Binding& b : button->onClick) {
        // The method is looked up by its name in the type of the bound component, then called on
        // that component with no arguments. An unknown name gives nullptr.
        const BoundMethod* m = b.target->GetType().FindMethod(b.method);
        ASSERT_NE(m, nullptr);
        m->call(*b.target, {});
    }
    EXPECT_EQ(logo->speed, -4.0f);
    EXPECT_EQ(logo->axis, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(button->mood, Mood::Busy);
    EXPECT_EQ(button->tint, (Color{1.0f, 0.8f, 0.2f, 1.0f}));
    EXPECT_EQ(button->icon.name, "Knob");
    EXPECT_EQ(button->spawn.file, "templates/Car.json");
    EXPECT_EQ(button->ratio, 0.5f);  // not in the file: the constructor's value
}

// The same scene by name and by build index gives the same tree, and its
// templates are parsed once.
TEST(SceneFile, LoadingByIndexAndByNameGivesTheSameTree) {
    auto engine = MakeDataEngine();
    Engine& e = *engine;
    ASSERT_TRUE(LoadProject(e, TestAssets() / "project.json"));
    ASSERT_EQ(e.SceneNameAt(1), "Garage");

    ASSERT_TRUE(e.LoadSceneNow("Garage"));
    const std::string byName = DumpScene(e);
    // Taken after the first load as the baseline: the later loads must leave this count and the
    // template's address unchanged.
    const std::size_t templates = e.Get<DataLibrary>().templateCount();
    Template* car = LoadTemplate(e, "templates/Car.json");

    // LoadScene only requests the change, which is seen after the next Tick, whereas LoadSceneNow
    // needs none. Going through Menu makes sure that Garage is built anew and not merely left in
    // place.
    e.LoadScene("Menu");
    e.Tick();
    ASSERT_EQ(e.activeScene().name, "Menu");
    e.LoadScene(1);
    e.Tick();
    EXPECT_EQ(e.activeScene().name, "Garage");
    EXPECT_EQ(e.activeScene().buildIndex, 1);
    EXPECT_EQ(DumpScene(e), byName);
    // Guards the comparison above, since two dumps that both lacked the cars would also be equal.
    EXPECT_NE(byName.find("\"CarB\""), std::string::npos);
    EXPECT_EQ(e.Get<DataLibrary>().templateCount(), templates);
    EXPECT_EQ(LoadTemplate(e, "templates/Car.json"), car);
    EXPECT_EQ(LogOf(e).CountAt(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace zd::test::data
