/*
 * Keeps a scene's pools in one list and finds the pool for a request by walking that list from the
 * front. The static calls go through Instance first, so they also work in a scene that has no
 * manager yet. A spawn takes a copy from its pool with Pop, then Place positions it and sends the
 * optional message. A despawn goes the other way, asking the pools in turn which one has the node
 * in use.
 */
#include "drive/pool/PoolsManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace Stashbay {

ZD_DEFINE_COMPONENT_NAMED(PoolsManager, "Stashbay.PoolsManager")

void PoolsManager::Visit(zd::Fields& f) {
    // A list of shared records: elements are made when a file or a clone fills the list.
    std::size_t count = pools.size();
    if (f.BeginList("pools", count)) {
        if (f.Reading()) {
            pools.resize(count);
            // Resizing leaves null entries at the end, which must be filled before the loop below
            // dereferences them. Pools already in the list are kept and read into in place.
            for (auto& p : pools)
                if (!p) p = std::make_shared<Pool>();
        }
        for (auto& p : pools) f.Field(nullptr, *p);
        f.EndList();
    }
    f.Field("debugMessages", debugMessages);
    f.Field("spawnDespawnMessages", spawnDespawnMessages);
}

void PoolsManager::Start() {
    for (std::size_t i = 0; i < pools.size(); ++i) pools[i]->Initialize();
}

// Hides the base's Instance, which logs an error where this one makes a manager.
PoolsManager* PoolsManager::Instance(zd::Engine& engine) {
    PoolsManager* current = instance.get();
    if (current && &current->engine() == &engine) return current;
    instance = engine.FindComponent<PoolsManager>();
    if (!instance) instance = engine.CreateNode("Pool manager")->AddComponent<PoolsManager>();
    return instance.get();
}

Pool* PoolsManager::operator[](std::string_view name) const {
    for (const auto& p : pools)
        if (p->poolName() == name) return p.get();
    return nullptr;
}

std::vector<const zd::Template*> PoolsManager::Templates() const {
    std::vector<const zd::Template*> out;
    out.reserve(pools.size());
    // An unset template gives a null entry, so index i here still matches pools[i].
    for (const auto& p : pools) out.push_back(p->template_.target.get());
    return out;
}

// Does not call Initialize; Start does so just for pools listed when it runs.
std::shared_ptr<Pool> PoolsManager::CreatePool(zd::Engine& engine, zd::Template* original) {
    auto pool = std::make_shared<Pool>(original);
    RegisterPool(engine, pool);
    return pool;
}

void PoolsManager::RegisterPool(zd::Engine& engine, std::shared_ptr<Pool> pool) {
    if (!pool) return;
    auto& list = Instance(engine)->pools;
    // Compares pointers, not names: two pools with the same name can both be listed, and look-up
    // by name then returns the earlier one.
    if (std::find(list.begin(), list.end(), pool) == list.end()) list.push_back(std::move(pool));
}

void PoolsManager::RemovePool(zd::Engine& engine, std::string_view name) {
    PoolsManager* manager = Instance(engine);
    Pool* found = (*manager)[name];
    if (!found) return;
    auto& list = manager->pools;
    // The search cannot miss, since `found` came from this same list. Erasing drops the list's
    // share, so the pool lives on while another shared_ptr holds it.
    list.erase(std::find_if(list.begin(), list.end(), [found](const auto& p) { return p.get() == found; }));
}

zd::Node* PoolsManager::Place(PoolsManager& manager, zd::Node* copy, const glm::vec3& position,
                              const glm::quat& rotation) {
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    // Sent after placement, so an OnSpawn handler reads the new position and rotation.
    if (manager.spawnDespawnMessages) copy->engine().SendMessage(*copy, "OnSpawn", {}, false);
    return copy;
}

zd::Node* PoolsManager::Spawn(zd::Engine& engine, std::string_view name, const glm::vec3& position,
                              const glm::quat& rotation) {
    PoolsManager* manager = Instance(engine);
    Pool* pool = (*manager)[name];
    if (!pool) return nullptr;
    zd::Node* copy = pool->Pop();
    if (!copy) {
        if (manager->debugMessages) engine.log().Message("No such object left");
        return nullptr;
    }
    return Place(*manager, copy, position, rotation);
}

zd::Node* PoolsManager::Spawn(zd::Engine& engine, const zd::Template& original, const glm::vec3& position,
                              const glm::quat& rotation) {
    PoolsManager* manager = Instance(engine);
    for (const auto& p : manager->pools) {
        if (p->template_.target.get() != &original) continue;
        zd::Node* copy = p->Pop();
        // The first pool with this template decides: if its Pop gives nothing, later pools with
        // the same template are not tried.
        return copy ? Place(*manager, copy, position, rotation) : nullptr;
    }
    return nullptr;
}

void PoolsManager::Despawn(zd::Node* node) {
    if (!node || !node->Alive()) return;
    PoolsManager* manager = Instance(node->engine());
    // The first message reaches the copy while it is still in use; the pool's
    // own despawn sends the second after parking it.
    if (manager->spawnDespawnMessages) node->engine().SendMessage(*node, "OnDespawn", {}, false);
    for (const auto& p : manager->pools) {
        if (p->IsSpawned(node)) {
            p->Despawn(node);
            return;
        }
    }
}

void PoolsManager::DespawnAll(zd::Engine& engine) {
    auto& list = Instance(engine)->pools;
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->DespawnAll();
}

}  // namespace Stashbay
