/*
 * Checks platforms through their lane settings, the record of used collidable positions, the
 * deactivation event, the parents of built-in collidables and the direction settings. The
 * fixture's Make writes settings on a template's component and returns the component of an
 * instantiated copy, so the copy starts up with them; the curved-turn test instead calls Init on
 * the template's component itself. Platforms made within one test share one engine and one
 * captured log, so a test clears the log before judging its next setup. Each test gets a fresh
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackTestEngine.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/SceneObject.h"

namespace {

using Corvane::InfiniteObjects::InfiniteObject;
using Corvane::InfiniteObjects::PlatformObject;
using Corvane::InfiniteObjects::SceneObject;

// Stands in for a collidable built into a platform template; it records
// when its platform goes away.
class BuiltInCollidable : public InfiniteObject {
    ZD_COMPONENT(BuiltInCollidable)
  public:
    std::vector<std::string>* journal = nullptr;
    bool unsubscribeWhenCalled = false;
    PlatformObject* platform = nullptr;

    void PlatformGone() {
        if (journal) journal->push_back(node().name);
        // Unsubscribing from inside the handler changes the subscriber list while the platform is
        // still going through it.
        if (unsubscribeWhenCalled)
            platform->OnPlatformDeactivation.Unsubscribe(this, &BuiltInCollidable::PlatformGone);
    }
};
ZD_DEFINE_COMPONENT(BuiltInCollidable)

struct PlatformFixture : ::testing::Test {
    track_test::TestEngine e;

    // A platform copy whose settings are made by `setup` on the template.
    template <class F>
    PlatformObject* Make(F setup, const char* name = "Platform") {
        // The settings have to be written before Instantiate: the copy checks its directions while
        // it is being created, so changes made to it afterwards would come too late for that
        // check.
        zd::Template* t = e->CreateTemplate(name);
        auto* p = t->root().AddComponent<PlatformObject>();
        setup(*p);
        return e->Instantiate(*t)->GetComponent<PlatformObject>();
    }
    PlatformObject* Make() {
        return Make([](PlatformObject&) {});
    }
};

TEST_F(PlatformFixture, LaneMaskFromTheThreeLaneSettings) {
    // Counts through all eight lane combinations, with left as bit 1, centre as bit 2 and right as
    // bit 4. For example, 5 switches on left and right but not centre, and the mask must read 5
    // again.
    for (int lanes = 0; lanes < 8; ++lanes) {
        PlatformObject* p = Make([lanes](PlatformObject& t) {
            t.collidableLeftSpawn = (lanes & 1) != 0;
            t.collidableCenterSpawn = (lanes & 2) != 0;
            t.collidableRightSpawn = (lanes & 4) != 0;
        });
        EXPECT_EQ(p->GetSlotsAvailable(), lanes)
            << "left " << (lanes & 1) << " centre " << ((lanes >> 1) & 1) << " right " << ((lanes >> 2) & 1);
    }
}

TEST_F(PlatformFixture, CollidablePositionsFillUpAndEachPlacementFreesThem) {
    struct Case {
        int positions;
        std::vector<int> spawned;    // positions used, in order
        // Holds one entry more than `spawned`: entry 0 is the state before any placement and entry
        // k + 1 the state after placement k.
        std::vector<bool> canSpawn;  // CanSpawnCollidable() before any, then after each
    };
    const std::vector<Case> cases = {
        {0, {}, {false}},
        {1, {0}, {true, false}},
        {3, {0, 1, 2}, {true, true, true, false}},
        {3, {2, 0, 2, 1}, {true, true, true, true, false}},  // a repeat fills nothing new
        {3, {5}, {true, true}},                              // beyond the platform's positions
    };
    for (const Case& c : cases) {
        PlatformObject* p = Make([&c](PlatformObject& t) { t.collidablePositions = c.positions; });
        EXPECT_EQ(p->CanSpawnCollidable(), c.canSpawn[0]) << c.positions << " positions, none used";
        for (std::size_t k = 0; k < c.spawned.size(); ++k) {
            // Only the first position is sure to be free beforehand; a later one may be a repeat,
            // as the second 2 in {2, 0, 2, 1} is.
            EXPECT_TRUE(k > 0 || p->CanSpawnCollidable(c.spawned[k]));
            p->CollidableSpawned(c.spawned[k]);
            EXPECT_FALSE(p->CanSpawnCollidable(c.spawned[k]));
            // The platform is full once its distinct valid positions are used, not after that many
            // calls. With 3 positions, the sequence 2, 0, 2 leaves room and the following 1 fills
            // it; position 5 is refused once used, yet doesn't count towards the three.
            EXPECT_EQ(p->CanSpawnCollidable(), c.canSpawn[k + 1]) << c.positions << " positions, step " << k;
        }
        // Orienting the platform forgets its placements, which readies it for another use. A
        // platform with 0 positions still offers none afterwards.
        p->Orient({0, 0, 0}, zd::kIdentityRotation);
        EXPECT_EQ(p->CanSpawnCollidable(), c.positions > 0) << "re-oriented";
        for (int pos : c.spawned) EXPECT_TRUE(p->CanSpawnCollidable(pos)) << "re-oriented, position " << pos;
    }
    PlatformObject* p = Make([](PlatformObject& t) { t.collidablePositions = 2; });
    // Reporting positions outside the range must not mark a valid one: -1 and 40 are refused
    // afterwards, while 0 and 1 both stay free.
    p->CollidableSpawned(-1);
    p->CollidableSpawned(40);
    EXPECT_FALSE(p->CanSpawnCollidable(-1));
    EXPECT_FALSE(p->CanSpawnCollidable(40));
    EXPECT_TRUE(p->CanSpawnCollidable(0) && p->CanSpawnCollidable(1) && p->CanSpawnCollidable());
}

TEST_F(PlatformFixture, DeactivationTellsTheCollidablesOnceInSubscriptionOrder) {
    PlatformObject* p = Make();
    std::vector<std::string> journal;
    std::vector<BuiltInCollidable*> standing;
    for (const char* name : {"Coin", "Wall", "Coin2"}) {
        auto* c = e->CreateNode(name)->AddComponent<BuiltInCollidable>();
        c->journal = &journal;
        c->platform = p;
        // Wall stands in the middle on purpose: if its removal shifted the list under the running
        // loop, Coin2 would be skipped or called wrongly.
        c->unsubscribeWhenCalled = std::string(name) == "Wall";  // leaves the list while it is raised
        p->OnPlatformDeactivation.Subscribe(c, &BuiltInCollidable::PlatformGone);
        standing.push_back(c);
    }
    p->Deactivate();
    EXPECT_EQ(journal, (std::vector<std::string>{"Coin", "Wall", "Coin2"}));
    // Coin and Coin2 never unsubscribed themselves, so a count of 0 shows that deactivation
    // empties the list.
    EXPECT_EQ(p->OnPlatformDeactivation.Count(), 0);

    // Activating again doesn't restore the subscriptions; a collidable has to subscribe anew to
    // hear of the next deactivation.
    journal.clear();
    p->Activate();
    p->Deactivate();
    EXPECT_TRUE(journal.empty()) << "a second deactivation raises nothing";
}

TEST_F(PlatformFixture, BuiltInCollidablesRestOnTheirPlaceInThePlatform) {
    zd::Template* t = e->CreateTemplate("WithObstacle");
    t->root().AddComponent<PlatformObject>();
    // The obstacle sits two levels down, so the test can tell its direct parent, Slot, from the
    // platform's root.
    zd::Node* slot = e->CreateNode("Slot", &t->root());
    e->CreateNode("Obstacle", slot)->AddComponent<BuiltInCollidable>();
    e->CreateNode("Tree", &t->root())->AddComponent<SceneObject>();
    zd::Node* copy = e->Instantiate(*t);

    auto* obstacle = copy->Find("Slot/Obstacle")->GetComponent<BuiltInCollidable>();
    // Detaching first makes the check meaningful, since without it the parent would be Slot
    // whether or not Deactivate restored it.
    obstacle->node().SetParent(nullptr);  // placed elsewhere for a while
    obstacle->Deactivate();
    EXPECT_EQ(obstacle->node().parent(), copy->Find("Slot"));

    auto* tree = copy->Find("Tree")->GetComponent<SceneObject>();
    tree->Deactivate();
    EXPECT_EQ(tree->node().parent(), nullptr) << "scenery inside a platform is no collidable";
}

TEST_F(PlatformFixture, DirectionlessPlatformIsWarnedAboutAndGoesStraight) {
    // With straight off and no turn set, the copy has no way on, so it falls back to straight. The
    // single warning carries the copy's name, Ramp(Clone), and not the template's.
    PlatformObject* p = Make([](PlatformObject& t) { t.straight = false; }, "Ramp");
    EXPECT_TRUE(p->straight);
    EXPECT_EQ(e.log->Count("Ramp(Clone) has no direction set."), 1u);

    e.log->Clear();
    PlatformObject* turn = Make([](PlatformObject& t) {
        t.straight = false;
        t.leftTurn = true;
    });
    EXPECT_FALSE(turn->straight);
    EXPECT_TRUE(e.log->Empty());
}

TEST_F(PlatformFixture, CurvedBranchIsAnErrorButStaysAsItIs) {
    zd::Template* t = e->CreateTemplate("Bend");
    auto* bend = t->root().AddComponent<PlatformObject>();
    bend->curveLength = 12.0f;
    bend->leftTurn = bend->rightTurn = true;
    // Init runs on the template's own component here, which is why the message names Bend without
    // the (Clone) suffix.
    bend->Init();
    EXPECT_EQ(
        e.log->Count("Error: curved platform turns do not allow branching, select either left turn or right "
                     "turn (affecting object Bend) "),
        1u);
    EXPECT_EQ(e.log->CountAt(zd::LogLevel::Error), 1u);
    // The conflict is only reported; neither turn is dropped in favour of the other.
    EXPECT_TRUE(bend->leftTurn && bend->rightTurn);
    EXPECT_EQ(bend->GetObjectType(), Corvane::InfiniteObjects::ObjectType::Platform);

    // The same curve length with a single turn is valid, so it is the pair of turns that causes
    // the error.
    e.log->Clear();
    auto* straightCurve = e->CreateTemplate("Curve")->root().AddComponent<PlatformObject>();
    straightCurve->curveLength = 12.0f;
    straightCurve->leftTurn = true;
    straightCurve->Init();
    EXPECT_TRUE(e.log->Empty());
}

}  // namespace
