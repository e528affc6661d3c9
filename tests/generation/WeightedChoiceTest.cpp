/*
 * Tests a weighted draw on its own and then through the catalogue's choice of the next object.
 * ChooseWeighted scales a draw between 0 and 1 by the total weight and returns the entry where the
 * running sum reaches it, or -1 when nothing weighs anything. The catalogue tests add templates,
 * set weights, sections or rules, call Ready, and only then ask for an index, which counts within
 * one kind in the order of adding. Placing objects afterwards changes what rules and distances
 * allow.
 */
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "generation/WeightedChoice.h"
#include "track_objects/ObjectRuleMap.h"

namespace catalogue_test {
namespace {

using Corvane::InfiniteGenerator::ChooseWeighted;
using Corvane::InfiniteGenerator::ObjectRuleMap;
using Corvane::InfiniteGenerator::ScoreObjectCountRule;

TEST(WeightedChoice, DrawPicksTheEntryWhoseShareItFallsIn) {
    const std::vector<float> weights = {0.0f, 2.0f, 0.0f, 1.0f, 1.0f};
    struct Case {
        float r;
        int chosen;
    };
    // The total is 4, so a draw of 0.5 means 2.0, which is still inside entry 1; just above it the
    // next positive entry, 3, takes over. A draw of 0 skips the weightless entry 0, and a draw of
    // 1 ends on entry 4.
    for (const Case& c : {Case{0.0f, 1}, Case{0.25f, 1}, Case{0.5f, 1}, Case{0.5000001f, 3}, Case{0.75f, 3},
                          Case{0.7500001f, 4}, Case{1.0f, 4}}) {
        EXPECT_EQ(ChooseWeighted(weights, 4.0f, c.r), c.chosen) << "draw " << c.r;
    }
    // Only the last weighs anything: it takes every draw, 0 included.
    const std::vector<float> last = {0.0f, 0.0f, 3.0f};
    for (float r : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(ChooseWeighted(last, 3.0f, r), 2) << "draw " << r;
    // With no positive weight there is no candidate, whatever the draw.
    EXPECT_EQ(ChooseWeighted(std::vector<float>{0.0f, -1.0f}, 0.0f, 0.5f), -1);
}

TEST(WeightedChoice, RunningSumMeetsTheTotalAtTheLastCandidate) {
    // Weights whose sum rounds: the total is summed in the same order, so a
    // draw of 1 still lands on the last positive entry and never past it.
    const std::vector<float> weights = {0.1f, 0.7f, 0.2f, 0.0f};
    float total = 0.0f;
    for (float w : weights) total += w;
    EXPECT_EQ(ChooseWeighted(weights, total, 1.0f), 2);
}

struct ChoiceTest : CatalogueFixture {
    // How often each local index of `kind` is chosen in `draws` choices.
    std::vector<int> Tally(ObjectType kind, int templates, int draws, ObjectSpawnData data = {}) {
        std::vector<int> counts(static_cast<std::size_t>(templates) + 1, 0);  // the last slot counts -1
        for (int i = 0; i < draws; ++i) {
            const int chosen = catalogue->GetNextObjectIndex(kind, data);
            // With four templates, slots 0 to 3 count the choices and slot 4 counts -1. The count
            // passed in must cover all templates of the kind, or a high index would land in the
            // wrong slot or outside the vector.
            ++counts[chosen < 0 ? counts.size() - 1 : static_cast<std::size_t>(chosen)];
        }
        return counts;
    }
};

TEST_F(ChoiceTest, ChoosesInProportionToTheWeights) {
    const Piece light = Add(ObjectType::Obstacle, "Light");
    const Piece heavy = Add(ObjectType::Obstacle, "Heavy");
    const Piece none = Add(ObjectType::Obstacle, "None");
    const Piece negative = Add(ObjectType::Obstacle, "Negative");
    light.Weight(1.0f);
    heavy.Weight(3.0f);
    none.Weight(0.0f);
    negative.Weight(-5.0f);
    Ready();

    // Only the positive weights share the draws: 1 + 3 = 4, so 4000 draws split into about 1000
    // and 3000. If the -5 entered the sum, the total would be negative. The standard deviation is
    // about 27, so a margin of 120 leaves ample room for chance.
    const std::vector<int> counts = Tally(ObjectType::Obstacle, 4, 4000);
    EXPECT_NEAR(counts[0], 1000, 120);
    EXPECT_NEAR(counts[1], 3000, 120);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 0);
    EXPECT_EQ(counts[4], 0);
}

TEST_F(ChoiceTest, NothingToChoose) {
    struct Case {
        const char* what;
        float weight;
        int section;  // the templates may only appear in section 1
    };
    // Each case blocks the choice in one way only: the first asks for the permitted section with
    // weight 0, the second has weight 1 but asks for section 2.
    for (const Case& c : {Case{"every weight 0", 0.0f, 1}, Case{"every template forbidden", 1.0f, 2}}) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so templates from the previous one do not add to the count.
        CatalogueWorld fixture;
        for (const char* name : {"A", "B"}) {
            const Piece p = fixture.Add(ObjectType::Coin, name);
            p.Weight(c.weight);
            p.object->sections = {1};
        }
        fixture.Ready();
        ObjectSpawnData data;
        data.section = c.section;
        EXPECT_EQ(fixture.catalogue->GetNextObjectIndex(ObjectType::Coin, data), -1);
        EXPECT_EQ(fixture.catalogue->GetNextObjectIndex(ObjectType::PowerUp, data), -1);  // no templates
        EXPECT_EQ(fixture.catalogue->GetNextObjectIndex(ObjectType::Last, data), -1);
    }
}

TEST_F(ChoiceTest, OneTemplateIsChosenWheneverItWeighsSomething) {
    // A weight counts relative to the total, so even 0.001 takes the whole share when it stands
    // alone.
    Add(ObjectType::PowerUp, "Only").Weight(0.001f);
    Ready();
    EXPECT_EQ(Tally(ObjectType::PowerUp, 1, 50)[0], 50);
}

TEST_F(ChoiceTest, ForcedTemplateIsChosenAtOnce) {
    const Piece anchor = Add(ObjectType::Platform, "Anchor");
    Add(ObjectType::Platform, "Other");
    const Piece before = Add(ObjectType::Obstacle, "Before");
    const Piece forced = Add(ObjectType::Obstacle, "Forced");
    const Piece after = Add(ObjectType::Obstacle, "After");
    before.Weight(1000.0f);
    after.Weight(1000.0f);
    // Forced while at most one platform has been placed since the anchor.
    ScoreObjectCountRule rule(0, false, 1, DistanceValue(0, 1.0f, 0, 0.0f, false), true);
    forced.rules->probabilityAdjustmentMaps = {ObjectRuleMap(anchor.Ref(), rule)};
    Ready();

    EXPECT_LT(Tally(ObjectType::Obstacle, 3, 200)[1], 50);  // anchor never placed: weight 1 against 2000
    Placed(ObjectType::Platform, 0);
    // All 200 choices must be the forced one, although the two neighbours together outweigh it
    // 2000 to 1.
    EXPECT_EQ(Tally(ObjectType::Obstacle, 3, 200)[1], 200);
    Placed(ObjectType::Platform, 1);
    EXPECT_EQ(Tally(ObjectType::Obstacle, 3, 200)[1], 200);
    Placed(ObjectType::Platform, 1);
    EXPECT_LT(Tally(ObjectType::Obstacle, 3, 200)[1], 50);
}

TEST_F(ChoiceTest, SceneryIsJudgedAtTheSceneryDistance) {
    Add(ObjectType::Platform, "Road").Weight(1.0f, 100);
    Add(ObjectType::Scene, "Tree").Weight(1.0f, 100);
    Ready();
    // Both templates carry weight only from distance 100. Judged at the platform distance of 150,
    // the tree would be chosen too early; at its own 50 it must wait until the second scenery
    // piece brings it to 110.
    for (int i = 0; i < 15; ++i) Placed(ObjectType::Platform, 0);  // platform distance 150
    Placed(ObjectType::Scene, 0, 50.0f);                           // scenery distance 50

    EXPECT_EQ(catalogue->GetNextObjectIndex(ObjectType::Platform, {}), 0);
    EXPECT_EQ(catalogue->GetNextObjectIndex(ObjectType::Scene, {}), -1);
    Placed(ObjectType::Scene, 0, 60.0f);  // scenery distance 110
    EXPECT_EQ(catalogue->GetNextObjectIndex(ObjectType::Scene, {}), 0);
}

}  // namespace
}  // namespace catalogue_test
