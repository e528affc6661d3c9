#pragma once
// A catalogue built in code over a live spawn history: templates of every
// kind with their rules and a constant weight, and placements recorded the
// way the generator records them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "TestEngine.h"
#include "generation/InfiniteObjectHistory.h"
#include "generation/InfiniteObjectManager.h"
#include "platform/core/Engine.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "track_objects/AppearanceProbability.h"
#include "track_objects/AppearanceRules.h"
#include "track_objects/CoinObject.h"
#include "track_objects/ObstacleObject.h"
#include "track_objects/PlatformAppearanceRules.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/PowerUpObject.h"
#include "track_objects/SceneAppearanceRules.h"
#include "track_objects/SceneObject.h"

namespace catalogue_test {

using Corvane::InfiniteGenerator::AppearanceProbability;
using Corvane::InfiniteGenerator::AppearanceRules;
using Corvane::InfiniteGenerator::DistanceValue;
using Corvane::InfiniteGenerator::InfiniteObjectHistory;
using Corvane::InfiniteGenerator::InfiniteObjectManager;
using Corvane::InfiniteGenerator::ObjectLocation;
using Corvane::InfiniteGenerator::ObjectSpawnData;
using Corvane::InfiniteGenerator::PlatformAppearanceRules;
using Corvane::InfiniteGenerator::SceneAppearanceRules;
using Corvane::InfiniteObjects::CoinObject;
using Corvane::InfiniteObjects::InfiniteObject;
using Corvane::InfiniteObjects::ObjectType;
using Corvane::InfiniteObjects::ObstacleObject;
using Corvane::InfiniteObjects::PlatformObject;
using Corvane::InfiniteObjects::PowerUpObject;
using Corvane::InfiniteObjects::SceneObject;

// A template as the catalogue sees it: the prototype and the behaviours on its root.
struct Piece {
    zd::Template* tmpl = nullptr;
    InfiniteObject* object = nullptr;
    AppearanceRules* rules = nullptr;
    AppearanceProbability* probability = nullptr;

    zd::TemplateRef Ref() const { return zd::TemplateRef{tmpl, {}}; }
    // The weight drawn from distance `from` on.
    void Weight(float weight, int from = 0) const {
        probability->occurProbabilities.values = {DistanceValue(from, weight, 0, 0.0f, false)};
    }
};

// The catalogue, its history and the kinds' parent nodes.
struct CatalogueWorld {
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;
    InfiniteObjectHistory* history = nullptr;
    InfiniteObjectManager* catalogue = nullptr;
    zd::Node* parents[5] = {};  // by ObjectType

    explicit CatalogueWorld(std::uint32_t seed = 1) {
        engine = zd::test::EngineBuilder().Log(log).Seed(seed).Make();
        history = engine->CreateNode("History")->AddComponent<InfiniteObjectHistory>();
        catalogue = engine->CreateNode("Catalogue")->AddComponent<InfiniteObjectManager>();
        const char* names[] = {"Platforms", "Scenery", "Obstacles", "PowerUps", "Coins"};
        for (int k = 0; k < 5; ++k) parents[k] = engine->CreateNode(names[k]);
        catalogue->platformParent = parents[static_cast<int>(ObjectType::Platform)];
        catalogue->sceneParent = parents[static_cast<int>(ObjectType::Scene)];
        catalogue->obstacleParent = parents[static_cast<int>(ObjectType::Obstacle)];
        catalogue->powerUpParent = parents[static_cast<int>(ObjectType::PowerUp)];
        catalogue->coinParent = parents[static_cast<int>(ObjectType::Coin)];
    }

    // A template of `kind` with its kind's rules and weight 1, added to the
    // catalogue. Platforms and scenery measure `size` (overrideSize).
    Piece Add(ObjectType kind, const std::string& name, glm::vec3 size = {2.0f, 0.0f, 10.0f}) {
        Piece p;
        p.tmpl = engine->CreateTemplate(name);
        zd::Node& root = p.tmpl->root();
        switch (kind) {
            case ObjectType::Platform: {
                auto* platform = root.AddComponent<PlatformObject>();
                platform->overrideSize = size;
                p.object = platform;
                p.rules = root.AddComponent<PlatformAppearanceRules>();
                catalogue->platforms.push_back(p.Ref());
                break;
            }
            case ObjectType::Scene: {
                auto* scene = root.AddComponent<SceneObject>();
                scene->overrideSize = size;
                p.object = scene;
                p.rules = root.AddComponent<SceneAppearanceRules>();
                catalogue->scenes.push_back(p.Ref());
                break;
            }
            default:
                if (kind == ObjectType::Obstacle) {
                    p.object = root.AddComponent<ObstacleObject>();
                } else if (kind == ObjectType::Coin) {
                    p.object = root.AddComponent<CoinObject>();
                } else {
                    p.object = root.AddComponent<PowerUpObject>();
                }
                // Plain rules: no lanes to match.
                p.rules = root.AddComponent<AppearanceRules>();
                (kind == ObjectType::Obstacle ? catalogue->obstacles
                 : kind == ObjectType::Coin   ? catalogue->coins
                                              : catalogue->powerUps)
                    .push_back(p.Ref());
                break;
        }
        p.probability = root.AddComponent<AppearanceProbability>();
        p.Weight(1.0f);
        return p;
    }

    // Init of the catalogue, then of the history, as the generator does.
    void Ready() {
        catalogue->Init();
        history->Init(catalogue->GetTotalObjectCount());
    }

    // Records a placement at Center the way the generator does: the piece,
    // then (for platforms and scenery) its length.
    void Placed(ObjectType kind, int localIndex, float length = 10.0f) {
        history->ObjectSpawned(catalogue->LocalIndexToObjectIndex(localIndex, kind), 0.0f,
                               ObjectLocation::Center, 0.0f, kind);
        if (kind == ObjectType::Platform || kind == ObjectType::Scene)
            history->AddTotalDistance(length, ObjectLocation::Center, kind == ObjectType::Scene, 0);
    }

    // Live copies under the kind's parent node.
    int CopiesUnder(ObjectType kind) const {
        int n = 0;
        for (zd::Node* child : parents[static_cast<int>(kind)]->children())
            if (!child->destroyed()) ++n;
        return n;
    }
};

struct CatalogueFixture : ::testing::Test, CatalogueWorld {};

}  // namespace catalogue_test
