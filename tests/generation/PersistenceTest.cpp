/*
 * Saves the running history of three track locations into a snapshot component and loads it back,
 * checking the array layout, the restored values, copies made from a template and a snapshot of
 * the wrong size. The fixture fills one history with values that differ by location; saving writes
 * them into flat arrays, and loading puts them into a second, newly initialised history that is
 * compared getter by getter. The per-object and per-kind getters answer for the active location,
 * so the tests switch it before they compare. Both histories are initialised with the same
 * template count, which is also the stride of the per-object arrays.
 */
#include <vector>

#include "HistoryFixture.h"
#include "generation/GenerationTypes.h"
#include "generation/InfiniteObjectPersistence.h"

namespace history_test {
namespace {

using Corvane::InfiniteGenerator::InfiniteObjectPersistence;

// Seven templates: 3 platforms, 2 scenery, 1 obstacle, 1 coin.
struct PersistenceFixture : HistoryFixture {
    static constexpr int kCount = 7;
    PersistenceFixture() {
        // Power-ups are dropped before Init so that the kinds add up to the count passed: 3 + 2 +
        // 1 + 1 = 7. A change to the catalogue's counts has to be matched in kCount.
        catalogue.powerUps = 0;
        history->Init(kCount);
    }

    // Different values in every location, template and kind.
    void BuildVariedState() {
        // Later checks rest on these lengths. Center ends at 10 + 12.25 = 22.25; Left goes on from
        // there to 22.25 + 8 = 30.25 and Right to 22.25 + 9 + 5 = 36.25. The scenery lengths, 6.5
        // and 4, do not enter these platform totals.
        Place("C1", kCenter, false, 0, 10.0f, 0.0f, 1);
        Place("CS1", kCenter, true, 1, 6.5f);
        Collidable(ObjectType::Obstacle, kCenter, 0, 2.0f);
        Place("C2", kCenter, false, 2, 12.25f, 90.0f, 1);
        // Stands between Center's pieces and the side ones. The sides are expected to continue
        // from Center's totals and counters, so moving a piece across this line shifts the numbers
        // spelled out in the layout test.
        history->ResetTurnCount();
        Place("L1", kLeft, false, 1, 8.0f, 180.0f, 2);
        Collidable(ObjectType::Coin, kLeft, 0, 3.0f);
        Place("R1", kRight, false, 0, 9.0f, 0.0f, 3);
        Place("RS1", kRight, true, 0, 4.0f);
        Place("R2", kRight, false, 2, 5.0f, 0.0f, 3);
        history->SetPreviousSection(kRight, false, 3);
        // Left's scenery transition is marked before its section changes to 7, and the layout test
        // expects the mark to read false afterwards. Swapping these two calls could change what it
        // sees.
        history->DidSpawnSectionTranition(kLeft, true);
        history->SetPreviousSection(kLeft, true, 7);
    }

    // Nothing is placed in this history, so its spawn indices still read -1 and a value that
    // matches after a load came from the snapshot.
    InfiniteObjectHistory* FreshHistory() {
        auto* h = engine->CreateNode("Other history")->AddComponent<InfiniteObjectHistory>();
        h->Init(kCount);
        return h;
    }

