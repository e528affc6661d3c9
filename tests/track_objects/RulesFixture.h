#pragma once
// Appearance rules over a scripted spawn history and catalogue: templates of
// every kind whose object indexes the test chooses, and a history whose
// counters and distances the test sets directly.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "TrackTestEngine.h"
#include "platform/core/Engine.h"
#include "track_objects/AppearanceRules.h"
#include "track_objects/InfiniteObject.h"
#include "track_objects/ObjectCatalogue.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/SceneObject.h"
#include "track_objects/SpawnHistory.h"

namespace rules_test {

using Corvane::InfiniteGenerator::AppearanceRules;
using Corvane::InfiniteGenerator::DistanceValue;
using Corvane::InfiniteGenerator::ObjectCatalogue;
using Corvane::InfiniteGenerator::ObjectRuleMap;
using Corvane::InfiniteGenerator::ObjectSpawnData;
using Corvane::InfiniteGenerator::ScoreObjectCountRule;
using Corvane::InfiniteGenerator::SpawnHistory;
using Corvane::InfiniteObjects::InfiniteObject;
using Corvane::InfiniteObjects::ObjectType;
using Corvane::InfiniteObjects::PlatformObject;
using Corvane::InfiniteObjects::SceneObject;

// A collidable of any kind, standing in for the obstacle, coin and power-up classes.
class RulePiece final : public InfiniteObject {
    ZD_COMPONENT(RulePiece)
  public:
    explicit RulePiece(ObjectType kind = ObjectType::Obstacle) { objectType = kind; }
};

constexpr int kObjects = 8;

inline std::size_t K(ObjectType kind) {
    return static_cast<std::size_t>(kind);
}

struct FakeHistory final : SpawnHistory {
    float platformDistance = 0.0f;
    float sceneDistance = 0.0f;
    std::array<int, 5> typeSpawnIndex{-1, -1, -1, -1, -1};
    std::array<float, 5> typeDistance{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    std::array<int, 5> lastLocal{-1, -1, -1, -1, -1};
    std::vector<int> spawnIndex = std::vector<int>(kObjects, -1);
    std::vector<float> spawnDistance = std::vector<float>(kObjects, 0.0f);
    int firstPlatform = -1;

    // Object `objectIndex` of `kind` placed at its kind's current distance,
    // which then grows by `length`.
    void Place(int objectIndex, ObjectType kind, int localIndex, float length = 0.0f) {
        float& total = kind == ObjectType::Scene ? sceneDistance : platformDistance;
        const auto i = static_cast<std::size_t>(objectIndex);
        spawnIndex[i] = ++typeSpawnIndex[K(kind)];
        spawnDistance[i] = typeDistance[K(kind)] = total;
        lastLocal[K(kind)] = localIndex;
        total += length;
    }

    float GetTotalDistance(bool isSceneObject) const override {
        return isSceneObject ? sceneDistance : platformDistance;
    }
    int GetObjectTypeSpawnIndex(ObjectType t) const override { return typeSpawnIndex[K(t)]; }
    int GetObjectSpawnIndex(int i) const override { return spawnIndex[static_cast<std::size_t>(i)]; }
    float GetSpawnDistance(int i) const override { return spawnDistance[static_cast<std::size_t>(i)]; }
    float GetLastObjectTypeSpawnDistance(ObjectType t) const override { return typeDistance[K(t)]; }
    int GetLastLocalIndex(ObjectType t) const override { return lastLocal[K(t)]; }
    int GetFirstPlatformIndex() const override { return firstPlatform; }
};

// Platform templates by local index; the scenery rules ask it for them.
struct FakeCatalogue final : ObjectCatalogue {
    std::vector<InfiniteObject*> platforms;
    int ObjectIndexToLocalIndex(int objectIndex, ObjectType) const override { return objectIndex; }
    InfiniteObject* LocalIndexToInfiniteObject(int localIndex, ObjectType t) const override {
        if (t != ObjectType::Platform || localIndex < 0 || localIndex >= static_cast<int>(platforms.size()))
            return nullptr;
        return platforms[static_cast<std::size_t>(localIndex)];
    }
};

struct RulesFixture : ::testing::Test {
    track_test::TestEngine e;
    FakeHistory history;
    FakeCatalogue catalogue;
    std::vector<std::pair<const InfiniteObject*, zd::Template*>> made;

    RulesFixture() {
        SpawnHistory::live = &history;
        ObjectCatalogue::live = &catalogue;
    }
    ~RulesFixture() override {
        SpawnHistory::live = nullptr;
        ObjectCatalogue::live = nullptr;
    }

    // A template whose root carries a track object of `kind`.
    template <class T = RulePiece>
    T* Template(const std::string& name, ObjectType kind = ObjectType::Obstacle) {
        zd::Template* t = e->CreateTemplate(name);
        T* object = nullptr;
        if constexpr (std::is_same_v<T, RulePiece>) {
            object = t->root().AddComponent<RulePiece>(kind);
        } else {
            object = t->root().AddComponent<T>();
        }
        object->Init();
        made.emplace_back(object, t);
        return object;
    }
    // The template an object made by Template sits on.
    zd::TemplateRef Ref(const InfiniteObject* object) const {
        for (const auto& [o, t] : made)
            if (o == object) return zd::TemplateRef{t, {}};
        return {};
    }

    // Rules of type R on the owner's template, readied and told the indexes
    // of `indexed` (object index = position in the list).
    template <class R = AppearanceRules>
    R* Rules(InfiniteObject* owner, const std::vector<InfiniteObject*>& indexed,
             void (*setup)(R&) = nullptr) {
        R* rules = owner->node().AddComponent<R>();
        if (setup) setup(*rules);
        return Ready(rules, indexed);
    }
    template <class R>
    R* Ready(R* rules, const std::vector<InfiniteObject*>& indexed) {
        rules->Init();
        for (std::size_t i = 0; i < indexed.size(); ++i)
            rules->AssignIndexToObject(*indexed[i], static_cast<int>(i));
        return rules;
    }
};

}  // namespace rules_test
