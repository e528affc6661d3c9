#include <cmath>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace generator_test {
namespace {

// Straight platforms 10 long, with a branch (left and right, nothing
// straight on) at distance 30 and again at 100 on each branch.
struct TurnWorld : GeneratorWorld {
    Piece straight, branch;

    // `scenery`: one scenery template 50 long, too long for any beside the turn.
    explicit TurnWorld(bool scenery = false) {
        if (scenery) Add(ObjectType::Scene, "S", glm::vec3(4.0f, 0.0f, 50.0f));
        straight = Platform(
            "Straight", 10.0f,
            {DV(0, 1.0f, 29, 1.0f, true), DV(40, 1.0f, 99, 1.0f, true), DV(110, 1.0f, 110, 0.0f, false)});
        branch = Platform("Branch", 10.0f, {DV(30, 1.0f, 39, 1.0f, true), DV(100, 1.0f, 109, 1.0f, true)});
        PlatformObject& b = PlatformOf(branch);
        b.straight = false;
        b.leftTurn = true;
        b.rightTurn = true;
        b.centerOffset = glm::vec3(1.0f, 0.0f, 0.0f);
        Lay();
    }

    // Runs the generator until both branches hold their own branch platform.
    void GrowBranches() {
        for (int i = 0; i < 20; ++i) generator->SpawnObjectRun(true);
    }
    bool Turn(const glm::vec3& direction, bool right, glm::vec3& offset) {
        return generator->UpdateSpawnDirection(direction, true, right, true, offset);
    }
};

struct BranchFixture : ::testing::Test, TurnWorld {};

glm::vec3 Yawed(float degrees) {
    return zd::AngleAxis(degrees, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f);
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what,
                float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A branch platform stops the straight track at once; each call then adds at
// most one platform per branch, the first starting at the turn's centre.
TEST_F(BranchFixture, ABranchStopsTheTrackAndGrowsOnePlatformPerBranchPerCall) {
    const auto center = Chain(ObjectLocation::Center, false);
    ASSERT_EQ(center.size(), 4u);
    EXPECT_EQ(center.back()->GetLocalIndex(), 1);
    EXPECT_EQ(generator->GetTurnPlatform(ObjectLocation::Center), center.back());
    ASSERT_EQ(Chain(ObjectLocation::Right, false).size(), 1u);
    ASSERT_EQ(Chain(ObjectLocation::Left, false).size(), 1u);
    // The turn's centre is at z 35; centerOffset puts the branches 1 to each side.
    ExpectNear(Start(*Chain(ObjectLocation::Right, false).front(), 10.0f), {1.0f, 0.0f, 35.0f},
               "right start");
    ExpectNear(Start(*Chain(ObjectLocation::Left, false).front(), 10.0f), {-1.0f, 0.0f, 35.0f}, "left start");
    EXPECT_EQ(history->GetActiveLocation(), ObjectLocation::Center);

    generator->SpawnObjectRun(true);
    EXPECT_EQ(Chain(ObjectLocation::Center, false).size(), 4u);
    const auto right = Chain(ObjectLocation::Right, false);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(Chain(ObjectLocation::Left, false).size(), 2u);
    ExpectNear(Start(*right[1], 10.0f), End(*right[0], 10.0f), "the branch's platforms meet");
    EXPECT_NEAR(history->GetObjectLocationAngle(ObjectLocation::Right), 90.0f, 1e-3f);
    EXPECT_NEAR(history->GetObjectLocationAngle(ObjectLocation::Left), 270.0f, 1e-3f);

    GrowBranches();
    EXPECT_EQ(Chain(ObjectLocation::Right, false).size(), 7u) << "up to its own branch platform at 100";
    EXPECT_NE(generator->GetTurnPlatform(ObjectLocation::Right), nullptr);
}

// A turn is taken when its heading matches the branch's within 0.01 degrees
// (the short way round, across 0 too); otherwise the track runs off in the
// requested direction and counts the distance.
TEST(GeneratorTurns, HeadingTolerance) {
    struct Case {
        float heading;  // of the requested direction
        bool right;
        bool taken;
    };
    const Case cases[] = {{90.0f, true, true},   {90.005f, true, true},   {89.995f, true, true},
                          {90.02f, true, false}, {270.005f, false, true}, {270.02f, false, false},
                          {90.0f, false, false}};
    for (const Case& c : cases) {
        TurnWorld t;
        glm::vec3 offset(5.0f);
        const bool taken = t.Turn(Yawed(c.heading), c.right, offset);
        const std::string what = std::to_string(c.heading) + (c.right ? " right" : " left");
        EXPECT_EQ(taken, c.taken) << what;
        ExpectNear(t.generator->GetMoveDirection(), Yawed(c.heading), what + ": moves that way");
        if (taken) {
            ExpectNear(t.generator->spawnDirection, Yawed(c.heading), what + ": lays that way");
            // Across the track's old axis: along z at the newest platform's z
            // (its template has no start offset).
            const float z = t.Chain(ObjectLocation::Center, false).back()->node().position().z;
            ExpectNear(offset, glm::vec3(0.0f, 0.0f, z), what + ": offset");
            continue;
        }
        ExpectNear(offset, glm::vec3(0.0f), what + ": no offset");
        t.generator->MoveObjects(7.0f);
        EXPECT_FLOAT_EQ(t.generator->wrongMoveDistance, 7.0f) << what;
    }
}

// A turn away from any turn platform stops the track growing until a reset.
TEST_F(BranchFixture, ATurnOffTheTurnPlatformStopsTheTrack) {
    glm::vec3 offset;
    EXPECT_FALSE(generator->UpdateSpawnDirection(Yawed(90.0f), false, true, false, offset));
    EXPECT_TRUE(generator->SpawnsStopped());
    ExpectNear(generator->GetMoveDirection(), {0.0f, 0.0f, 1.0f}, "kept without setMoveDirection");
    const float score = dm->score;
    const std::size_t right = Chain(ObjectLocation::Right, false).size();
    generator->MoveObjects(5.0f);
    EXPECT_FLOAT_EQ(dm->score, score);
    EXPECT_EQ(Chain(ObjectLocation::Right, false).size(), right);
    generator->ResetValues();
    EXPECT_FALSE(generator->SpawnsStopped());
}

// Taking the right branch: it becomes the track and grows to the horizon
// along +x; the old track and the left branch are left behind and go piece
// by piece as the track moves; the next branch on it is prepared.
TEST_F(BranchFixture, TheTakenBranchBecomesTheTrackAndTheRestIsRemoved) {
    GrowBranches();
    generator->MoveObjects(35.0f);  // the player on the turn
    std::vector<InfiniteObject*> leftBehind = Chain(ObjectLocation::Center, false);
    const auto left = Chain(ObjectLocation::Left, false);
    leftBehind.insert(leftBehind.end(), left.begin(), left.end());
    const auto right = Chain(ObjectLocation::Right, false);

    glm::vec3 offset;
    ASSERT_TRUE(Turn(glm::vec3(1.0f, 0.0f, 0.0f), true, offset));
    EXPECT_EQ(Chain(ObjectLocation::Center, false).front(), right.front());
    EXPECT_TRUE(Chain(ObjectLocation::Left, false).empty());
    EXPECT_TRUE(Chain(ObjectLocation::Right, false).empty());
    EXPECT_EQ(LeftoverChain(false).size(), leftBehind.size());
    EXPECT_NE(generator->GetTurnPlatform(ObjectLocation::Center), nullptr)
        << "the branch's own branch platform";

    for (int i = 0; i < 40; ++i) generator->MoveObjects(1.0f);
    for (const InfiniteObject* p : leftBehind) EXPECT_TRUE(GoneOrReused(*p)) << p->node().name;
    EXPECT_TRUE(LeftoverChain(false).empty());
    const auto track = Chain(ObjectLocation::Center, false);
    for (std::size_t i = 1; i < track.size(); ++i)
        ExpectNear(Start(*track[i], 10.0f), End(*track[i - 1], 10.0f), "platform " + std::to_string(i));
    EXPECT_GE(Chain(ObjectLocation::Right, false).size() + Chain(ObjectLocation::Left, false).size(), 2u)
        << "the next branch grows";
}

// With no scenery beside the turn, a branch's scenery begins where the
// branch does, not at the origin.
TEST(GeneratorTurns, ABranchWithoutTurnSceneryIsLinedFromItsStart) {
    TurnWorld t(true);
    EXPECT_TRUE(t.Chain(ObjectLocation::Center, true).empty());
    t.GrowBranches();
    for (const ObjectLocation branch : {ObjectLocation::Right, ObjectLocation::Left}) {
        const auto scenery = t.Chain(branch, true);
        ASSERT_FALSE(scenery.empty());
        ExpectNear(t.Start(*scenery.front(), 50.0f), t.Start(*t.Chain(branch, false).front(), 10.0f),
                   branch == ObjectLocation::Right ? "right" : "left");
    }
}

// The old track has no scenery left (here: none at all) when the player
// turns: the untaken branch's scenery alone is left behind, and goes.
TEST(GeneratorTurns, TheUntakenBranchsSceneryGoesWhenTheOldTrackHasNone) {
    TurnWorld t(true);
    t.GrowBranches();
    const auto leftScenery = t.Chain(ObjectLocation::Left, true);
    ASSERT_FALSE(leftScenery.empty());
    glm::vec3 offset;
    ASSERT_TRUE(t.Turn(glm::vec3(1.0f, 0.0f, 0.0f), true, offset));
    EXPECT_EQ(t.LeftoverChain(true).size(), leftScenery.size());
    for (int i = 0; i < 60; ++i) t.generator->MoveObjects(5.0f);
    for (const InfiniteObject* p : leftScenery) EXPECT_TRUE(t.GoneOrReused(*p));
    EXPECT_TRUE(t.LeftoverChain(true).empty());
}

// The second branch lies along +x; its left branch heads 0 degrees, which
// directions a hair either side of +z (359.995 and 0.005 degrees) match.
TEST(GeneratorTurns, ATurnOntoHeadingZeroFromEitherSideIsTaken) {
    for (float heading : {-0.005f, 0.005f}) {
        TurnWorld t;
        t.GrowBranches();
        glm::vec3 offset;
        ASSERT_TRUE(t.Turn(glm::vec3(1.0f, 0.0f, 0.0f), true, offset));
        t.GrowBranches();
        ASSERT_FALSE(t.Chain(ObjectLocation::Left, false).empty());
        EXPECT_TRUE(t.Turn(Yawed(heading), false, offset)) << heading;
    }
}

}  // namespace
}  // namespace generator_test
