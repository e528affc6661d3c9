/*
 * Checks how road pieces and traffic cars are laid, passed and handed back to their pools. The
 * starters place the first ones as the engine runs; after that the tests call the volume callbacks
 * themselves instead of driving a car through them. Each pool's spawned list keeps the order of
 * placing, so its front is the oldest copy and its back the newest. Frames count as 1/60 s, which
 * is how the tests reach the traffic's start at one second.
 */
#include <algorithm>

#include "DriveFixture.h"
#include "drive/Spawn3.h"

namespace drive_test {
namespace {

// The same float arithmetic as the spawners: offsets are added to a float position.
constexpr float kTolerance = 1e-3f;

class RoadTraffic : public DriveFixture {};

TEST_F(RoadTraffic, SceneStartLaysFourPiecesThenThreeCarsASecondLater) {
    // The first number sizes the road pool, the second the traffic pool.
    MakePools(6, 6);
    AddStarters({3, 0, 10});
    engine->Tick();
    // Laid in the order 95.4, 190.8, 286.2, then the starter's own spot.
    const std::vector<float> expected = {105.4f, 200.8f, 296.2f, 10.0f};
    ASSERT_EQ(RoadPool().spawnedCount(), 4);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        zd::Node* piece = RoadPool().spawned[i].get();
        EXPECT_NEAR(piece->position().z, expected[i], kTolerance);
        EXPECT_EQ(piece->position().x, 3.0f);
        EXPECT_EQ(piece->parent(), roadParent);
    }
    EXPECT_EQ(TrafficPool().spawnedCount(), 0);

