/*
 * Checks which platforms and scenery pieces the appearance rules let through. Each test fills in
 * an object's fields, the scripted history and the spawn data, readies the rules, then compares
 * CanSpawnObject with the expected answer. Ready numbers objects by their place in the list it
 * gets, so the scenery tests list the platforms in the catalogue's order; firstPlatform then means
 * the same platform to the history, the catalogue and the rules.
 */
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "track_objects/PlatformAppearanceRules.h"
#include "track_objects/SceneAppearanceRules.h"

namespace rules_test {
namespace {

using Corvane::InfiniteGenerator::PlatformAppearanceRules;
using Corvane::InfiniteGenerator::PlatformPlacementRule;
using Corvane::InfiniteGenerator::SceneAppearanceRules;

struct PlatformRulesTest : RulesFixture {};

TEST_F(PlatformRulesTest, TransitionsAndTurnsDecideWhichPlatformComesNext) {
    struct Case {
        const char* what;
        bool transitionPlatform, turn;
        std::vector<int> from, to;
        bool pending;  // a change from section 1 to 2 is pending
        bool turnSpawned;
        bool expected;
    };
    // From and to sections pair up by position: {1, 3} with {2, 4} reads as 1 to 2 and 3 to 4,
    // while {1, 3} with {4, 2} offers 1 to 4 and 3 to 2, so a change from 1 to 2 is refused. In
    // {3, 1} with {4} the 1 has no partner.
    const Case cases[] = {
        {"change pending, plain platform", false, false, {}, {}, true, false, false},
        {"change pending, transition from anywhere", true, false, {}, {}, true, false, true},
        {"change pending, pair 1 to 2 first", true, false, {1, 3}, {2, 4}, true, false, true},
        {"change pending, pair 1 to 2 second", true, false, {3, 1}, {4, 2}, true, false, true},
        {"change pending, 1 and 2 at different places", true, false, {1, 3}, {4, 2}, true, false, false},
        {"change pending, from without a partner", true, false, {3, 1}, {4}, true, false, false},
        {"no change, transition platform", true, false, {}, {}, false, false, false},
        {"no change, plain platform", false, false, {}, {}, false, false, true},
        {"turn right after a turn", false, true, {}, {}, false, true, false},
        {"turn with no turn pending", false, true, {}, {}, false, false, true},
        {"straight after a turn", false, false, {}, {}, false, true, true},
    };
    // Each case gets its own template, so no flags, section lists or rules carry over from the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* platform = Template<PlatformObject>(c.what);
        platform->sectionTransition = c.transitionPlatform;
        platform->rightTurn = c.turn;
        platform->fromSection = c.from;
        platform->toSection = c.to;
        auto* rules = Ready(platform->node().AddComponent<PlatformAppearanceRules>(), {platform});
        ObjectSpawnData data;
        // The sections stay 1 and 2 in every case; this flag alone tells the rules whether a
        // change is pending.
        data.sectionTransition = c.pending;
        data.prevSection = 1;
        data.section = 2;
        data.turnSpawned = c.turnSpawned;
        EXPECT_EQ(rules->CanSpawnObject(0.0f, data), c.expected);
    }
}

struct SceneRulesTest : RulesFixture {
    // Platforms 0 (takes any scenery) and 1 (needs a linked piece beside it).
    PlatformObject* open = Template<PlatformObject>("Open");
    PlatformObject* linked = Template<PlatformObject>("Linked");
    SceneObject* besideLinked = Template<SceneObject>("BesideLinked");
    SceneObject* plain = Template<SceneObject>("Plain");
    SceneAppearanceRules* besideRules = nullptr;
    SceneAppearanceRules* plainRules = nullptr;

