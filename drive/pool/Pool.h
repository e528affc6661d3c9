#pragma once
// A pool of ready-made copies of one template. Copies are made up front
// (`size` of them) and move between two lists: parked in `despawned` (under
// the pool's root, deactivated or moved out of the way) and in use in
// `spawned` (at the top level of the scene, active). Only Pop and Push move a
// copy between them, so no node is created or destroyed while the game runs,
// except one copy at a time when a pool that allows growth runs dry.
//
// A plain record: the pool manager's list holds pools by shared pointer so
// that a pool made at run time (PoolSpawner) and the manager see one object.

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "drive/pool/PoolEnums.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace zd {
class Engine;
}

namespace Stashbay {

class Pool {
  public:
    // "template" is a keyword in C++: the field is `template_`, written as
    // "template" in scene files.
    zd::TemplateRef template_;                        // the template whose copies this pool keeps
    std::string id;                                   // designer label; nothing reads it
    DespawnMode mode = DespawnMode::Deactivate;       // how copies are parked
    glm::vec3 despawnPos{-100.0f, -100.0f, -100.0f};  // parking position in Move mode
    std::vector<zd::Ref<zd::Node>> despawned;         // parked copies; the first is handed out next
    std::vector<zd::Ref<zd::Node>> spawned;           // copies in use
    zd::Ref<zd::Node> m_Root;        // parent of parked copies; made by Initialize when unset
    bool allowGrowth = false;        // an empty pool makes one more copy on demand
    bool debugMessages = true;       // this pool's switch for the growth log line
    bool useCustomRoot = false;      // designer setting; nothing reads it
    int audioSourceHandling = 0;     // ComponentHandlingType bits for the copy's audio source
    int particleSystemHandling = 0;  // ComponentHandlingType bits for the copy's particle system
    int size = 0;                    // copies made by Initialize; +1 each time the pool grows
    bool playOnSpawn = false;        // designer setting; nothing reads it
    bool stopOnDespawn = false;      // designer setting; nothing reads it
    bool Audio = false;              // the template carries an audio source
    bool Particles = false;          // the template carries a particle system

    Pool() = default;
    // size 1, Audio and Particles from what the template carries.
    explicit Pool(zd::Template* original);

    void Visit(zd::Fields& f);

    // --- derived
    const zd::TemplateRef& Template() const { return template_; }
    std::string poolName() const;
    int spawnedCount() const { return static_cast<int>(spawned.size()); }
    int leftCount() const { return static_cast<int>(despawned.size()); }
    int totalCount() const { return spawnedCount() + leftCount(); }
    bool Empty() const { return despawned.empty(); }
    bool GO() const { return !Audio && !Particles; }
    PoolType Type() const;

    // --- operations
    void Initialize();
    // Grows an empty pool that allows growth by one parked copy.
    void AddewObject();
    // The low-level hand-out and parking steps.
    zd::Node* Pop();
    void Push(zd::Node* node);
    zd::Node* Spawn(const glm::vec3& position, const glm::quat& rotation);
    template <class T>
    T* Spawn(const glm::vec3& position, const glm::quat& rotation) {
        zd::Node* copy = Spawn(position, rotation);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    void Despawn(zd::Node* node);
    void ClearAndDestroy();
    void DespawnAll();

    bool IsSpawned(const zd::Node* node) const;
    bool IsDespawned(const zd::Node* node) const;

  private:
    zd::Engine* engine() const;
    zd::Node* MakeCopy();  // instantiated at the root, appended to `despawned` and parked
    void Park(zd::Node& copy);
};

}  // namespace Stashbay