    InfiniteObjectPersistence* NewSnapshot() {
        return engine->CreateNode("Layout")->AddComponent<InfiniteObjectPersistence>();
    }
};

TEST_F(PersistenceFixture, SnapshotUsesTheFlatLayout) {
    BuildVariedState();
    InfiniteObjectPersistence* p = NewSnapshot();
    history->SaveInfiniteObjectPersistence(*p);

    // 3 locations x 7 templates = 21, 3 x 5 kinds = 15, and one entry per location = 3. These are
    // assertions that stop the test, because the code below indexes the arrays directly and would
    // read past the end of a short one.
    ASSERT_EQ(p->objectSpawnIndex.size(), 21u);
    ASSERT_EQ(p->lastObjectSpawnDistance.size(), 21u);
    ASSERT_EQ(p->objectTypeSpawnIndex.size(), 15u);
    ASSERT_EQ(p->lastLocalIndex.size(), 15u);
    ASSERT_EQ(p->latestObjectTypeSpawnDistance.size(), 15u);
    ASSERT_EQ(p->totalDistance.size(), 3u);
    ASSERT_EQ(p->topPlatformObjectSpawned.size(), 3u);
    for (int l = 0; l < 3; ++l) {
        // The getters below take no location. Without this switch all three blocks of the arrays
        // would be compared with the same one.
        history->SetActiveLocation(kLocations[static_cast<std::size_t>(l)]);
        for (int i = 0; i < kCount; ++i) {
            EXPECT_EQ(p->objectSpawnIndex[static_cast<std::size_t>(l * kCount + i)],
                      history->GetObjectSpawnIndex(i));
            EXPECT_EQ(p->lastObjectSpawnDistance[static_cast<std::size_t>(l * kCount + i)],
                      history->GetSpawnDistance(i));
        }
        for (int t = 0; t < 5; ++t) {
            const auto kind = static_cast<ObjectType>(t);
            EXPECT_EQ(p->objectTypeSpawnIndex[static_cast<std::size_t>(l * 5 + t)],
                      history->GetObjectTypeSpawnIndex(kind));
            EXPECT_EQ(p->lastLocalIndex[static_cast<std::size_t>(l * 5 + t)],
                      history->GetLastLocalIndex(kind));
        }
    }
    // A few positions spelled out. Right's R2 (object 2) is the fourth
    // platform counted there, two of them inherited from Center.
    EXPECT_EQ(p->objectSpawnIndex[2 * kCount + 2], 3);
    // An object is recorded where it starts, before its own length counts: Center's 22.25 plus
    // R1's 9 gives 31.25, while Right's total after R2 is 36.25.
    EXPECT_EQ(p->lastObjectSpawnDistance[2 * kCount + 2], 31.25f);
    EXPECT_EQ(p->objectSpawnIndex[0 * kCount + 2], 1) << "Center's C2";
    // Counters start at -1, so 0 means one coin has been spawned. The position is 1 * 5 + 4 = 9:
    // Left's block of five kinds, kind 4.
    EXPECT_EQ(p->objectTypeSpawnIndex[1 * 5 + 4], 0) << "Left's coin counter";
    EXPECT_EQ(p->lastLocalIndex[0 * 5 + 2], 0) << "Center's obstacle";
    EXPECT_EQ(p->totalDistance, (std::vector<float>{22.25f, 30.25f, 36.25f}));
    // The angle kept is that of the latest platform in each location; C2's 90 has replaced C1's 0.
    EXPECT_EQ(p->objectLocationAngle, (std::vector<float>{90.0f, 180.0f, 0.0f}));
    EXPECT_EQ(p->topPlatformObjectSpawned[2]->node().name, "R2");
    EXPECT_EQ(p->previousSceneSection, (std::vector<int>{0, 7, 0}));
    EXPECT_EQ(p->spawnedSceneSectionTransition, (std::vector<bool>{false, false, false}));
}

TEST_F(PersistenceFixture, LoadingASnapshotRestoresEveryValueOfTheThreeLocations) {
    BuildVariedState();
    InfiniteObjectPersistence* p = NewSnapshot();
    history->SaveInfiniteObjectPersistence(*p);

    InfiniteObjectHistory* restored = FreshHistory();
    // Set before the load, so that a load which moved the active location elsewhere would be
    // noticed.
    restored->SetActiveLocation(kLeft);
    restored->LoadInfiniteObjectPersistence(*p);
    EXPECT_EQ(restored->GetActiveLocation(), kLeft) << "not part of a snapshot";

    int perObject = 0;
    for (ObjectLocation l : kLocations) {
        SCOPED_TRACE(static_cast<int>(l));
        history->SetActiveLocation(l);
        restored->SetActiveLocation(l);
        for (int i = 0; i < kCount; ++i, ++perObject) {
            EXPECT_EQ(restored->GetObjectSpawnIndex(i), history->GetObjectSpawnIndex(i)) << i;
            EXPECT_EQ(restored->GetSpawnDistance(i), history->GetSpawnDistance(i)) << i;
        }
        for (ObjectType t : kKinds) {
            EXPECT_EQ(restored->GetObjectTypeSpawnIndex(t), history->GetObjectTypeSpawnIndex(t));
            EXPECT_EQ(restored->GetLastLocalIndex(t), history->GetLastLocalIndex(t));
            EXPECT_EQ(restored->GetLastObjectTypeSpawnDistance(t),
                      history->GetLastObjectTypeSpawnDistance(t));
        }
        EXPECT_EQ(restored->GetTotalDistance(false), history->GetTotalDistance(false));
        EXPECT_EQ(restored->GetTotalDistance(true), history->GetTotalDistance(true));
        EXPECT_EQ(restored->GetObjectLocationAngle(l), history->GetObjectLocationAngle(l));
        for (bool scene : {false, true}) {
            // Compared as pointers: the restored history has to refer to the same placed objects
            // as the source, not to duplicates.
            EXPECT_EQ(restored->GetTopInfiniteObject(l, scene), history->GetTopInfiniteObject(l, scene));
            EXPECT_EQ(restored->GetBottomInfiniteObject(l, scene),
                      history->GetBottomInfiniteObject(l, scene));
            EXPECT_EQ(restored->GetPreviousSection(l, scene), history->GetPreviousSection(l, scene));
            EXPECT_EQ(restored->HasSpawnedSectionTransition(l, scene),
                      history->HasSpawnedSectionTransition(l, scene));
        }
        EXPECT_EQ(restored->GetFirstPlatformIndex(), -1) << "distance maps are not part of a snapshot";
    }
    // Shows that the inner loop really ran for 3 x 7 objects, so the comparisons cannot pass by
    // being skipped.
    EXPECT_EQ(perObject, 21);
    EXPECT_TRUE(log->Empty());
}

TEST_F(PersistenceFixture, SavedLayoutCarriesItsSnapshotIntoEveryCopy) {
    zd::Template* layout = engine->CreateTemplate("Startup");
    auto* piece = engine->CreateNode("P", &layout->root())->AddComponent<PlatformObject>();
    auto* snapshot = layout->root().AddComponent<InfiniteObjectPersistence>();
    // Saving first gives the arrays their entries; the indexed writes below need them to exist.
    // Position 0 is Center in the per-location arrays, and Center's platform counter in the
    // per-kind one.
    history->SaveInfiniteObjectPersistence(*snapshot);
    snapshot->topPlatformObjectSpawned[0] = piece;
    snapshot->bottomPlatformObjectSpawned[0] = piece;
    snapshot->totalDistance[0] = 20.0f;
    snapshot->objectTypeSpawnIndex[0] = 1;

    // The snapshot points at a piece inside the template. Instantiating has to redirect that
    // pointer to the matching piece of the copy, or the history would go on from an object that is
    // not on the track.
    zd::Node* copy = engine->Instantiate(*layout);
    history->LoadInfiniteObjectPersistence(*copy->GetComponent<InfiniteObjectPersistence>());
    InfiniteObject* top = history->GetTopInfiniteObject(kCenter, false);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(&top->node(), copy->Find("P")) << "the copy's piece, not the template's";
    EXPECT_EQ(history->GetTotalDistance(false), 20.0f);
    EXPECT_EQ(history->GetObjectTypeSpawnIndex(ObjectType::Platform), 1);
}

TEST_F(PersistenceFixture, SnapshotForAnotherCatalogueRestoresWhatItHoldsAndWarns) {
    BuildVariedState();
    InfiniteObjectPersistence* p = NewSnapshot();
    history->SaveInfiniteObjectPersistence(*p);
    p->objectSpawnIndex.resize(15);  // made when the catalogue had 5 templates
    p->lastObjectSpawnDistance.resize(15);

    InfiniteObjectHistory* restored = FreshHistory();
    restored->LoadInfiniteObjectPersistence(*p);
    // Two arrays are short, yet the load is expected to warn once, not once per array.
    EXPECT_EQ(log->CountAt(zd::LogLevel::Warning), 1u);
    EXPECT_EQ(log->CountContaining("holds 15 per-template entries where 21"), 1u);
    restored->SetActiveLocation(kRight);
    // The stride stays 7 although only 15 entries are left: 0 to 6 are Center, 7 to 13 Left, and
    // 14 is Right's object 0. Right's object 1 would be entry 15, past the end, so it keeps the -1
    // of a new history.
    EXPECT_EQ(restored->GetObjectSpawnIndex(0), p->objectSpawnIndex[14])
        << "read from the flat array as laid out";
    EXPECT_EQ(restored->GetObjectSpawnIndex(1), -1) << "missing: keeps its value";
    EXPECT_EQ(restored->GetTotalDistance(false), 36.25f);
}

TEST(GenerationTypes, RegisteredByTheirNames) {
    zd::TypeRegistry registry;
    RegisterGenerationTypes(registry);
    for (const char* name : {"InfiniteObjectHistory", "InfiniteObjectPersistence", "InfiniteObjectManager",
                             "SectionSelection"}) {
        const zd::TypeInfo* type = registry.Find(name);
        ASSERT_NE(type, nullptr) << name;
        // Compares the created object's own type name, which catches a name registered for the
        // wrong class.
        EXPECT_EQ(type->create()->GetType().name, name);
    }
}

}  // namespace
}  // namespace history_test