    SceneRulesTest() {
        // The fake catalogue uses the object index unchanged as the local index, so this order has
        // to match the start of the list given to Ready below: open is 0, linked is 1.
        catalogue.platforms = {open, linked};
        // Set before Ready, during which the scenery piece linked to this platform takes the flag
        // over.
        linked->sectionTransition = true;
        besideRules = besideLinked->node().AddComponent<SceneAppearanceRules>();
        besideRules->linkedPlatforms = {PlatformPlacementRule(Ref(linked), true)};
        plainRules = plain->node().AddComponent<SceneAppearanceRules>();
        for (SceneAppearanceRules* r : {besideRules, plainRules})
            Ready(r, {open, linked, besideLinked, plain});
    }
};

TEST_F(SceneRulesTest, LinkedPiecesGoOnlyBesideTheirPlatforms) {
    EXPECT_TRUE(linked->LinkedSceneObjectRequired());
    EXPECT_FALSE(open->LinkedSceneObjectRequired());
    EXPECT_TRUE(besideLinked->sectionTransition);  // copied from its platform

    struct Case {
        int firstPlatform;
        bool beside, plain;
    };
    // A piece of no size with 100 units of platform to line fits anywhere, so only the first
    // platform can make the answers differ.
    plainRules->SetSizes(0.0f, 0.0f);
    history.platformDistance = 100.0f;
    // With -1 the catalogue has no platform to give, and both pieces are refused.
    for (const Case& c : {Case{-1, false, false}, Case{0, false, true}, Case{1, true, false}}) {
        history.firstPlatform = c.firstPlatform;
        EXPECT_EQ(besideRules->CanSpawnObject(0.0f, {}), c.beside) << "beside platform " << c.firstPlatform;
        EXPECT_EQ(plainRules->CanSpawnObject(0.0f, {}), c.plain) << "beside platform " << c.firstPlatform;
    }
}

TEST_F(SceneRulesTest, PlainPieceMustFitInThePlatformsNotYetLined) {
    // Platforms reach 100, scenery 60: 40 units free, 35 with the width buffer.
    history.platformDistance = 100.0f;
    // The open platform needs no linked piece, which leaves length as the only ground for refusal.
    history.firstPlatform = 0;
    struct Case {
        float zSize, largestScene;
        bool useWidthBuffer, expected;
    };
    // The limit itself still fits: 35 passes with the buffer, 35.5 does not. A largestScene above
    // 0 adds two conditions: the piece may not be longer than it (31 against 30 fails though 35
    // are free), and it must fit in the free length itself (36 fails against 35 but passes against
    // 40, even for a piece of 10). The two lengths are not added up, as 30 with 30 passes.
    for (const Case& c :
         {Case{35.0f, 0.0f, true, true}, Case{35.5f, 0.0f, true, false}, Case{40.0f, 0.0f, false, true},
          Case{30.0f, 30.0f, true, true}, Case{31.0f, 30.0f, true, false}, Case{10.0f, 36.0f, true, false},
          Case{10.0f, 36.0f, false, true}}) {
        // The width of 5 is what the buffer takes off the 40 free units.
        plainRules->SetSizes(5.0f, c.zSize);
        ObjectSpawnData data;
        data.largestScene = c.largestScene;
        data.useWidthBuffer = c.useWidthBuffer;
        EXPECT_EQ(plainRules->CanSpawnObject(60.0f, data), c.expected)
            << "length " << c.zSize << ", kept free " << c.largestScene << ", buffer " << c.useWidthBuffer;
    }
}

TEST_F(SceneRulesTest, FalseRuleKeepsAPieceAwayFromOnePlatform) {
    SceneObject* notBeside = Template<SceneObject>("NotBeside");
    auto* rules = notBeside->node().AddComponent<SceneAppearanceRules>();
    rules->linkedPlatforms = {PlatformPlacementRule(Ref(linked), false),
                              PlatformPlacementRule(Ref(open), true)};
    // The platforms keep indexes 0 and 1 from the fixture, because the catalogue still finds them
    // by those.
    Ready(rules, {open, linked, notBeside});
    history.platformDistance = 100.0f;
    history.firstPlatform = 1;  // linked platform: the false-rule for it fails, the true-rule for 0 too
    EXPECT_FALSE(rules->CanSpawnObject(0.0f, {}));
    history.firstPlatform = 0;  // open platform now needs a linked piece as well; the true-rule holds
    EXPECT_TRUE(open->LinkedSceneObjectRequired());
    EXPECT_TRUE(rules->CanSpawnObject(0.0f, {}));
}

}  // namespace
}  // namespace rules_test
