/*
 * Holds the larger method bodies of the data test behaviours and builds the engine they run in.
 * MakeDataEngine registers the types before handing the engine over, so their names are known by
 * the time a test loads anything. Visit exposes the fields, and Shelf adds a check of its own
 * through Describe.
 */
#include "DataTestTypes.h"

#include "TestEngine.h"
#include "platform/data/LoadCheck.h"

namespace zd::test::data {

ZD_DEFINE_COMPONENT(Spinner)
ZD_DEFINE_COMPONENT(Follow)
ZD_DEFINE_COMPONENT(KitchenSink)
ZD_DEFINE_COMPONENT(FileRecorder)
ZD_DEFINE_COMPONENT(Shelf)

void KitchenSink::Visit(Fields& f) {
    f.Field("flag", flag);
    f.Field("count", count);
    f.Field("ratio", ratio);
    f.Field("title", title);
    f.Field("size", size);
    f.Field("offset", offset);
    f.Field("margins", margins);
    f.Field("turn", turn);
    f.Field("tint", tint);
    // The name table carries the numbers, which are not consecutive: Wild is 5, not 2.
    f.Field("mood", mood, kMoodNames);
    f.Field("weights", weights);
    f.Field("switches", switches);
    f.Field("names", names);
    f.Field("range", range);
    f.Field("ranges", ranges);
    f.Field("onClick", onClick);
    f.Field("anchor", anchor);
    f.Field("spinner", spinner);
    f.Field("spawn", spawn);
    f.Field("pieces", pieces);
    f.Field("icon", icon);
}

void FileRecorder::Update() {
    Add("Update");
    if (time().frameCount != spawnFrame || !shortLived || !stays) return;
    Node* t = engine().Instantiate(*shortLived.target);
    // Marks where Instantiate returned, so the clone's hooks logged before this line ran inside
    // that call and those after it came later.
    if (sink) sink->push_back("T:made");
    t->SetActive(false);
    engine().Destroy(t);
    engine().Instantiate(*stays.target);
}

namespace {

// Works on the loaded models, not on live nodes. The code after each Refuse uses the pointer just
// tested, so it relies on Refuse not returning.
void CheckShelf(const Shelf& shelf, LoadCheck& check) {
    for (std::size_t i = 0; i < shelf.items.size(); ++i) {
        const JsonPath at = check.at().Key("items").Index(i);
        const FileModel* item = check.Template(shelf.items[i]);
        if (!item) Refuse(at, "a template, found none");
        const ComponentSpec* spinner = LoadCheck::FindOnRoot<Spinner>(*item);
        if (!spinner)
            Refuse(at, "a template with a Spinner on its root, found \"" + item->file + "\" without one");
        // A speed of 0 passes and -1 is refused. The error is placed in the item's own file, where
        // the speed is set, while the two above point at the Shelf's list entry.
        if (static_cast<const Spinner&>(*spinner->probe).speed < 0.0f)
            LoadCheck::RefuseIn(*item, spinner->at.Key("speed"), "a speed of 0 or more for a Shelf item");
    }
}

}  // namespace

void Shelf::Describe(TypeBuilder<Shelf>& t) {
    t.CheckLoaded(&CheckShelf);
}

void RegisterDataTestTypes(TypeRegistry& r) {
    r.Add<Shelf>();
    r.Add<Spinner>();
    r.Add<Follow>();
    r.Add<KitchenSink>();
    r.Add<FileRecorder>();
}

std::unique_ptr<Engine> MakeDataEngine(double frameSeconds) {
    auto engine = EngineBuilder().FrameTime(frameSeconds).Make();
    RegisterDataTestTypes(engine->types());
    return engine;
}

CapturedLog& LogOf(Engine& engine) {
    // The cast is unchecked, so the engine passed in must be one that logs to a CapturedLog.
    return static_cast<CapturedLog&>(engine.log());
}

}  // namespace zd::test::data

#include "platform/data/AssetSource.h"

namespace zd::test::data {
std::filesystem::path TestAssets() {
    return DefaultAssetsFolder() / "tests";
}
}  // namespace zd::test::data