    // With the tick above this makes 59 frames, about 0.983 s; the three that follow reach 62
    // frames, about 1.033 s.
    engine->RunFrames(58);  // just short of 1 s of game time
    EXPECT_EQ(TrafficPool().spawnedCount(), 0);
    engine->RunFrames(3);
    ASSERT_EQ(TrafficPool().spawnedCount(), 3);
    // Distances from the starter, not world positions: the first car lies 290 to 325 ahead of z =
    // 10, so between 300 and 335.
    const float bands[] = {290.0f, 390.0f, 490.0f};
    for (int i = 0; i < 3; ++i) {
        zd::Node* placed = TrafficPool().spawned[static_cast<std::size_t>(i)].get();
        const float offset = placed->position().z - 10.0f;
        EXPECT_GE(offset, bands[i]);
        EXPECT_LE(offset, bands[i] + 35.0f);
        EXPECT_EQ(placed->parent(), roadParent);
    }
    EXPECT_EQ(engine->Find("Road/RoadStarter"), nullptr);  // both starters removed themselves
    EXPECT_EQ(engine->Find("Road/TrafficStarter"), nullptr);
}

TEST_F(RoadTraffic, EnteringEachPieceLaysTheRoadOnWithEveryFourthGapShort) {
    MakePools(8, 1);
    AddStarters();
    engine->Tick();
    zd::BoxCollider& player = ColliderOn(kPlayerLayer);
    // Drive along: enter the next piece (by z), then leave the one behind.
    auto pieceAt = [&](float z) -> zd::Node* {
        for (const auto& r : RoadPool().spawned)
            if (std::abs(r->position().z - z) < kTolerance) return r.get();
        return nullptr;
    };
    // Each piece lies 381.3 beyond the one whose entry lays it. The starting pieces are 95.4
    // apart, so the gap from 286.2 to 381.3 is 95.1, and that short gap comes round again at 667.5
    // to 762.6.
    const float laid[] = {0.0f,   95.4f,  190.8f, 286.2f, 381.3f, 476.7f,
                          572.1f, 667.5f, 762.6f, 858.0f, 953.4f};
    zd::Node* behind = nullptr;
    // Stops four short of the end, as each step looks up the piece four places on; seven pieces
    // are entered.
    for (int i = 0; i + 4 < static_cast<int>(std::size(laid)); ++i) {
        zd::Node* piece = pieceAt(laid[i]);
        ASSERT_NE(piece, nullptr) << "no piece at " << laid[i];
        piece->GetComponent<Spawn_platform>()->OnVolumeEnter(player);
        EXPECT_NE(pieceAt(laid[i + 4]), nullptr) << "entering " << laid[i] << " should lay " << laid[i + 4];
        // Leaving comes after entering the next piece, as it does for a moving car. The count
        // therefore rises from 5 to 6 and drops back to 5 at each step after the first.
        if (behind) behind->GetComponent<Spawn_platform>()->OnVolumeExit(player);
        behind = piece;
        EXPECT_LE(RoadPool().spawnedCount(), 6);  // about four ahead, one underfoot, one behind
    }
}

TEST_F(RoadTraffic, LeavingAPieceHandsItBack) {
    MakePools(5, 1);
    AddStarters();
    engine->Tick();
    zd::Node* first = RoadPool().spawned[3].get();  // the piece at the starter
    first->GetComponent<Spawn_platform>()->OnVolumeExit(ColliderOn(kPlayerLayer));
    EXPECT_TRUE(RoadPool().IsDespawned(first));
    // The piece is switched off and kept for reuse, not destroyed.
    EXPECT_FALSE(first->activeSelf());
}

TEST_F(RoadTraffic, ExhaustedRoadPoolLaysNothingAndTheRoadEnds) {
    // The four starting pieces use up the whole pool, and the unchanged total below shows that it
    // does not grow to serve a fifth.
    MakePools(4, 1);
    AddStarters();
    engine->Tick();
    zd::Node* piece = RoadPool().spawned[3].get();
    piece->GetComponent<Spawn_platform>()->OnVolumeEnter(ColliderOn(kPlayerLayer));
    EXPECT_EQ(RoadPool().spawnedCount(), 4);
    EXPECT_EQ(RoadPool().totalCount(), 4);
}

TEST_F(RoadTraffic, OnlyThePlayersLayerCounts) {
    MakePools(6, 4);
    MakeGame();
    AddStarters();
    engine->RunFrames(62);
    ASSERT_EQ(TrafficPool().spawnedCount(), 3);
    zd::BoxCollider& other = ColliderOn(kTrafficLayer);
    zd::BoxCollider& stranger = ColliderOn(0);
    // A traffic collider and one on layer 0 stand in for everything that is not the player;
    // neither may lay road, hand a piece back or score.
    for (zd::Collider* c : {static_cast<zd::Collider*>(&other), static_cast<zd::Collider*>(&stranger)}) {
        zd::Node* piece = RoadPool().spawned[0].get();
        piece->GetComponent<Spawn_platform>()->OnVolumeEnter(*c);
        piece->GetComponent<Spawn_platform>()->OnVolumeExit(*c);
        TrafficPool().spawned[0]->GetComponent<kocsidestroy1>()->OnVolumeExit(*c);
    }
    EXPECT_EQ(RoadPool().spawnedCount(), 4);
    EXPECT_EQ(TrafficPool().spawnedCount(), 3);
    EXPECT_EQ(game->score, 0);
}

// Records the score at the moment its copy is handed out.
class ScoreAtSpawn : public zd::Behaviour {
    ZD_COMPONENT(ScoreAtSpawn)
  public:
    // Stays at -1 if no game existed when the copy was enabled, so it cannot be mistaken for a
    // score.
    int seen = -1;
    void OnEnable() override {
        if (Manager_Game* g = Manager_Game::instance.get()) seen = g->score;
    }
};
ZD_DEFINE_COMPONENT(ScoreAtSpawn)

TEST_F(RoadTraffic, PassingACarScoresBeforeTheNextIsPlacedFurtherOn) {
    MakePools(6, 4);
    // Added to the template before the scene runs, so that the copies placed later carry it.
    traffic->root().AddComponent<ScoreAtSpawn>();
    MakeGame();
    AddStarters();
    engine->RunFrames(62);
    zd::BoxCollider& player = ColliderOn(kPlayerLayer);
    // Twelve passes over a pool of four use the same copies several times, so a car that came back
    // in a bad state would show.
    for (int pass = 1; pass <= 12; ++pass) {
        zd::Node* passed = TrafficPool().spawned.front().get();
        // Read before the pass, because the car is handed back during it and the next one is
        // measured from this spot.
        const float z = passed->position().z;
        passed->GetComponent<kocsidestroy1>()->OnVolumeExit(player);
        EXPECT_EQ(game->score, 10 * pass);
        EXPECT_TRUE(TrafficPool().IsDespawned(passed));
        zd::Node* next = TrafficPool().spawned.back().get();
        EXPECT_NE(next, passed);
        EXPECT_GE(next->position().z, z + 320.0f - kTolerance);
        EXPECT_LE(next->position().z, z + 353.0f + kTolerance);
        // The copy saw the new score as it was enabled, which proves the points are added before
        // the placing.
        EXPECT_EQ(next->GetComponent<ScoreAtSpawn>()->seen, 10 * pass);
        EXPECT_EQ(TrafficPool().spawnedCount(), 3);
    }
}

TEST_F(RoadTraffic, PassedCarGoesBackEvenWhenNoCarIsLeftToPlace) {
    // All three cars are out, leaving no spare. The count drops to 2 because the next car is asked
    // for before the passed one is back.
    MakePools(6, 3);
    MakeGame();
    AddStarters();
    engine->RunFrames(62);
    zd::Node* passed = TrafficPool().spawned.front().get();
    passed->GetComponent<kocsidestroy1>()->OnVolumeExit(ColliderOn(kPlayerLayer));
    EXPECT_EQ(game->score, 10);
    EXPECT_TRUE(TrafficPool().IsDespawned(passed));
    EXPECT_EQ(TrafficPool().spawnedCount(), 2);
}

TEST_F(RoadTraffic, OneTemplateListAlwaysYieldsItsTemplate) {
    MakePools(4, 1);
    auto other = std::make_shared<Stashbay::Pool>(engine->CreateTemplate("OtherPiece"));
    other->size = 4;
    pools->pools.insert(pools->pools.begin(), other);  // searched first, but not in the list
    AddStarters();
    engine->Tick();
    EXPECT_EQ(RoadPool().spawnedCount(), 0);  // RoadPool() is now the "OtherPiece" pool
    // The insert moved the road pool from index 0 to 1, and all four starting pieces came from
    // there.
    EXPECT_EQ(pools->pools[1]->spawnedCount(), 4);
}

// Unlike the road, these objects are not pooled: they become children of the spawner and pile up,
// one per entry, with nothing here taking them away.
TEST_F(RoadTraffic, DecorationSpawnerAddsOneObjectPerEntryJustAhead) {
    zd::Template* tree = engine->CreateTemplate("Tree");
    zd::Node* n = engine->CreateNode("Trees");
    n->SetPosition({5, 0, 100});
    auto* spawner = n->AddComponent<Spawn3>();
    spawner->spawnObjects = {zd::TemplateRef{tree, {}}};
    zd::BoxCollider& player = ColliderOn(kPlayerLayer);
    spawner->OnVolumeEnter(ColliderOn(0));
    EXPECT_EQ(n->childCount(), 0);
    for (int i = 1; i <= 3; ++i) {
        spawner->OnVolumeEnter(player);
        ASSERT_EQ(n->childCount(), i);
        zd::Node* made = n->GetChild(i - 1);
        EXPECT_EQ(spawner->obj.get(), made);
        // The spawner's position field holds the spot of the latest object: x stays at the node's
        // 5, and z falls 0 to 4 beyond its 100.
        EXPECT_EQ(made->position(), spawner->position);
        EXPECT_EQ(made->position().x, 5.0f);
        EXPECT_GE(made->position().z, 100.0f);
        EXPECT_LE(made->position().z, 104.0f);
    }
}

}  // namespace
}  // namespace drive_test
