/*
 * Checks what the history records as pieces are placed and removed: spawn indexes, running
 * distances, headings, sections and the order of each chain. Most tests place a few pieces through
 * the fixture and compare the queries with a table of expected rows. Platforms and scenery keep
 * separate running distances, and scenery catching up with a platform's end drops that end from
 * the distance map. The map is also tested alone, without an engine.
 */
#include <vector>

#include "HistoryFixture.h"
#include "generation/PlatformDistanceDataMap.h"

namespace history_test {
namespace {

using Corvane::InfiniteGenerator::PlatformDistanceDataMap;

TEST_F(HistoryFixture, InitLeavesEverythingEmpty) {
    EXPECT_EQ(InfiniteObjectHistory::instance, history);
    ExpectInitialState(*history, catalogue.Total(), "after Init");
}

TEST_F(HistoryFixture, PlacementsRecordSpawnIndexesAndDistances) {
    // Platforms start at 0 and 10 and end at 10 and 22.5. The obstacle is recorded at 10 + 4.5 and
    // the coins at 22.5 + 3 and 22.5 + 6, while the scenery starts from its own distance of 0.
    Place("P0", kCenter, false, 0, 10.0f, 90.0f, 1);
    Collidable(ObjectType::Obstacle, kCenter, 0, 4.5f);  // 4.5 along the platform just added
    Place("P1", kCenter, false, 1, 12.5f, 180.0f, 2);
    Collidable(ObjectType::Coin, kCenter, 0, 3.0f);
    Collidable(ObjectType::Coin, kCenter, 0, 6.0f);
    Place("S1", kCenter, true, 1, 8.0f);

    struct Row {
        const char* what;
        int objectIndex;
        int spawnIndex;
        float spawnDistance;
    };
    // Spawn indexes count from 0 within a kind, not over all placements. Placing the same object
    // again overwrites its entry, so the coin shows index 1 and distance 28.5, and 25.5 is gone.
    const std::vector<Row> rows = {
        {"first platform, before its length", catalogue.ObjectIndex(0, ObjectType::Platform), 0, 0.0f},
        {"second platform, after the first's 10", catalogue.ObjectIndex(1, ObjectType::Platform), 1, 10.0f},
        {"never placed", catalogue.ObjectIndex(2, ObjectType::Platform), -1, 0.0f},
        {"obstacle at 10 + 4.5", catalogue.ObjectIndex(0, ObjectType::Obstacle), 0, 14.5f},
        {"coin placed twice: the second", catalogue.ObjectIndex(0, ObjectType::Coin), 1, 28.5f},
        {"scenery, on the scenery distance", catalogue.ObjectIndex(1, ObjectType::Scene), 0, 0.0f},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(history->GetObjectSpawnIndex(r.objectIndex), r.spawnIndex) << r.what;
        EXPECT_FLOAT_EQ(history->GetSpawnDistance(r.objectIndex), r.spawnDistance) << r.what;
    }

    struct KindRow {
        ObjectType kind;
        int counter;
        int lastLocal;
        float lastDistance;
    };
    // The counter is the index of the kind's latest placement, while the local index says which
    // template it used: two coins of template 0 give 1 and 0. Power-ups were not placed, so their
    // entries keep the initial -1.
    const std::vector<KindRow> kinds = {
        {ObjectType::Platform, 1, 1, 10.0f},  {ObjectType::Scene, 0, 1, 0.0f},
        {ObjectType::Obstacle, 0, 0, 14.5f},  {ObjectType::Coin, 1, 0, 28.5f},
        {ObjectType::PowerUp, -1, -1, -1.0f},
    };
    for (const KindRow& k : kinds) {
        const int kind = static_cast<int>(k.kind);
        EXPECT_EQ(history->GetObjectTypeSpawnIndex(k.kind), k.counter) << "kind " << kind;
        EXPECT_EQ(history->GetLastLocalIndex(k.kind), k.lastLocal) << "kind " << kind;
        EXPECT_FLOAT_EQ(history->GetLastObjectTypeSpawnDistance(k.kind), k.lastDistance) << "kind " << kind;
    }
    // Only 10 and 12.5 are summed; the obstacle and the coins add no length.
    EXPECT_FLOAT_EQ(history->GetTotalDistance(false), 22.5f);
    EXPECT_FLOAT_EQ(history->GetTotalDistance(true), 8.0f);
    // The scenery was placed last with heading 0, so a reading of 180 shows that it did not
    // overwrite the platform's heading.
    EXPECT_EQ(history->GetObjectLocationAngle(kCenter), 180.0f)
        << "heading of the last platform, not of scenery";
    EXPECT_EQ(history->GetTopInfiniteObject(kCenter, false)->node().name, "P1");

    // Map of platform ends: 10 (local 0, section 1) and 22.5 (local 1, section 2).
    EXPECT_EQ(history->GetFirstPlatformIndex(), 0);
    EXPECT_EQ(history->GetFirstPlatformSection(), 1);
    // The scenery distance was 8, and 8 + 1.95 = 9.95 is near enough to 10 for the first entry to
    // go, which makes the second platform the first in the map.
    history->AddTotalDistance(1.95f, kCenter, true, 0);  // scenery at 9.95: within 0.1 of the first end
    EXPECT_EQ(history->GetFirstPlatformIndex(), 1);
    EXPECT_EQ(history->GetFirstPlatformSection(), 2);
    history->AddTotalDistance(12.55f, kCenter, true, 0);  // 22.5 once snapped
    // Scenery has now reached both ends, so the map is empty and reads -1.
    EXPECT_EQ(history->GetFirstPlatformIndex(), -1);

    // The other locations saw none of it.
    history->SetActiveLocation(kLeft);
    // Each location has its own distances and counters, and these queries follow the active
    // location.
    EXPECT_EQ(history->GetTotalDistance(false), 0.0f);
    EXPECT_EQ(history->GetObjectTypeSpawnIndex(ObjectType::Platform), -1);
}

TEST_F(HistoryFixture, CollidablesJoinNoChain) {
    InfiniteObject* p = Platform("P");
    // A piece and a heading of 45 are passed on purpose: the null result and the unchanged heading
    // show that the obstacle's kind keeps both out of the track's state.
    InfiniteObject* previous = history->ObjectSpawned(catalogue.ObjectIndex(0, ObjectType::Obstacle), 1.0f,
                                                      kCenter, 45.0f, ObjectType::Obstacle, p);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(history->GetTopInfiniteObject(kCenter, false), p);
    EXPECT_EQ(history->GetObjectLocationAngle(kCenter), 0.0f);
}

TEST_F(HistoryFixture, DistancesTruncateToThousandthsAndSceneryDistanceSnaps) {
    struct Case {
        const char* what;
        std::vector<float> platformLengths;
        std::vector<float> sceneryLengths;
        float platform;
        float scenery;
    };
    // Sums are cut to thousandths towards zero, so 12.3456 gives 12.345 and -2.0005 gives -2.
    // Scenery within 0.1 of the platform distance then takes that distance: 9.9504 is cut to 9.95
    // and becomes 10, while 9.8 is 0.2 away and stays.
    const std::vector<Case> cases = {
        {"less than a thousandth over 10", {10.0009f}, {}, 10.0f, 0.0f},
        {"summed then truncated", {10.0f, 0.0004f}, {}, 10.0f, 0.0f},
        {"fraction kept to thousandths", {12.3456f}, {}, 12.345f, 0.0f},
        {"negative: towards zero", {-2.0005f}, {}, -2.0f, 0.0f},
        {"two platforms 10 and 12.5", {10.0f, 12.5f}, {}, 22.5f, 0.0f},
        {"scenery 9.95 snaps up to 10", {10.0f}, {9.95f}, 10.0f, 10.0f},
        {"scenery 10.05 snaps down to 10", {10.0f}, {10.05f}, 10.0f, 10.0f},
        {"scenery 9.8 stays", {10.0f}, {9.8f}, 10.0f, 9.8f},
        {"scenery 10.2 stays", {10.0f}, {10.2f}, 10.0f, 10.2f},
        {"scenery truncated, then snapped", {10.0f}, {9.9504f}, 10.0f, 10.0f},
        {"scenery ahead of platforms, truncated", {}, {3.14159f}, 0.0f, 3.141f},
    };
    for (const Case& c : cases) {
        // All cases share one history, so it must be cleared or distances would carry over from
        // the case before.
        history->Init(catalogue.Total());
        // Platforms go first because scenery is compared with the platform distance at the moment
        // its own length is added.
        for (float l : c.platformLengths) history->AddTotalDistance(l, kCenter, false, 0);
        for (float l : c.sceneryLengths) history->AddTotalDistance(l, kCenter, true, 0);
        // Values such as 12.345 have no exact float form, hence the comparison with a small
        // tolerance.
        EXPECT_FLOAT_EQ(history->GetTotalDistance(false), c.platform) << c.what;
        EXPECT_FLOAT_EQ(history->GetTotalDistance(true), c.scenery) << c.what;
    }
}

TEST(PlatformDistanceDataMap, DropsAtMostOneEndPerCheckWithinATenth) {
    PlatformDistanceDataMap map;
    EXPECT_EQ(map.FirstIndex(), -1);
    EXPECT_EQ(map.FirstSection(), -1);
    map.CheckForRemoval(100.0f);  // empty: nothing happens

    // The arguments are the platform's end distance, its local index and its section; the entry
    // added first is the one the queries report.
    map.AddIndex(10.0f, 4, 1);
    map.AddIndex(20.0f, 5, 2);
    struct Step {
        float scenery;
        int firstIndex;
        int firstSection;
    };
    // The steps run on one map, so their order matters. At 9.85 the end at 10 is 0.15 away and
    // stays, at 9.92 it is 0.08 away and goes, and 25 is past the remaining end at 20.
    const std::vector<Step> steps = {
        {9.85f, 4, 1},  // 10 lies more than 0.1 past
        {9.92f, 5, 2},  // 10 within 0.1: the entry goes
        {25.0f, -1, -1},
    };
    PlatformDistanceDataMap copy;
    // The copy is taken while both entries exist. It still has them after the steps have emptied
    // `map`, which shows that the two share no storage.
    copy.CopyFrom(map);
    for (const Step& s : steps) {
        map.CheckForRemoval(s.scenery);
        EXPECT_EQ(map.FirstIndex(), s.firstIndex) << "scenery " << s.scenery;
        EXPECT_EQ(map.FirstSection(), s.firstSection) << "scenery " << s.scenery;
    }

    // Far past both ends, one check still drops one entry.
    copy.CheckForRemoval(25.0f);
    EXPECT_EQ(copy.distances, std::vector<float>{20.0f});
    EXPECT_EQ(copy.localIndexes, std::vector<int>{5});
    copy.ResetValues();
    // The three vectors are matched by position, so a reset has to empty them together.
    EXPECT_TRUE(copy.distances.empty() && copy.localIndexes.empty() && copy.sections.empty());
}

TEST_F(HistoryFixture, RemovalsTakeTheOldestPieceFirst) {
    InfiniteObject* p1 = Platform("P1");
    InfiniteObject* p2 = Platform("P2");
    InfiniteObject* p3 = Platform("P3");
    Scenery("S1");

    // Each piece hangs under the next newer one; the newest is the chain's root.
    EXPECT_EQ(p1->GetInfiniteObjectParent(), p2);
    EXPECT_EQ(p2->GetInfiniteObjectParent(), p3);
    // Linking two pieces also moves the scene node, so the node tree mirrors the chain.
    EXPECT_EQ(p1->node().parent(), &p2->node());
    EXPECT_EQ(p3->node().parent(), nullptr);

    // Removal starts at the bottom, the piece deepest in the tree, and works towards the root P3.
    EXPECT_EQ(Drain(kCenter, false), (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(history->GetTopInfiniteObject(kCenter, false), nullptr);
    history->ObjectRemoved(kCenter, false);  // an empty chain stays empty
    EXPECT_EQ(history->GetTopInfiniteObject(kCenter, false), nullptr);

    // The only piece of a chain: bottom and top go together.
    ASSERT_NE(history->GetTopInfiniteObject(kCenter, true), nullptr);
    history->ObjectRemoved(kCenter, true);
    EXPECT_EQ(history->GetBottomInfiniteObject(kCenter, true), nullptr);
    EXPECT_EQ(history->GetTopInfiniteObject(kCenter, true), nullptr);
}

TEST_F(HistoryFixture, SectionStateIsPerLocationAndGroup) {
    history->SetPreviousSection(kLeft, false, 3);
    history->DidSpawnSectionTranition(kLeft, false);
    history->DidSpawnSectionTranition(kLeft, true);
    EXPECT_EQ(history->GetPreviousSection(kLeft, false), 3);
    // The scenery's section stays 0 although the same location's platform section was set to 3.
    EXPECT_EQ(history->GetPreviousSection(kLeft, true), 0);
    EXPECT_TRUE(history->HasSpawnedSectionTransition(kLeft, false));
    EXPECT_FALSE(history->HasSpawnedSectionTransition(kCenter, false));

    // Setting a section also clears the transition flag, but just for the same location and group,
    // so the scenery's flag survives.
    history->SetPreviousSection(kLeft, false, 4);  // the platforms settle: their transition is over
    EXPECT_FALSE(history->HasSpawnedSectionTransition(kLeft, false));
    EXPECT_TRUE(history->HasSpawnedSectionTransition(kLeft, true));
}

}  // namespace
}  // namespace history_test
