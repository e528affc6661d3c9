/*
 * Checks how a section number is picked for platforms and scenery when selection is off, random,
 * looping or linear. Each request gives a distance and says whether scenery is asking; the section
 * list supplies the chance of a change or, in linear mode, the section itself. The selection keeps
 * state between requests, so tests that start over call ResetValues first. Random choices draw
 * from the engine's seeded generator, and looping scenery depends on what the history last
 * recorded for platforms.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "generation/InfiniteObjectHistory.h"
#include "generation/SectionSelection.h"
#include "platform/core/Engine.h"
#include "platform/services/Random.h"

namespace {

using Corvane::InfiniteGenerator::DistanceValue;
using Corvane::InfiniteGenerator::InfiniteObjectHistory;
using Corvane::InfiniteGenerator::ObjectLocation;
using Corvane::InfiniteGenerator::SectionSelection;
using Corvane::InfiniteGenerator::SectionSelectionType;
using Corvane::InfiniteObjects::ObjectType;

constexpr std::uint32_t kSeed = 5;

struct SectionSelectionTest : ::testing::Test {
    // Has to stay the first member: members are initialised in the order declared, and both nodes
    // below are created from this engine.
    std::unique_ptr<zd::Engine> engine = zd::test::EngineBuilder().Seed(kSeed).Make();
    InfiniteObjectHistory* history = engine->CreateNode("History")->AddComponent<InfiniteObjectHistory>();
    SectionSelection* selection = engine->CreateNode("Sections")->AddComponent<SectionSelection>();

    SectionSelectionTest() { history->Init(2); }

    // A change at every platform (chance 1) or never (chance 0).
    void Chance(float chance) { selection->sectionList.values = {DistanceValue(0, chance, 0, 0.0f, false)}; }
    std::vector<int> Platforms(int count, float distance = 10.0f) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(selection->GetSection(distance * static_cast<float>(i), false));
        return out;
    }
};

TEST_F(SectionSelectionTest, NoneIsSectionZeroWithoutADraw) {
    selection->sectionSelectionType = SectionSelectionType::None;
    Chance(1.0f);
    for (bool scene : {false, true}) EXPECT_EQ(selection->GetSection(100.0f, scene), 0);
    // A generator with the same seed gives the same next number as long as the engine's has not
    // been used. One draw inside GetSection would put the engine's a step ahead.
    zd::Random fresh(kSeed);
    EXPECT_EQ(engine->random().NextUint32(), fresh.NextUint32());
}

TEST_F(SectionSelectionTest, RandomDrawsFromTheRangeWhenTheChanceWins) {
    selection->sectionSelectionType = SectionSelectionType::ProbabilityRandom;
    selection->startSection = 2;
    selection->endSection = 4;
    Chance(1.0f);
    // Both ends belong to the range. With 200 draws over three sections a missing one is
    // practically impossible, and the fixed seed makes the run repeatable.
    const std::vector<int> drawn = Platforms(200);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{2, 3, 4}));

    // Without the reset, the section drawn last could carry over into the zeros expected below.
    selection->ResetValues();
    Chance(0.0f);
    EXPECT_EQ(Platforms(20), std::vector<int>(20, 0));
}

TEST_F(SectionSelectionTest, LoopMovesToTheNextSectionOfTheRange) {
    struct Case {
        int start, end;
        std::vector<int> sections;  // from section 0
    };
    // Section 0 lies outside 1..3, so the first change enters at 1, and after 3 comes 1 again. The
    // reversed pair 3..1 behaves as 1..3, and a range of one section stays on it.
    for (const Case& c : {Case{0, 3, {1, 2, 3, 0, 1, 2}}, Case{1, 3, {1, 2, 3, 1, 2}},
                          Case{3, 1, {1, 2, 3, 1, 2}}, Case{2, 2, {2, 2, 2}}}) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        selection->sectionSelectionType = SectionSelectionType::ProbabilityLoop;
        selection->startSection = c.start;
        selection->endSection = c.end;
        Chance(1.0f);
        // The cases share one selection; each must begin at section 0, not where the previous one
        // ended.
        selection->ResetValues();
        EXPECT_EQ(Platforms(static_cast<int>(c.sections.size())), c.sections);
    }
}

TEST_F(SectionSelectionTest, SceneryTakesTheSectionOfThePlatformItStandsBeside) {
    selection->sectionSelectionType = SectionSelectionType::ProbabilityLoop;
    EXPECT_EQ(selection->GetSection(0.0f, true), -1);  // no platform yet
    history->ObjectSpawned(0, 0.0f, ObjectLocation::Center, 0.0f, ObjectType::Platform);
    // Records section 7 with the platform. Scenery then reads 7 from the history and does not step
    // the loop itself.
    history->AddTotalDistance(10.0f, ObjectLocation::Center, false, 7);
    EXPECT_EQ(selection->GetSection(0.0f, true), 7);
}

TEST_F(SectionSelectionTest, LinearReadsTheSectionByDistanceForEachGroupApart) {
    selection->sectionSelectionType = SectionSelectionType::Linear;
    // Values are cut toward zero, not rounded: 2.9 reads as section 2 and -1.5 as -1. The last
    // entry does not use its end, so distance 250 still reads 4.
    selection->sectionList.values = {DistanceValue(0, 2.9f, 100, 2.9f, true),
                                     DistanceValue(100, -1.5f, 200, -1.5f, true),
                                     DistanceValue(200, 4.0f, 0, 0.0f, false)};
    // Platforms run ahead of the scenery; each group keeps its own place in the list.
    EXPECT_EQ(selection->GetSection(150.0f, false), -1);
    // Platforms have already reached the second entry at 150. With a shared place in the list,
    // scenery at 50 could no longer read the first.
    EXPECT_EQ(selection->GetSection(50.0f, true), 2);
    EXPECT_EQ(selection->GetSection(250.0f, false), 4);
    EXPECT_EQ(selection->GetSection(120.0f, true), -1);

    // A reset reads the list from its start again.
    selection->ResetValues();
    EXPECT_EQ(selection->GetSection(10.0f, false), 2);
    EXPECT_EQ(selection->GetSection(10.0f, true), 2);
}

}  // namespace
