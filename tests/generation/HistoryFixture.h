/*
 * Drives a spawn history directly, with no generator running, so a test decides which pieces are
 * recorded, where and how long they are. Placing a piece records it, links it into its location's
 * chain and then lengthens the track; draining walks a chain from its bottom and empties it as it
 * reads. The fake catalogue supplies the index arithmetic that both sides share, and is published
 * through a static pointer while a fixture lives. A separate check compares a history with its
 * freshly initialised state and can be used after a reset as well.
 */
#pragma once
// A spawn history over a catalogue of 3 platform, 2 scenery, 1 obstacle,
// 1 coin and 1 power-up templates (object indexes 0-2, 3-4, 5, 6, 7), and
// pieces placed the way the generator places them.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "generation/InfiniteObjectHistory.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "track_objects/ObjectCatalogue.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/SceneObject.h"

namespace history_test {

using Corvane::InfiniteGenerator::InfiniteObjectHistory;
using Corvane::InfiniteGenerator::ObjectCatalogue;
using Corvane::InfiniteGenerator::ObjectLocation;
using Corvane::InfiniteObjects::InfiniteObject;
using Corvane::InfiniteObjects::ObjectType;
using Corvane::InfiniteObjects::PlatformObject;
using Corvane::InfiniteObjects::SceneObject;

constexpr ObjectLocation kCenter = ObjectLocation::Center;
constexpr ObjectLocation kLeft = ObjectLocation::Left;
constexpr ObjectLocation kRight = ObjectLocation::Right;
constexpr std::array<ObjectLocation, 3> kLocations = {kCenter, kLeft, kRight};
// The kinds that own a block of object indexes in FakeCatalogue; its First gives -1 for others.
constexpr std::array<ObjectType, 5> kKinds = {ObjectType::Platform, ObjectType::Scene, ObjectType::Obstacle,
                                              ObjectType::PowerUp, ObjectType::Coin};

// The catalogue's numbering: platforms, scenery, obstacles, coins, power-ups.
struct FakeCatalogue final : ObjectCatalogue {
    int platforms = 3, scenes = 2, obstacles = 1, coins = 1, powerUps = 1;

    int Total() const { return platforms + scenes + obstacles + coins + powerUps; }
    // A kind's block starts where the blocks before it end, so the default counts give 0, 3, 5, 6
    // and 7, with coins ahead of power-ups.
    int First(ObjectType t) const {
        switch (t) {
            case ObjectType::Platform:
                return 0;
            case ObjectType::Scene:
                return platforms;
            case ObjectType::Obstacle:
                return platforms + scenes;
            case ObjectType::Coin:
                return platforms + scenes + obstacles;
            case ObjectType::PowerUp:
                return platforms + scenes + obstacles + coins;
            default:
                return -1;
        }
    }
    // The local index must be below its kind's count: scenery 1 gives 3 + 1 = 4, but platform 3
    // would give 3, which is the first scenery template.
    int ObjectIndex(int localIndex, ObjectType t) const { return First(t) + localIndex; }
    // Inverse of ObjectIndex: object index 4 as scenery gives 4 - 3 = 1. A kind without a block
    // gives -1.
    int ObjectIndexToLocalIndex(int objectIndex, ObjectType t) const override {
        return First(t) < 0 ? -1 : objectIndex - First(t);
    }
    InfiniteObject* LocalIndexToInfiniteObject(int, ObjectType) const override { return nullptr; }
};

// Members are destroyed in reverse order, the catalogue before the engine, so the destructor
// clears the static pointer first and it never dangles while the engine is torn down.
struct HistoryFixture : ::testing::Test {
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;
    FakeCatalogue catalogue;
    InfiniteObjectHistory* history = nullptr;

    HistoryFixture() {
        engine = zd::test::EngineBuilder().Log(log).Make();
        // Set before the history is created, so a lookup through the static pointer during
        // creation or Init finds this catalogue.
        ObjectCatalogue::live = &catalogue;
        history = engine->CreateNode("History")->AddComponent<InfiniteObjectHistory>();
        // Passes the total as it stands here, 8 by default; counts that a test changes later do
        // not reach the history through this call.
        history->Init(catalogue.Total());
    }
    ~HistoryFixture() override { ObjectCatalogue::live = nullptr; }

