/*
 * Tests the two answers of AppearanceRules: CanSpawnObject, which avoid maps and sections can turn
 * to false, and ProbabilityAdjustment, a factor taken from the maps that apply. Each test adds the
 * component to the owner's node, fills in its maps, passes it to Ready with the indexed templates
 * and then asks. The answers depend on a fake history of placements. A placement is recorded at
 * the distance the history holds at that moment, so the tests set the distance before Place and
 * move it on afterwards.
 */
#include <limits>
#include <string>
#include <vector>

#include "RulesFixture.h"

namespace rules_test {

ZD_DEFINE_COMPONENT(RulePiece)

namespace {

// Expected when a forcing map applies, in place of that map's own weight.
constexpr float kForced = std::numeric_limits<float>::max();

struct AppearanceRulesTest : RulesFixture {
    // Object indexes: 0 the target platform, 1 another platform, 2 the owner (an obstacle).
    PlatformObject* target = Template<PlatformObject>("Target");
    PlatformObject* other = Template<PlatformObject>("Other");
    InfiniteObject* owner = Template("Owner", ObjectType::Obstacle);
    // The position in this list is the object index given to history.Place, so a new template has
    // to be appended, as the tree is below, or the indexes used in the tests shift.
    std::vector<InfiniteObject*> indexed{target, other, owner};

