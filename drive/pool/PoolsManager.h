#pragma once
// The one pool manager of a scene: owns the list of pools, fills them before
// its first frame, and hands copies out and back by template, by name or by
// node. List order is the search order of every look-up.
//
// Its Start must come before the Start of anything that spawns (the road
// starter spawns in its own): put the manager's node first in the scene.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "drive/pool/Pool.h"
#include "drive/pool/Singleton.h"

namespace Stashbay {

class PoolsManager final : public Singleton<PoolsManager> {
    ZD_COMPONENT(PoolsManager)
  public:
    std::vector<std::shared_ptr<Pool>> pools;  // the pools, in search order
    bool debugMessages = false;         // log "No such object left" and (with the pool's switch) growth
    bool spawnDespawnMessages = false;  // deliver "OnSpawn" and "OnDespawn" to copies

    void Visit(zd::Fields& f) override;
    void Start() override;

    // The scene's manager; made on a new top-level node "Pool manager" (with
    // no pools) when the scene has none.
    static PoolsManager* Instance(zd::Engine& engine);

    // The first pool whose poolName is `name`; null when none is.
    Pool* operator[](std::string_view name) const;
    // Each pool's template, in pool order.
    std::vector<const zd::Template*> Templates() const;

    static std::shared_ptr<Pool> CreatePool(zd::Engine& engine, zd::Template* original);
    // Appends the pool unless the list already holds it.
    static void RegisterPool(zd::Engine& engine, std::shared_ptr<Pool> pool);
    // Takes the pool out of the list; its copies stay in the scene.
    static void RemovePool(zd::Engine& engine, std::string_view name);

    // Hand out a copy placed at `position` and `rotation`; null when none.
    static zd::Node* Spawn(zd::Engine& engine, std::string_view name, const glm::vec3& position,
                           const glm::quat& rotation);
    static zd::Node* Spawn(zd::Engine& engine, const zd::Template& original, const glm::vec3& position,
                           const glm::quat& rotation);
    // Hands a copy back to the pool that has it in use; anything else is left alone.
    static void Despawn(zd::Node* node);
    static void DespawnAll(zd::Engine& engine);

  private:
    static zd::Node* Place(PoolsManager& manager, zd::Node* copy, const glm::vec3& position,
                           const glm::quat& rotation);
};

}  // namespace Stashbay
