#include <gtest/gtest.h>

#include <map>

#include "RunnerStandIn.h"
#include "track_objects/CoinObject.h"
#include "track_objects/CollidableObject.h"
#include "track_objects/PowerUpObject.h"

namespace {

using Corvane::InfiniteObjects::CoinObject;
using Corvane::InfiniteObjects::CollidableObject;
using Corvane::InfiniteObjects::PowerUpObject;

// Bit 0 left, 1 centre, 2 right, in both masks.
CollidableObject* WithLanes(track_test::RunnerStandIn& r, int lanes) {
    return r.Collidable<CollidableObject>([lanes](CollidableObject& c, zd::Node&) {
        c.canSpawnInLeftSlot = (lanes & 1) != 0;
        c.canSpawnInCenterSlot = (lanes & 2) != 0;
        c.canSpawnInRightSlot = (lanes & 4) != 0;
    });
}

// The lane offset is the platform's lane vector times the lane (-1, 0, 1),
// drawn among the collidable's lanes that the platform offers; the vector
// itself when none fits. A draw does not use lanes up: every placement of
// the same copy draws from all of its lanes again.
TEST(CollidableObject, SpawnSlotDrawsAmongTheLanesBothOffer) {
    struct Case {
        int collidableLanes;
        int platformLanes;
        std::map<float, double> shares;  // lane offset x -> expected share of the draws
    };
    const std::vector<Case> cases = {
        {1 | 2 | 4, 1 | 2 | 4, {{-2.0f, 1.0 / 3}, {0.0f, 1.0 / 3}, {2.0f, 1.0 / 3}}},
        {1 | 4, 2, {{2.0f, 1.0}}},  // no lane in common: the vector unchanged
        {1 | 4, 1 | 2 | 4, {{-2.0f, 0.5}, {2.0f, 0.5}}},
        {2 | 4, 4, {{2.0f, 1.0}}},
        {1, 0, {{2.0f, 1.0}}},          // a platform without lanes
        {0, 1 | 2 | 4, {{2.0f, 1.0}}},  // a collidable without lanes
    };
    track_test::RunnerStandIn r;
    constexpr int kDraws = 3000;
    for (const Case& c : cases) {
        CollidableObject* collidable = WithLanes(r, c.collidableLanes);
        EXPECT_EQ(collidable->GetSlotPositionsMask(), c.collidableLanes);
        std::map<float, int> seen;
        for (int i = 0; i < kDraws; ++i)
            ++seen[collidable->GetSpawnSlot(glm::vec3(2.0f, 0.0f, 0.0f), c.platformLanes).x];
        for (const auto& [x, count] : seen)
            EXPECT_TRUE(c.shares.count(x))
                << "lanes " << c.collidableLanes << " on " << c.platformLanes << ": x " << x;
        for (const auto& [x, share] : c.shares)
            EXPECT_NEAR(static_cast<double>(seen[x]) / kDraws, share, 0.04)
                << "lanes " << c.collidableLanes << " on " << c.platformLanes << ": x " << x;
    }
}

// A placed collidable hangs under its platform and leaves play with it,
// back under its resting parent; one that left earlier (a collected pickup)
// and was handed out again on another platform stays there.
TEST(CollidableObject, LeavesPlayWithItsPlatformOnly) {
    track_test::RunnerStandIn r;
    auto* first = r.Platform();
    auto* second = r.Platform();
    second->Orient(glm::vec3(0.0f, 0.0f, 20.0f), zd::kIdentityRotation);
    CollidableObject* a = r.Place(WithLanes(r, 2), *first, glm::vec3(0.0f, 0.0f, 5.0f));
    CollidableObject* b = r.Place(WithLanes(r, 2), *first, glm::vec3(0.0f, 0.0f, 8.0f));
    EXPECT_EQ(a->node().parent(), &first->node());
    track_test::ExpectNear(a->node().position(), glm::vec3(0.0f, 0.0f, 5.0f), "placed on the platform");

    b->CollidableDeactivation();  // collected
    r.Place(b, *second, glm::vec3(0.0f, 0.0f, 25.0f));
    first->Deactivate();
    EXPECT_FALSE(a->IsActive());
    EXPECT_EQ(a->node().parent(), r.parking);
    EXPECT_EQ(a->GetPlatformParent(), nullptr);
    EXPECT_TRUE(b->IsActive()) << "handed out again on the second platform";
    EXPECT_EQ(b->node().parent(), &second->node());
    EXPECT_EQ(first->OnPlatformDeactivation.Count(), 0);

    second->Deactivate();
    EXPECT_FALSE(b->IsActive());
}

// The same for a power-up the player touched: it leaves play at once, and
// a copy of it placed again on the next platform does not leave with the
// platform it was first picked up from.
TEST(CollidableObject, APowerUpPickedUpAndPlacedAgainStaysOnItsNewPlatform) {
    track_test::RunnerStandIn r;
    auto* first = r.Platform();
    auto* second = r.Platform();
    second->Orient(glm::vec3(0.0f, 0.0f, 20.0f), zd::kIdentityRotation);
    auto* powerUp = r.Place(r.Collidable<PowerUpObject>([](PowerUpObject& p, zd::Node&) {
        p.powerUpType = Corvane::Game::PowerUpTypes::CoinMagnet;
    }),
                            *first, glm::vec3(0.0f, 0.0f, 5.0f));
    r.e->Tick();
    r.PlayerTo(glm::vec3(0.0f, 0.0f, 4.8f));
    EXPECT_FALSE(powerUp->IsActive()) << "picked up";
    EXPECT_EQ(r.powerUps->activated,
              std::vector<Corvane::Game::PowerUpTypes>{Corvane::Game::PowerUpTypes::CoinMagnet});

    r.player().node().SetPosition(glm::vec3(0.0f, 0.0f, -100.0f));
    r.Place(powerUp, *second, glm::vec3(0.0f, 0.0f, 25.0f));
    first->Deactivate();
    EXPECT_TRUE(powerUp->IsActive());
    EXPECT_EQ(powerUp->node().parent(), &second->node());
}

// A collidable built into another (a row of coins in one template) rests
// under that one, so it comes back to its place when deactivated.
TEST(CollidableObject, BuiltInCollidablesRestUnderTheirCollidable) {
    track_test::RunnerStandIn r;
    auto* row = r.Collidable<CollidableObject>([&r](CollidableObject&, zd::Node& root) {
        zd::Node* holder = r.e->CreateNode("Holder", &root);
        r.e->CreateNode("Coin", holder)->AddComponent<CoinObject>();
    });
    auto* builtIn = row->node().Find("Holder/Coin")->GetComponent<CoinObject>();
    auto* platform = r.Platform();
    builtIn->Orient(*platform, glm::vec3(1.0f, 0.0f, 3.0f), zd::kIdentityRotation);
    builtIn->CollidableDeactivation();
    EXPECT_EQ(builtIn->node().parent(), &row->node());
}

}  // namespace
