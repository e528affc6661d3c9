/*
 * Checks that `SaveObjectsReset` gathers the pieces the history still holds under one root and
 * returns the history to its initial state. The fixture first spreads pieces over a leftover turn
 * chain, the Center track and both branches. The tests then check which piece becomes the root
 * with and without a Center platform, and that the saved root lasts until the next reset.
 */
#include <vector>

#include "HistoryFixture.h"

namespace history_test {
namespace {

// A leftover turn chain from one turn, a new Center track up to a second
// turn platform, and both branches after it.
struct ResetFixture : HistoryFixture {
    void BuildTwoTurns() {
        Platform("C1");
        Scenery("CS1");
        Platform("T1");
        // Branches start from a copy of Center's state, so this follows the turn platform and
        // precedes the branch pieces.
        history->ResetTurnCount();
        Platform("L1", kLeft);
        Scenery("LS1", kLeft);
        Platform("R1", kRight);
        history->GetTopInfiniteObject(kRight, false)
            ->SetInfiniteObjectParent(*history->GetBottomInfiniteObject(kCenter, false));
        // L1 becomes the Center track, and R1, C1 and T1 become the leftover chain. Both branches
        // are empty again and can be filled for the second turn.
        history->Turn(kLeft);
        Platform("L2");
        history->ResetTurnCount();
        Platform("A1", kLeft);
        Platform("A2", kLeft);
        Platform("B1", kRight);
        Scenery("BS1", kRight);
        Collidable(ObjectType::Coin, kRight, 0, 1.0f);
        // Leaves a location other than Center active, so the later check shows that the reset
        // restores it.
        history->SetActiveLocation(kRight);
    }
};

TEST_F(ResetFixture, EveryLivePieceIsGatheredUnderTheNewestCenterPlatform) {
    BuildTwoTurns();
    history->SaveObjectsReset();

    InfiniteObject* root = history->GetSavedInfiniteObjects();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->node().name, "L2");
    for (const char* name : {"C1", "CS1", "T1", "L1", "LS1", "R1", "A1", "A2", "B1", "BS1"})
        EXPECT_NE(root->node().FindInSubtree(name), nullptr) << name;
    ExpectInitialState(*history, catalogue.Total(), "after the reset");

    // The history works as new afterwards.
    Platform("N1", kCenter, 0, 4.0f);
    // A distance of 4 and an index of 0 show that nothing was carried over from the earlier track.
    EXPECT_EQ(history->GetTotalDistance(false), 4.0f);
    EXPECT_EQ(history->GetObjectTypeSpawnIndex(ObjectType::Platform), 0);
    EXPECT_EQ(history->GetSavedInfiniteObjects(), root) << "kept until the next reset";
}

TEST_F(ResetFixture, WithoutACenterPlatformTheLeftoverChainIsTheRoot) {
    BuildTwoTurns();
    while (history->GetBottomInfiniteObject(kCenter, false)) history->ObjectRemoved(kCenter, false);
    // L1 and L2 were removed above, so they are not expected under the root; T1 is the newest
    // platform of the leftover chain.
    history->SaveObjectsReset();
    InfiniteObject* root = history->GetSavedInfiniteObjects();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->node().name, "T1");
    for (const char* name : {"C1", "R1", "CS1", "LS1", "A1", "A2", "B1", "BS1"})
        EXPECT_NE(root->node().FindInSubtree(name), nullptr) << name;
    ExpectInitialState(*history, catalogue.Total(), "after the reset");
}

TEST_F(ResetFixture, ASinglePieceIsItsOwnRootAndAnEmptyTrackGathersNothing) {
    InfiniteObject* only = Platform("Only");
    history->SaveObjectsReset();
    EXPECT_EQ(history->GetSavedInfiniteObjects(), only);
    EXPECT_EQ(only->node().parent(), nullptr);
    EXPECT_EQ(only->GetInfiniteObjectParent(), nullptr);

    // Nothing was placed since the last reset, so the saved root is replaced by null rather than
    // kept.
    history->SaveObjectsReset();
    EXPECT_EQ(history->GetSavedInfiniteObjects(), nullptr);
    EXPECT_TRUE(log->Empty());
}

}  // namespace
}  // namespace history_test
