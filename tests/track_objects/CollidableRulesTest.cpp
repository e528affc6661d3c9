/*
 * Tests when an object may appear on a platform: its lanes must overlap the platform's, its
 * placement rules must accept the platform placed last, and a power-up must also have been bought.
 * Each test makes a template, sets its lanes, adds the rules component to its node, makes that
 * ready with the three indexed platforms and asks CanSpawnObject. The offered lanes come in
 * through the spawn data, the last platform through the fixture's history.
 */
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/DataManager.h"
#include "track_objects/CollidableAppearanceRules.h"
#include "track_objects/CollidableObject.h"
#include "track_objects/PowerUpAppearanceRules.h"
#include "track_objects/PowerUpObject.h"

namespace rules_test {
namespace {

using Corvane::Game::DataManager;
using Corvane::Game::PowerUpTypes;
using Corvane::InfiniteGenerator::CollidableAppearanceRules;
using Corvane::InfiniteGenerator::PlatformPlacementRule;
using Corvane::InfiniteGenerator::PowerUpAppearanceRules;
using Corvane::InfiniteObjects::CollidableObject;
using Corvane::InfiniteObjects::PowerUpObject;

// One bit for each lane, the same in the object's mask and the platform's, so a shared bit is a
// shared lane: left and right (5) against right (4) share 4.
constexpr int kLeft = 1, kCenter = 2, kRight = 4;

struct CollidableRulesTest : RulesFixture {
    // Platforms with object (and local) indexes 0, 1, 2, and one not in the catalogue.
    std::vector<InfiniteObject*> platforms{Template<PlatformObject>("P0"), Template<PlatformObject>("P1"),
                                           Template<PlatformObject>("P2")};
    PlatformObject* stray = Template<PlatformObject>("Stray");

    // Sets all three flags, so lanes missing from the mask are switched off: mask 5 gives left and
    // right without centre. Init follows once the flags are in place.
    template <class T>
    void Lanes(T* collidable, int mask) {
        collidable->canSpawnInLeftSlot = (mask & kLeft) != 0;
        collidable->canSpawnInCenterSlot = (mask & kCenter) != 0;
        collidable->canSpawnInRightSlot = (mask & kRight) != 0;
        collidable->Init();
    }
    // The last platform placed at the active location.
    void LastPlatform(int local) { history.lastLocal[K(ObjectType::Platform)] = local; }
    static ObjectSpawnData Offering(int lanes) {
        ObjectSpawnData data;
        data.slotPositions = lanes;
        return data;
    }
};

TEST_F(CollidableRulesTest, LanesMustMeetThePlatformsLanes) {
    struct Case {
        int collidable, platform;
        bool expected;
    };
    // One shared lane is enough. A mask of 0 on either side shares nothing, so the object is
    // refused.
    for (const Case& c :
         {Case{kLeft, kCenter, false}, Case{kLeft | kRight, kRight, true},
          Case{kCenter, kLeft | kCenter | kRight, true}, Case{kLeft | kCenter | kRight, 0, false},
          Case{0, kLeft | kCenter | kRight, false}}) {
        auto* coin = Template<CollidableObject>("Coin");
        Lanes(coin, c.collidable);
        auto* rules = Ready(coin->node().AddComponent<CollidableAppearanceRules>(), platforms);
        EXPECT_EQ(rules->CanSpawnObject(0.0f, Offering(c.platform)), c.expected)
            << "lanes " << c.collidable << " on a platform offering " << c.platform;
    }
}

TEST_F(CollidableRulesTest, PlacementRulesNameThePlatformsItMayStandOn) {
    struct Case {
        const char* what;
        std::vector<std::pair<InfiniteObject*, bool>> rules;
        int lastPlatform;
        bool expected;
    };
    // A "never" rule refuses its own platform and accepts the others; an "only" rule does the
    // reverse. Naming a platform twice changes nothing. A platform outside the catalogue cannot
    // match the last one, so "only" on it refuses and "never" on it has no effect.
    const Case cases[] = {
        {"never on 2, last is 2", {{platforms[2], false}}, 2, false},
        {"never on 2, last is 1", {{platforms[2], false}}, 1, true},
        {"only on 2, last is 2", {{platforms[2], true}}, 2, true},
        {"only on 2, last is 0", {{platforms[2], true}}, 0, false},
        {"never on 2 nor 1, last is 0", {{platforms[2], false}, {platforms[1], false}}, 0, true},
        {"never on 2 (twice), last is 0", {{platforms[2], false}, {platforms[2], false}}, 0, true},
        {"never on 2 (twice), last is 2", {{platforms[2], false}, {platforms[2], false}}, 2, false},
        {"only on a platform not in the catalogue", {{stray, true}}, 0, false},
        {"never on a platform not in the catalogue", {{stray, false}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* coin = Template<CollidableObject>("Coin");
        // Centre on both sides, so the lanes agree and the placement rules alone decide.
        Lanes(coin, kCenter);
        auto* rules = coin->node().AddComponent<CollidableAppearanceRules>();
        for (const auto& [platform, canSpawn] : c.rules)
            rules->avoidPlatforms.emplace_back(Ref(platform), canSpawn);
        Ready(rules, platforms);
        // Set after Ready: the last platform is looked up when the question is asked.
        LastPlatform(c.lastPlatform);
        EXPECT_EQ(rules->CanSpawnObject(0.0f, Offering(kCenter)), c.expected);
    }
}

TEST_F(CollidableRulesTest, PowerUpAppearsOnlyOnceBought) {
    auto* magnet = Template<PowerUpObject>("Magnet");
    magnet->powerUpType = PowerUpTypes::CoinMagnet;
    Lanes(magnet, kCenter);
    // Made ready while no DataManager exists yet, which has to count as nothing bought.
    auto* withoutData = Ready(magnet->node().AddComponent<PowerUpAppearanceRules>(), platforms);
    EXPECT_FALSE(withoutData->CanSpawnObject(0.0f, Offering(kCenter))) << "no player data: nothing is bought";

    auto* data = e->CreateNode("Data")->AddComponent<DataManager>();
    // A second component, made ready now that the data exists. It is kept for the rest of the
    // test, so a purchase made later must count without another Ready.
    auto* rules = Ready(magnet->node().AddComponent<PowerUpAppearanceRules>(), platforms);
    EXPECT_FALSE(rules->CanSpawnObject(0.0f, Offering(kCenter)));
    data->UpgradePowerUp(PowerUpTypes::DoubleCoin);
    EXPECT_FALSE(rules->CanSpawnObject(0.0f, Offering(kCenter))) << "another power-up was bought";
    data->UpgradePowerUp(PowerUpTypes::CoinMagnet);
    EXPECT_TRUE(rules->CanSpawnObject(0.0f, Offering(kCenter)));
    // Buying does not replace the lane check: centre (2) and left (1) share no bit.
    EXPECT_FALSE(rules->CanSpawnObject(0.0f, Offering(kLeft))) << "then it is a collidable like any other";
}

}  // namespace
}  // namespace rules_test
