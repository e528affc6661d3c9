#pragma once
// The generator over a catalogue built in code (CatalogueFixture.h): the
// templates are added first, then Lay() lets the generator prepare itself
// and lay the start of the track, as it does before its first frame. With
// no player known, the player stands at the origin facing the move
// direction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "game/DataManager.h"
#include "generation/InfiniteObjectGenerator.h"
#include "generation/SectionSelection.h"
#include "track_objects/CoinObject.h"
#include "track_objects/CollidableObject.h"
#include "track_objects/ObstacleObject.h"
#include "track_objects/PowerUpObject.h"

namespace generator_test {

using catalogue_test::Piece;
using Corvane::InfiniteGenerator::InfiniteObjectGenerator;
using Corvane::InfiniteGenerator::ObjectLocation;
using Corvane::InfiniteObjects::InfiniteObject;
using Corvane::InfiniteObjects::ObjectType;
using Corvane::InfiniteObjects::PlatformObject;
using Corvane::InfiniteObjects::SceneObject;
using DV = Corvane::InfiniteGenerator::DistanceValue;

struct GeneratorWorld : catalogue_test::CatalogueWorld {
    InfiniteObjectGenerator* generator = nullptr;
    Corvane::Game::DataManager* dm = nullptr;

    explicit GeneratorWorld(std::uint32_t seed = 1) : CatalogueWorld(seed) {
        dm = engine->CreateNode("Data")->AddComponent<Corvane::Game::DataManager>();
    }

    // A platform template `length` long (2 across, `rise` up), weighted by `weights`
    // (every distance when empty).
    Piece Platform(const std::string& name, float length = 10.0f, std::vector<DV> weights = {},
                   float rise = 0.0f) {
        Piece p = Add(ObjectType::Platform, name, glm::vec3(2.0f, rise, length));
        if (!weights.empty()) p.probability->occurProbabilities.values = std::move(weights);
        return p;
    }
    PlatformObject& PlatformOf(const Piece& p) const { return *static_cast<PlatformObject*>(p.object); }

    // A collidable template of `kind` standing in the lanes of `lanes` (bit 0 left, 1 centre, 2 right).
    Piece Collidable(ObjectType kind, const std::string& name, int lanes = 2) {
        Piece p;
        p.tmpl = engine->CreateTemplate(name);
        zd::Node& root = p.tmpl->root();
        Corvane::InfiniteObjects::CollidableObject* c = nullptr;
        switch (kind) {
            case ObjectType::Obstacle:
                c = root.AddComponent<Corvane::InfiniteObjects::ObstacleObject>();
                catalogue->obstacles.push_back(p.Ref());
                break;
            case ObjectType::Coin:
                c = root.AddComponent<Corvane::InfiniteObjects::CoinObject>();
                catalogue->coins.push_back(p.Ref());
                break;
            default:
                c = root.AddComponent<Corvane::InfiniteObjects::PowerUpObject>();
                catalogue->powerUps.push_back(p.Ref());
                break;
        }
        c->canSpawnInLeftSlot = (lanes & 1) != 0;
        c->canSpawnInCenterSlot = (lanes & 2) != 0;
        c->canSpawnInRightSlot = (lanes & 4) != 0;
        p.object = c;
        p.rules = root.AddComponent<Corvane::InfiniteGenerator::AppearanceRules>();
        p.probability = root.AddComponent<Corvane::InfiniteGenerator::AppearanceProbability>();
        p.Weight(1.0f);
        return p;
    }

    // The generator prepares itself and lays the start of the track.
    InfiniteObjectGenerator& Lay() {
        generator = engine->CreateNode("Generator")->AddComponent<InfiniteObjectGenerator>();
        engine->Tick();
        return *generator;
    }

    // The pieces of a chain, oldest first.
    std::vector<InfiniteObject*> Chain(ObjectLocation location, bool scenery) const {
        return Walk(history->GetBottomInfiniteObject(location, scenery));
    }
    std::vector<InfiniteObject*> LeftoverChain(bool scenery) const {
        return Walk(history->GetBottomTurnInfiniteObject(scenery));
    }
    // Left play, or handed out again from its pool onto a chain of the track.
    bool GoneOrReused(const InfiniteObject& piece) const {
        if (!piece.IsActive()) return true;
        for (const bool scenery : {false, true})
            for (const ObjectLocation l :
                 {ObjectLocation::Center, ObjectLocation::Left, ObjectLocation::Right})
                for (const InfiniteObject* p : Chain(l, scenery))
                    if (p == &piece) return true;
        return false;
    }
    static std::vector<InfiniteObject*> Walk(InfiniteObject* bottom) {
        constexpr std::size_t kLongest = 1000;  // a piece placed twice closes a loop
        std::vector<InfiniteObject*> chain;
        for (InfiniteObject* p = bottom; p && chain.size() < kLongest; p = p->GetInfiniteObjectParent())
            chain.push_back(p);
        EXPECT_LT(chain.size(), kLongest) << "the chain runs in a loop";
        return chain;
    }

    // Where a piece starts and ends: its centre, less its template's start
    // offset, half its length back and on along its facing.
    glm::vec3 Start(const InfiniteObject& piece, float length) const {
        return Centre(piece) - piece.node().forward() * (length * 0.5f);
    }
    glm::vec3 End(const InfiniteObject& piece, float length) const {
        return Centre(piece) + piece.node().forward() * (length * 0.5f);
    }
    glm::vec3 Centre(const InfiniteObject& piece) const {
        const glm::vec3 offset = piece.GetStartPosition();
        const zd::Node& n = piece.node();
        return n.position() -
               (n.right() * offset.x + glm::vec3(0.0f, offset.y, 0.0f) + n.forward() * offset.z);
    }
};

struct GeneratorFixture : ::testing::Test, GeneratorWorld {};

}  // namespace generator_test