    // A platform or scenery piece placed at `location` as the generator
    // places it: recorded, chained onto the previous top (or made the
    // bottom), then its length added.
    InfiniteObject* Place(const std::string& name, ObjectLocation location, bool scene, int localIndex = 0,
                          float length = 10.0f, float angle = 0.0f, int section = 0) {
        zd::Node* node = engine->CreateNode(name);
        // Both branches are cast to the base because the conditional operator needs one common
        // type.
        InfiniteObject* piece = scene ? static_cast<InfiniteObject*>(node->AddComponent<SceneObject>())
                                      : static_cast<InfiniteObject*>(node->AddComponent<PlatformObject>());
        const ObjectType kind = scene ? ObjectType::Scene : ObjectType::Platform;
        // Recorded while the total still leaves out this piece: two pieces 10 long are recorded at
        // totals 0 and 10, and leave 20.
        InfiniteObject* previous = history->ObjectSpawned(catalogue.ObjectIndex(localIndex, kind), 0.0f,
                                                          location, angle, kind, piece);
        if (previous) {
            // The link runs from the older piece to the newer one, the way a removal from the
            // bottom moves on.
            previous->SetInfiniteObjectParent(*piece);
        } else {
            // With no previous piece this one starts the chain; without a bottom, Drain would stop
            // at once and return nothing.
            history->SetBottomInfiniteObject(location, scene, piece);
        }
        history->AddTotalDistance(length, location, scene, section);
        return piece;
    }
    InfiniteObject* Platform(const std::string& name, ObjectLocation location = kCenter, int localIndex = 0,
                             float length = 10.0f) {
        return Place(name, location, false, localIndex, length);
    }
    InfiniteObject* Scenery(const std::string& name, ObjectLocation location = kCenter, int localIndex = 0,
                            float length = 10.0f) {
        return Place(name, location, true, localIndex, length);
    }
    // A collidable of `kind` recorded `offset` along the current platform.
    void Collidable(ObjectType kind, ObjectLocation location, int localIndex = 0, float offset = 0.0f) {
        // Passes no piece and adds no length, so the total distance and the platform chain stay as
        // they were.
        history->ObjectSpawned(catalogue.ObjectIndex(localIndex, kind), offset, location, 0.0f, kind);
    }

    // Names of the pieces in the order a chain's removals take them.
    std::vector<std::string> DrainTurnChain(bool scene) {
        std::vector<std::string> order;
        // The bound ends the loop even if a removal fails to move the bottom on; a test then sees
        // 100 names instead of hanging. Chains must therefore stay within 100 pieces.
        for (int guard = 0; guard < 100; ++guard) {
            InfiniteObject* bottom = history->GetBottomTurnInfiniteObject(scene);
            if (!bottom) break;
            order.push_back(bottom->node().name);
            history->TurnObjectRemoved(scene);
        }
        return order;
    }
    // Consumes the chain: after placing A, B and C it returns them in that order, and a second
    // call returns an empty list.
    std::vector<std::string> Drain(ObjectLocation location, bool scene) {
        std::vector<std::string> order;
        for (int guard = 0; guard < 100; ++guard) {
            InfiniteObject* bottom = history->GetBottomInfiniteObject(location, scene);
            if (!bottom) break;
            // The name is read before the removal, which changes what the bottom is.
            order.push_back(bottom->node().name);
            history->ObjectRemoved(location, scene);
        }
        return order;
    }
};

// Every query of the history reads as just after Init.
inline void ExpectInitialState(InfiniteObjectHistory& h, int objectCount, const char* when) {
    // Checked before the loop, which changes the active location itself.
    EXPECT_EQ(h.GetActiveLocation(), kCenter) << when;
    for (ObjectLocation l : kLocations) {
        SCOPED_TRACE(std::string(when) + ", location " + std::to_string(static_cast<int>(l)));
        // Several queries below take no location and answer for the active one, so each location
        // is made active in turn.
        h.SetActiveLocation(l);
        EXPECT_EQ(h.GetTotalDistance(false), 0.0f);
        EXPECT_EQ(h.GetTotalDistance(true), 0.0f);
        EXPECT_EQ(h.GetFirstPlatformIndex(), -1);
        EXPECT_EQ(h.GetFirstPlatformSection(), -1);
        EXPECT_EQ(h.GetObjectLocationAngle(l), 0.0f);
        for (bool scene : {false, true}) {
            EXPECT_EQ(h.GetTopInfiniteObject(l, scene), nullptr);
            EXPECT_EQ(h.GetBottomInfiniteObject(l, scene), nullptr);
            EXPECT_EQ(h.GetPreviousSection(l, scene), 0);
            EXPECT_FALSE(h.HasSpawnedSectionTransition(l, scene));
        }
        for (ObjectType t : kKinds) {
            EXPECT_EQ(h.GetObjectTypeSpawnIndex(t), -1);
            EXPECT_EQ(h.GetLastLocalIndex(t), -1);
            EXPECT_EQ(h.GetLastLocalIndex(l, t), -1);
            EXPECT_EQ(h.GetLastObjectTypeSpawnDistance(t), -1.0f);
        }
        // The count is exclusive and should be the one given to Init, so that 8 covers indexes 0
        // to 7.
        for (int i = 0; i < objectCount; ++i) {
            EXPECT_EQ(h.GetObjectSpawnIndex(i), -1);
            EXPECT_EQ(h.GetSpawnDistance(i), 0.0f);
        }
    }
    // Puts the history back on the centre track, so a test can go on using it after the check.
    h.SetActiveLocation(kCenter);
    for (bool scene : {false, true}) {
        EXPECT_EQ(h.GetTopTurnInfiniteObject(scene), nullptr) << when;
        EXPECT_EQ(h.GetBottomTurnInfiniteObject(scene), nullptr) << when;
    }
}

}  // namespace history_test
