#include <gtest/gtest.h>

#include "RunnerStandIn.h"
#include "track_objects/CoinObject.h"

namespace {

using Corvane::Game::PowerUpTypes;
using Corvane::InfiniteObjects::CoinObject;
using Corvane::InfiniteObjects::CoinType;
using track_test::RunnerStandIn;

struct CoinFixture : ::testing::Test {
    RunnerStandIn r;
    Corvane::InfiniteObjects::PlatformObject* platform = r.Platform();

    // A coin at (0, 0, 5) whose volume reaches from z 1 to 9.
    template <class F>
    CoinObject* Place(F setup) {
        auto* coin = r.Place(r.Collidable<CoinObject>([&](CoinObject& c, zd::Node& root) {
            root.GetComponent<zd::BoxCollider>()->size = glm::vec3(1.0f, 1.0f, 8.0f);
            setup(c);
        }),
                             *platform, glm::vec3(0.0f, 0.0f, 5.0f));
        r.e->Tick();
        return coin;
    }
    CoinObject* Place() {
        return Place([](CoinObject&) {});
    }
    float Yaw(const CoinObject& coin) const { return coin.node().eulerAngles().y; }
};

// Touched 3 units from the collect point, the coin glides 0.75 a frame:
// it reaches the point in the 4th frame from the touch and leaves play in
// the 5th, when the player shows it and the run counts the value fixed at
// the touch (2 while DoubleCoin ran then, even if it ended since).
TEST_F(CoinFixture, GlidesIntoThePlayerThenCountsTheValueOfItsTouch) {
    CoinObject* coin = Place([](CoinObject& c) { c.coinType = CoinType::Secondary; });
    r.powerUps->active = PowerUpTypes::DoubleCoin;
    r.PlayerTo(glm::vec3(0.0f, -1.0f, 8.0f));  // the coin is at (0, 1, -3) in the player's space
    ASSERT_TRUE(coin->IsCollecting());
    EXPECT_EQ(coin->node().parent(), &r.player().node());
    EXPECT_EQ(coin->GetCoinValue(), 2);
    r.powerUps->active = PowerUpTypes::None;

    for (float expected : {1.5f, 0.75f, 0.0f}) {
        EXPECT_NEAR(zd::Distance(coin->node().localPosition(), glm::vec3(0.0f, 1.0f, 0.0f)), expected + 0.75f,
                    1e-4f);
        r.e->Tick();
        EXPECT_TRUE(coin->IsActive()) << expected << " from the point";
    }
    EXPECT_TRUE(r.player().calls.empty());
    r.e->Tick();
    EXPECT_FALSE(coin->IsActive());
    EXPECT_FALSE(coin->IsCollecting());
    EXPECT_EQ(coin->node().parent(), r.parking);
    EXPECT_EQ(r.player().calls, std::vector<std::string>{"Coin secondary"});
    EXPECT_EQ(r.dm->levelSecondaryCoins, 2);
    EXPECT_EQ(r.dm->levelCoins, 0);
}

// The coin-magnet volume collects a coin the same way as the player does.
TEST_F(CoinFixture, TheCoinMagnetCollectsIt) {
    CoinObject* coin = Place();
    zd::Node* magnet = r.e->CreateNode("Magnet", &r.player().node());
    magnet->layer = track_test::kCoinMagnetLayer;
    magnet->AddComponent<zd::SphereCollider>()->radius = 3.0f;
    r.PlayerTo(glm::vec3(2.5f, 0.0f, 5.0f));
    EXPECT_TRUE(coin->IsCollecting());
}

// Spinning: 2 degrees a frame once the delay has passed; none at all, and
// no per-frame work until collected, with a speed of 0. A pause stops the
// wait for the first spin; the resume starts spinning at once.
TEST_F(CoinFixture, SpinsAfterItsDelayAndAPauseEndsTheWait) {
    CoinObject* still = Place([](CoinObject& c) { c.rotationSpeed = 0.0f; });
    CoinObject* spinning = Place([](CoinObject& c) { c.rotationDelay = 0.1f; });
    CoinObject* waiting = Place([](CoinObject& c) { c.rotationDelay = 10.0f; });
    const float start = Yaw(*spinning);
    r.e->RunFrames(4);
    EXPECT_FLOAT_EQ(Yaw(*spinning), start) << "still waiting";
    r.e->RunFrames(10);
    const float spun = Yaw(*spinning);
    EXPECT_GT(spun, start);
    r.e->Tick();
    EXPECT_NEAR(Yaw(*spinning), spun + 2.0f, 1e-3f);
    EXPECT_FALSE(still->enabled());
    EXPECT_FLOAT_EQ(Yaw(*still), 0.0f);

    r.gm->PauseGame(true);
    r.gm->PauseGame(false);
    const float before = Yaw(*waiting);
    r.e->Tick();
    EXPECT_NEAR(Yaw(*waiting), before + 2.0f, 1e-3f) << "spins from the resume on";
}

}  // namespace