    // A null `of` makes a map with an empty reference, for rules that need no target.
    AppearanceRules* Avoiding(const ScoreObjectCountRule& rule, const InfiniteObject* of) {
        auto* rules = owner->node().AddComponent<AppearanceRules>();
        rules->avoidObjectRuleMaps = {ObjectRuleMap(of ? Ref(of) : zd::TemplateRef{}, rule)};
        return Ready(rules, indexed);
    }
    // The target placed at platform distance `at`, then `since` other platforms.
    void TargetThenOthers(float at, int since) {
        // Set before the first Place, so that the target is recorded at `at`.
        history.platformDistance = at;
        history.Place(0, ObjectType::Platform, 0, 10.0f);
        for (int i = 0; i < since; ++i) history.Place(1, ObjectType::Platform, 1, 10.0f);
    }
};

TEST_F(AppearanceRulesTest, AvoidRuleKeepsDistanceAndSeparationFromItsTarget) {
    struct Case {
        const char* what;
        int minDistance, minObjectSeparation, activeFrom;
        int since;    // platforms placed after the target; -1: the target was never placed
        float total;  // platform distance when asked
        bool expected;
    };
    // Both limits are strict and both must be met. The target stands at 100, so with a minimum of
    // 50 it still blocks at 150 (150 - 100 = 50) and no longer at 151. Separation 2 needs a third
    // placement after the target, and separation 0 still needs one, which is why the latest
    // platform blocks even at 5000. Below its active distance a rule blocks nothing.
    const Case cases[] = {
        {"50 units, at 150", 50, 0, 0, 1, 150.0f, false},
        {"50 units, at 151", 50, 0, 0, 1, 151.0f, true},
        {"still the latest platform", 50, 0, 0, 0, 5000.0f, false},
        {"two placements since, separation 2", 50, 2, 0, 2, 5000.0f, false},
        {"three placements since, separation 2", 50, 2, 0, 3, 5000.0f, true},
        {"three since, separation 2, too near", 50, 2, 0, 3, 140.0f, false},
        {"rule active from 1000, asked at 999", 50, 0, 1000, 0, 999.0f, true},
        {"rule active from 1000, asked at 1000", 50, 0, 1000, 0, 1000.0f, false},
        {"target never placed", 50, 5, 0, -1, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh history for each case; a target left over from the case before would break
        // "target never placed".
        history = FakeHistory();
        if (c.since >= 0) TargetThenOthers(100.0f, c.since);
        // Set after the placements, so the target stays at 100 while the question is asked at
        // c.total.
        history.platformDistance = c.total;
        const ScoreObjectCountRule rule(c.minDistance, false, c.minObjectSeparation,
                                        DistanceValue(c.activeFrom, 1.0f, 0, 0.0f, false), false);
        AppearanceRules* rules = Avoiding(rule, target);
        EXPECT_EQ(rules->CanSpawnObject(c.total, {}), c.expected);
        // Every case adds its component to the same owner node, so it is removed before the next
        // one.
        e->Destroy(rules);
    }
}

TEST_F(AppearanceRulesTest, DistanceFromTheOwnKindHoldsWithoutATarget) {
    // The second argument is true here, unlike in the other rules of these tests, and the map has
    // no target. What counts is the owner's placement at 200: 230 is exactly 30 away and still
    // refused, 230.5 is allowed.
    const ScoreObjectCountRule rule(30, true, 0, DistanceValue(0, 1.0f, 0, 0.0f, false), false);
    AppearanceRules* rules = Avoiding(rule, nullptr);
    history.platformDistance = 200.0f;
    history.Place(2, ObjectType::Obstacle, 0);
    history.platformDistance = 230.0f;
    EXPECT_FALSE(rules->CanSpawnObject(230.0f, {}));
    history.platformDistance = 230.5f;
    EXPECT_TRUE(rules->CanSpawnObject(230.5f, {}));
}

TEST_F(AppearanceRulesTest, SectionsLimitWhereTheObjectMayAppear) {
    owner->sections = {2, 5};
    // The sections are set before Init, and Init runs before the rules are made ready. There are
    // no avoid maps, so the section alone decides.
    owner->Init();
    AppearanceRules* rules = Ready(owner->node().AddComponent<AppearanceRules>(), indexed);
    for (int section : {0, 1, 2, 5, 6}) {
        ObjectSpawnData data;
        data.section = section;
        EXPECT_EQ(rules->CanSpawnObject(0.0f, data), section == 2 || section == 5) << "section " << section;
    }
}

TEST_F(AppearanceRulesTest, NearestRecentTargetDecidesTheAdjustment) {
    // Maps on the two platforms and on a scenery piece (object index 3).
    SceneObject* tree = Template<SceneObject>("Tree");
    indexed.push_back(tree);
    // A constant weight w from distance 0 on, for a target placed within minDistance. In an
    // adjustment map that distance is the reach of the rule, while in an avoid map it is the gap
    // to keep.
    const auto weight = [](float w, int minDistance = 100, bool forced = false) {
        return ScoreObjectCountRule(minDistance, false, 0, DistanceValue(0, w, 0, 0.0f, false), forced);
    };
    struct Case {
        const char* what;
        std::vector<ObjectRuleMap> maps;
        float expected;
    };
    // The distances only grow from here on, and each Place records the current one. The order of
    // these lines therefore decides how long ago each object was placed.
    history.platformDistance = 70.0f;
    history.Place(0, ObjectType::Platform, 0);  // 30 units ago at 100
    history.platformDistance = 90.0f;
    history.Place(1, ObjectType::Platform, 1);  // 10 units ago
    history.platformDistance = 100.0f;
    history.sceneDistance = 40.0f;
    history.Place(3, ObjectType::Scene, 0);  // 20 units of scenery ago (60 in platform distance)
    history.sceneDistance = 60.0f;
    // The applying map with the most recently placed target gives the factor, whatever the order
    // of the maps, and 1 means no change. The tree wins because 60 - 40 = 20 is less than the
    // target's 30; measured in platform distance it would be 100 - 40 = 60 and the target's 2
    // would win. With a reach of 5 the map on the other platform drops out at 10 units, which
    // leaves the target's 2. A forcing map wins although its target is further back.
    const Case cases[] = {
        {"nothing applies", {}, 1.0f},
        {"10 ago beats 30 ago",
         {ObjectRuleMap(Ref(target), weight(2.0f)), ObjectRuleMap(Ref(other), weight(3.0f))},
         3.0f},
        {"in either order",
         {ObjectRuleMap(Ref(other), weight(3.0f)), ObjectRuleMap(Ref(target), weight(2.0f))},
         3.0f},
        {"scenery measured in scenery distance",
         {ObjectRuleMap(Ref(tree), weight(5.0f)), ObjectRuleMap(Ref(target), weight(2.0f))},
         5.0f},
        {"beyond its distance the nearer map does not apply",
         {ObjectRuleMap(Ref(other), weight(3.0f, 5)), ObjectRuleMap(Ref(target), weight(2.0f))},
         2.0f},
        {"a forcing map wins",
         {ObjectRuleMap(Ref(other), weight(3.0f)), ObjectRuleMap(Ref(target), weight(1.0f, 100, true))},
         kForced},
        {"target never placed", {ObjectRuleMap(Ref(owner), weight(9.0f))}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rules = owner->node().AddComponent<AppearanceRules>();
        rules->probabilityAdjustmentMaps = c.maps;
        Ready(rules, indexed);
        EXPECT_EQ(rules->ProbabilityAdjustment(100.0f), c.expected);
        e->Destroy(rules);
    }
}

TEST_F(AppearanceRulesTest, SeparationLimitsTheAdjustmentToo) {
    auto* rules = owner->node().AddComponent<AppearanceRules>();
    // Minimum distance 0 sets no limit here: the map applies 20 units after the target. Separation
    // 1 allows one later platform, so the weight 4 holds after the first and falls back to 1 after
    // the second.
    rules->probabilityAdjustmentMaps = {ObjectRuleMap(
        Ref(target), ScoreObjectCountRule(0, false, 1, DistanceValue(0, 4.0f, 0, 0.0f, false), false))};
    Ready(rules, indexed);
    TargetThenOthers(0.0f, 1);
    EXPECT_EQ(rules->ProbabilityAdjustment(20.0f), 4.0f);
    history.Place(1, ObjectType::Platform, 1, 10.0f);
    EXPECT_EQ(rules->ProbabilityAdjustment(30.0f), 1.0f);
}

TEST_F(AppearanceRulesTest, TargetOutsideTheCatalogueIsReportedAndIgnored) {
    InfiniteObject* stray = Template("Stray");
    auto* rules = owner->node().AddComponent<AppearanceRules>();
    // The limits are large and the weight is not 1, so the map would show in both answers if it
    // were applied.
    const ScoreObjectCountRule rule(1000, false, 1000, DistanceValue(0, 7.0f, 0, 0.0f, false), false);
    rules->probabilityAdjustmentMaps = {ObjectRuleMap(Ref(stray), rule)};
    rules->avoidObjectRuleMaps = {ObjectRuleMap(Ref(stray), rule)};
    Ready(rules, indexed);
    // Gives index 0 a recent placement. If the unknown target were read as index 0, the adjustment
    // would be 7 and the spawn would be refused.
    history.Place(0, ObjectType::Platform, 0);

    EXPECT_EQ(rules->ProbabilityAdjustment(0.0f), 1.0f);
    EXPECT_EQ(
        e.log->Count("ObjectRuleMap:ProbabilityAdjustment error: target object Stray doesn't exist. Ensure "
                     "the target object has been added to the Infinite Object Manager."),
        1u);
    EXPECT_TRUE(rules->CanSpawnObject(0.0f, {}));
}

}  // namespace
}  // namespace rules_test
