/*
 * Checks how the history moves state at a turn. `ResetTurnCount` copies Center's state into both
 * branches, and `Turn` makes the taken branch the new Center and turns the old track into a
 * leftover chain. The calls follow the generator's order: build Center, reset the turn count,
 * build the branches, hang the untaken branch behind Center, then turn. Draining the leftover
 * chain shows that its pieces leave in the right order.
 */
#include <vector>

#include "HistoryFixture.h"

namespace history_test {
namespace {

// Center reaches a turn platform with placements of every kind, a section
// state and a heading; then both branches are prepared from it.
struct TurnFixture : HistoryFixture {
    void BuildCenterUpToATurn() {
        Place("C1", kCenter, false, 0, 10.0f, 0.0f, 1);
        Place("C2", kCenter, false, 1, 10.0f, 0.0f, 1);
        // Scenery stops at 14 while platforms will reach 30, so a test can tell which of the two
        // distances a branch starts from.
        Place("CS1", kCenter, true, 0, 14.0f);
        // The collidables are recorded at 20, 22 and 25, after two platforms of 10, so every kind
        // has a value to copy.
        Collidable(ObjectType::Obstacle, kCenter);
        Collidable(ObjectType::Coin, kCenter, 0, 2.0f);
        Collidable(ObjectType::PowerUp, kCenter, 0, 5.0f);
        Place("T1", kCenter, false, 2, 10.0f, 90.0f, 2);
        history->SetPreviousSection(kCenter, false, 2);
        history->SetPreviousSection(kCenter, true, 1);
        // Setting a section clears that group's transition flag, so the flag must be raised after
        // the sections are set.
        history->DidSpawnSectionTranition(kCenter, true);
    }
    // What the generator does before Turn: the untaken branch's newest
    // platform hangs behind the oldest Center platform.
    void HangBehindCenter(ObjectLocation untaken) {
        // Both ends are dereferenced, so the untaken branch and Center each need a platform. With
        // R1 and R2 on the branch, R2 goes under C1 and removal runs from R1 through R2 to C1.
        history->GetTopInfiniteObject(untaken, false)
            ->SetInfiniteObjectParent(*history->GetBottomInfiniteObject(kCenter, false));
    }
};

TEST_F(TurnFixture, BranchesStartFromTheCenterStateOfEveryKind) {
    BuildCenterUpToATurn();
    history->ResetTurnCount();
    // Kept to show at the end that preparing the branches leaves Center's own chain alone.
    InfiniteObject* centerTop = history->GetTopInfiniteObject(kCenter, false);

    for (ObjectLocation branch : {kLeft, kRight}) {
        SCOPED_TRACE(static_cast<int>(branch));
        for (ObjectType t : kKinds) {
            // The queries read the active location, so the loop switches to Center for the
            // expected value and back to the branch for the comparison.
            history->SetActiveLocation(kCenter);
            const int counter = history->GetObjectTypeSpawnIndex(t);
            const int lastLocal = history->GetLastLocalIndex(t);
            const float lastDistance = history->GetLastObjectTypeSpawnDistance(t);
            history->SetActiveLocation(branch);
            EXPECT_EQ(history->GetObjectTypeSpawnIndex(t), counter) << "kind " << static_cast<int>(t);
            EXPECT_EQ(history->GetLastLocalIndex(t), lastLocal) << "kind " << static_cast<int>(t);
            EXPECT_EQ(history->GetLastObjectTypeSpawnDistance(t), lastDistance)
                << "kind " << static_cast<int>(t);
        }
        for (int i = 0; i < catalogue.Total(); ++i) {
            history->SetActiveLocation(kCenter);
            const int index = history->GetObjectSpawnIndex(i);
            const float distance = history->GetSpawnDistance(i);
            history->SetActiveLocation(branch);
            EXPECT_EQ(history->GetObjectSpawnIndex(i), index) << "object " << i;
            EXPECT_EQ(history->GetSpawnDistance(i), distance) << "object " << i;
        }
        history->SetActiveLocation(branch);
        // A fixed value is checked as well, because the comparisons above would also pass if both
        // sides were still -1.
        EXPECT_EQ(history->GetObjectTypeSpawnIndex(ObjectType::PowerUp), 0);
        EXPECT_EQ(history->GetTotalDistance(false), 30.0f);
        // Center's scenery is at 14, but the branch takes the platform distance of 30 for both
        // groups.
        EXPECT_EQ(history->GetTotalDistance(true), 30.0f) << "scenery starts level with the platforms";
        EXPECT_EQ(history->GetFirstPlatformIndex(), -1) << "the branch's map starts empty";
        EXPECT_EQ(history->GetObjectLocationAngle(branch), 90.0f);
        EXPECT_EQ(history->GetPreviousSection(branch, false), 2);
        EXPECT_EQ(history->GetPreviousSection(branch, true), 1);
        EXPECT_TRUE(history->HasSpawnedSectionTransition(branch, true));
        EXPECT_FALSE(history->HasSpawnedSectionTransition(branch, false));
        // Counters and distances are copied, but pieces are not: the branch has no platform until
        // one is placed there.
        EXPECT_EQ(history->GetTopInfiniteObject(branch, false), nullptr);
    }
    history->SetActiveLocation(kCenter);
    EXPECT_EQ(history->GetTotalDistance(true), 14.0f) << "Center keeps its own scenery distance";
    EXPECT_EQ(history->GetTopInfiniteObject(kCenter, false), centerTop);
}

TEST_F(TurnFixture, TakingABranchMakesItTheCenterState) {
    // Without ResetTurnCount, so that the branch's -1 entries show which
    // values Turn keeps from Center.
    Place("C1", kCenter, false, 0, 10.0f);
    Collidable(ObjectType::Coin, kCenter, 0, 1.0f);
    // Left was not prepared, so L1 starts at 0 and brings Left to 7 instead of continuing from
    // Center's 10.
    Place("L1", kLeft, false, 1, 7.0f, 270.0f, 4);
    Place("LS1", kLeft, true, 1, 3.0f);
    history->SetPreviousSection(kLeft, false, 4);
    history->DidSpawnSectionTranition(kLeft, true);

    history->Turn(kLeft);
    const int coin = catalogue.ObjectIndex(0, ObjectType::Coin);
    const int platform0 = catalogue.ObjectIndex(0, ObjectType::Platform);
    const int platform1 = catalogue.ObjectIndex(1, ObjectType::Platform);
    struct Row {
        const char* what;
        int objectIndex;
        int spawnIndex;
        float spawnDistance;
    };
    // A spawn index of -1 at Left does not replace Center's, but the distance is replaced
    // regardless: the coin was recorded at 10 + 1 = 11 and reads 0 after the turn.
    const std::vector<Row> rows = {
        {"placed only at Center: index kept, distance taken (0)", platform0, 0, 0.0f},
        {"coin only at Center: index kept, distance taken", coin, 0, 0.0f},
        {"placed at Left: taken", platform1, 0, 0.0f},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(history->GetObjectSpawnIndex(r.objectIndex), r.spawnIndex) << r.what;
        EXPECT_EQ(history->GetSpawnDistance(r.objectIndex), r.spawnDistance) << r.what;
    }
    EXPECT_EQ(history->GetObjectTypeSpawnIndex(ObjectType::Platform), 0) << "Left's counter";
    EXPECT_EQ(history->GetObjectTypeSpawnIndex(ObjectType::Coin), 0) << "Left had -1: Center's kept";
    EXPECT_EQ(history->GetLastLocalIndex(ObjectType::Coin), -1) << "taken unconditionally";
    // The last distance follows the branch even though the coin counter was kept, so index 0 and
    // distance -1 can stand side by side after a turn without preparation.
    EXPECT_EQ(history->GetLastObjectTypeSpawnDistance(ObjectType::Coin), -1.0f);
    EXPECT_EQ(history->GetLastLocalIndex(ObjectType::Platform), 1);
    // Left's distance replaces Center's 10 and is not added to it.
    EXPECT_EQ(history->GetTotalDistance(false), 7.0f);
    EXPECT_EQ(history->GetTotalDistance(true), 3.0f);
    EXPECT_EQ(history->GetObjectLocationAngle(kCenter), 270.0f);
    // The map holds L1's end at 7. Scenery has only reached 3, so the entry is still there.
    EXPECT_EQ(history->GetFirstPlatformIndex(), 1) << "Left's distance map";
    EXPECT_EQ(history->GetFirstPlatformSection(), 4);
    EXPECT_EQ(history->GetPreviousSection(kCenter, false), 4);
    EXPECT_TRUE(history->HasSpawnedSectionTransition(kCenter, true));
    EXPECT_EQ(history->GetTopInfiniteObject(kCenter, false)->node().name, "L1");
    EXPECT_EQ(history->GetBottomInfiniteObject(kCenter, true)->node().name, "LS1");
    // Both branches must be empty after a turn, or pieces placed for the next one would join old
    // chains.
    for (ObjectLocation branch : {kLeft, kRight})
        for (bool scene : {false, true}) {
            EXPECT_EQ(history->GetTopInfiniteObject(branch, scene), nullptr);
            EXPECT_EQ(history->GetBottomInfiniteObject(branch, scene), nullptr);
        }
}

TEST_F(TurnFixture, LeftoverChainRunsFromTheUntakenBranchThroughTheOldTrack) {
    struct Case {
        ObjectLocation taken;
        bool otherBranchBuilt;
        std::vector<std::string> removals;
    };
    // The untaken branch leaves first, then the old Center track up to the turn platform. The
    // taken branch's piece is absent because it now belongs to Center.
    const std::vector<Case> cases = {
        {kLeft, true, {"R1", "R2", "C1", "C2", "T1"}},
        {kRight, true, {"L1", "L2", "C1", "C2", "T1"}},
        {kLeft, false, {"C1", "C2", "T1"}},  // Right never received a platform: the chain starts at Center
    };
    for (const Case& c : cases) {
        history->Init(catalogue.Total());
        BuildCenterUpToATurn();
        history->ResetTurnCount();
        const ObjectLocation other = c.taken == kLeft ? kRight : kLeft;
        const std::string otherName = other == kLeft ? "L" : "R";
        Platform(c.taken == kLeft ? "L1" : "R1", c.taken, 1);
        if (c.otherBranchBuilt) {
            Platform(otherName + "1", other, 1);
            Platform(otherName + "2", other, 1);
            // Done only for a branch with platforms, since the helper dereferences its top.
            HangBehindCenter(other);
        }
        history->Turn(c.taken);
        InfiniteObject* top = history->GetTopTurnInfiniteObject(false);
        // An assertion that stops the test, because the next line dereferences `top`.
        ASSERT_NE(top, nullptr);
        // T1 is the newest piece and the chain's root, so it is the top although it is removed
        // last.
        EXPECT_EQ(top->node().name, "T1");
        EXPECT_EQ(DrainTurnChain(false), c.removals) << "taken " << static_cast<int>(c.taken);
        EXPECT_EQ(history->GetTopTurnInfiniteObject(false), nullptr) << "drained";
    }
}

TEST_F(TurnFixture, SecondTurnBeforeTheLeftoverIsGoneKeepsEveryPieceInTheChain) {
    BuildCenterUpToATurn();  // C1, C2, T1 and scenery CS1
    history->ResetTurnCount();
    Platform("L1", kLeft, 1);
    Scenery("LS1", kLeft);
    Platform("R1", kRight, 1);
    HangBehindCenter(kRight);
    history->Turn(kLeft);

    // L2 is the next turn platform, reached before the first leftover is removed.
    Platform("L2", kCenter, 2);
    history->ResetTurnCount();
    Platform("A1", kLeft, 1);
    Platform("B1", kRight, 1);
    Scenery("BS1", kRight);
    // A1 goes under L1, now the oldest Center platform, in the same way as R1 went under C1 before
    // the first turn.
    HangBehindCenter(kLeft);
    history->Turn(kRight);  // Left has no scenery: the leftover scenery continues from Center's

    InfiniteObject* root = history->GetTopTurnInfiniteObject(false);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->node().name, "L2");
    // Every piece moves with the leftover chain's newest piece.
    for (const char* name : {"R1", "C1", "C2", "T1", "A1", "L1"})
        EXPECT_NE(root->node().FindInSubtree(name), nullptr) << name << " hangs under the leftover root";
    // The second leftover joins the end of the first: R1, C1, C2 and T1 remain from the first
    // turn, then come the untaken A1 and the old Center pieces L1 and L2.
    EXPECT_EQ(DrainTurnChain(false), (std::vector<std::string>{"R1", "C1", "C2", "T1", "A1", "L1", "L2"}));
    // CS1 was left by the first turn and LS1 by the second. BS1 is absent because it moved to
    // Center with the taken branch.
    EXPECT_EQ(DrainTurnChain(true), (std::vector<std::string>{"CS1", "LS1"}));
    // The taken branch's B1 heads the new Center chain and is in no leftover chain.
    EXPECT_EQ(history->GetTopInfiniteObject(kCenter, false)->node().name, "B1");
}

TEST_F(TurnFixture, BranchWithPlatformsButNoSceneryLeavesTheOldSceneryRemovable) {
    BuildCenterUpToATurn();
    history->ResetTurnCount();
    Platform("L1", kLeft, 1);
    Scenery("LS1", kLeft);
    Platform("R1", kRight, 1);  // no scenery on the untaken branch
    HangBehindCenter(kRight);
    history->Turn(kLeft);
    // With no scenery at Right, the leftover scenery chain starts at Center's oldest scenery. LS1
    // is not in it, since it came to Center with the taken branch.
    EXPECT_EQ(DrainTurnChain(true), std::vector<std::string>{"CS1"});
}

}  // namespace
}  // namespace history_test
