#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "game/Chaser.h"
#include "game/GameManager.h"
#include "game/RunnerCharacter.h"
#include "game/StaticData.h"
#include "generation/InfiniteObjectPersistence.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace generator_test {

// Stand-ins for the player and the chaser that the run controller makes
// from its templates; they record the height changes the track hands on.
class HeightPlayer final : public Corvane::Game::RunnerCharacter {
    ZD_COMPONENT(HeightPlayer)
  public:
    std::vector<float> heights;
    void StartGame() override {}
    void GameOver(Corvane::Game::GameOverType) override {}
    void ResetValues(bool) override {}
    void UpdateForwardVector(const glm::vec3&) override {}
    void ActivatePowerUp(Corvane::Game::PowerUpTypes, bool) override {}
    void ObstacleCollision(Corvane::InfiniteObjects::ObstacleObject*, const glm::vec3&) override {}
    void TransitionHeight(float amount) override { heights.push_back(amount); }
    void CoinCollected(bool) override {}
};
ZD_DEFINE_COMPONENT(HeightPlayer)

class HeightChaser final : public Corvane::Game::Chaser {
    ZD_COMPONENT(HeightChaser)
  public:
    std::vector<float> heights;
    void GameOver(Corvane::Game::GameOverType) override {}
    void Reset(bool) override {}
    void TransitionHeight(float amount) override { heights.push_back(amount); }
};
ZD_DEFINE_COMPONENT(HeightChaser)

namespace {

using Corvane::Game::GameManager;

std::vector<glm::vec3> Positions(const std::vector<InfiniteObject*>& pieces) {
    std::vector<glm::vec3> out;
    for (const InfiniteObject* p : pieces) out.push_back(p->node().position());
    return out;
}

// Bottom pieces at exactly 25 behind the player stay, at 25.01 they go; of
// two pieces behind, one goes per call; new pieces appear at the horizon.
TEST_F(GeneratorFixture, MovingRemovesTheOldestPieceBehindTheHorizonOnePerCall) {
    Platform("P");
    Lay();
    InfiniteObject* first = Chain(ObjectLocation::Center, false).front();
    const auto before = Positions(Chain(ObjectLocation::Center, false));

    generator->MoveObjects(0.0f);
    EXPECT_EQ(Positions(Chain(ObjectLocation::Center, false)), before) << "no move";
    EXPECT_FLOAT_EQ(dm->score, 0.0f);

    generator->MoveObjects(30.0f);  // the first platform's centre at z -25
    EXPECT_EQ(Chain(ObjectLocation::Center, false).front(), first);
    EXPECT_FLOAT_EQ(dm->score, 30.0f);
    generator->MoveObjects(0.01f);
    EXPECT_FALSE(first->IsActive());
    EXPECT_NE(Chain(ObjectLocation::Center, false).front(), first);

    generator->MoveObjects(20.0f);  // two more behind, at -35.01 and -25.01
    EXPECT_NEAR(Chain(ObjectLocation::Center, false).front()->node().position().z, -25.01f, 1e-3f);
    generator->MoveObjects(0.001f);
    const auto after = Chain(ObjectLocation::Center, false);
    EXPECT_NEAR(after.front()->node().position().z, -15.011f, 1e-3f);
    EXPECT_GE(after.back()->node().position().z, std::sqrt(38000.0f));
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_NEAR(after[i]->node().position().z - after[i - 1]->node().position().z, 10.0f, 1e-3f) << i;
    EXPECT_NEAR(history->GetTotalDistance(false), 250.0f, 1e-3f) << "the history keeps what was laid";
}

// Heights: removing an up-slope 3 high lowers every chain, the player and
// the chaser by 3 when the track levels itself, nothing otherwise.
TEST(GeneratorHeight, PassingASlopeLevelsTheTrackWhenAsked) {
    for (bool level : {true, false}) {
        GeneratorWorld w;
        // The first platform climbs 3; the rest are level.
        w.PlatformOf(w.Platform("Up", 10.0f, {DV(0, 1.0f, 9, 1.0f, true)}, 3.0f)).slope =
            Corvane::InfiniteObjects::PlatformSlope::Up;
        w.Platform("Level", 10.0f, {DV(10, 1.0f, 10, 1.0f, false)});
        zd::Template* character = w.engine->CreateTemplate("Player");
        character->root().AddComponent<HeightPlayer>();
        zd::Template* chase = w.engine->CreateTemplate("Chaser");
        chase->root().AddComponent<HeightChaser>();
        auto* sd = w.engine->CreateNode("Tables")->AddComponent<Corvane::Game::StaticData>();
        sd->characterCount = 1;
        sd->characterCost = {0};
        sd->characterTemplate = {zd::TemplateRef{character, {}}};
        sd->chaseObjectTemplate = zd::TemplateRef{chase, {}};
        auto* gm = w.engine->CreateNode("Run")->AddComponent<GameManager>();
        auto& generator = *w.engine->CreateNode("Generator")->AddComponent<InfiniteObjectGenerator>();
        generator.heightReposition = level;
        w.engine->Tick();
        gm->StartGame(false);

        const float rise = w.Chain(ObjectLocation::Center, false).back()->node().position().y;
        EXPECT_FLOAT_EQ(rise, 3.0f) << "the level track beyond the slope";
        generator.MoveObjects(30.01f);  // the slope goes
        auto* player = dynamic_cast<HeightPlayer*>(gm->playerController.get());
        auto* chaser = dynamic_cast<HeightChaser*>(gm->chaseController.get());
        ASSERT_TRUE(player && chaser);
        const std::vector<float> expected = level ? std::vector<float>{3.0f} : std::vector<float>{};
        EXPECT_EQ(player->heights, expected) << level;
        EXPECT_EQ(chaser->heights, expected) << level;
        EXPECT_NEAR(w.Chain(ObjectLocation::Center, false).back()->node().position().y, level ? 0.0f : 3.0f,
                    1e-4f)
            << level;
    }
}

// Every move credits its distance to the score, a backward one too. After a
// refused turn the track moved 7 units off its direction; a revive first
// undoes those 7, then moves the track 20 back: -27 in all, times the score
// multiplier, and the track with it. A retry advances a tenth of the revive
// distance.
TEST_F(GeneratorFixture, ReviveUndoesTheDistanceRunOffTheTrack) {
    Platform("P");
    dm->scoreMult = 2.0f;
    Lay();
    InfiniteObject* first = Chain(ObjectLocation::Center, false).front();

    generator->SetMoveDirection({1.0f, 0.0f, 0.0f});  // a turn the track does not continue
    generator->MoveObjects(7.0f);
    EXPECT_FLOAT_EQ(generator->wrongMoveDistance, 7.0f);
    EXPECT_FLOAT_EQ(dm->score, 14.0f);
    EXPECT_NEAR(first->node().position().x, -7.0f, 1e-4f);

    generator->PrepareForRevive(false);
    EXPECT_FLOAT_EQ(dm->score, 14.0f - 2.0f * 27.0f);
    EXPECT_EQ(generator->GetMoveDirection(), generator->spawnDirection);
    EXPECT_FLOAT_EQ(generator->wrongMoveDistance, 0.0f);
    EXPECT_NEAR(first->node().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(first->node().position().z, 25.0f, 1e-4f) << "the player 20 units back along the track";

    generator->PrepareForRevive(true);
    EXPECT_FLOAT_EQ(dm->score, 14.0f - 2.0f * 27.0f + 2.0f * 2.0f);
    EXPECT_NEAR(first->node().position().z, 23.0f, 1e-4f);
}

}  // namespace
}  // namespace generator_test
