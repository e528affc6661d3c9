/*
 * Moves copies of one template between a parked list and an in-use list. Initialize fills the
 * parked list through MakeCopy and sets up the root that growth needs later. Pop takes from the
 * front and Push appends to the back, so the copy parked longest is reused first. Spawn and
 * Despawn wrap these two steps with placing, messages and the handling of sound and particles.
 * Without a template engine() is null, and Initialize and Spawn do nothing.
 */
#include "drive/pool/Pool.h"

#include <algorithm>

#include "drive/pool/PoolsManager.h"
#include "drive/pool/Utils.h"
#include "platform/core/Engine.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/ParticleSystem.h"

namespace Stashbay {

namespace {

// A Ref to a destroyed copy reads as null, so a null node would match it; IsSpawned and
// IsDespawned rule out null first.
bool Holds(const std::vector<zd::Ref<zd::Node>>& list, const zd::Node* node) {
    for (const auto& r : list)
        if (r.get() == node) return true;
    return false;
}

void Remove(std::vector<zd::Ref<zd::Node>>& list, const zd::Node* node) {
    auto it = std::find_if(list.begin(), list.end(),
                           [node](const zd::Ref<zd::Node>& r) { return r.get() == node; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

Pool::Pool(zd::Template* original) {
    template_.target = original;
    size = 1;
    if (original) {
        Audio = original->root().GetComponent<zd::AudioSource>() != nullptr;
        Particles = original->root().GetComponent<zd::ParticleSystem>() != nullptr;
    }
}

void Pool::Visit(zd::Fields& f) {
    f.Field("template", template_);
    f.Field("id", id);
    f.Field("mode", mode, kDespawnModeNames);
    f.Field("despawnPos", despawnPos);
    f.Field("m_Root", m_Root);
    f.Field("allowGrowth", allowGrowth);
    f.Field("debugMessages", debugMessages);
    f.Field("useCustomRoot", useCustomRoot);
    f.Field("audioSourceHandling", audioSourceHandling);
    f.Field("particleSystemHandling", particleSystemHandling);
    f.Field("size", size);
    f.Field("playOnSpawn", playOnSpawn);
    f.Field("stopOnDespawn", stopOnDespawn);
    f.Field("Audio", Audio);
    f.Field("Particles", Particles);
}

std::string Pool::poolName() const {
    const zd::Template* t = template_.target.get();
    return t ? t->root().name : std::string("None");
}

// Looks at the template on each call instead of using the Audio and Particles flags. A template
// that carries both counts as an audio source.
PoolType Pool::Type() const {
    const zd::Template* t = template_.target.get();
    if (!t) return PoolType::Node;
    if (t->root().GetComponent<zd::AudioSource>()) return PoolType::AudioSource;
    if (t->root().GetComponent<zd::ParticleSystem>()) return PoolType::ParticleSystem;
    return PoolType::Node;
}

zd::Engine* Pool::engine() const {
    const zd::Template* t = template_.target.get();
    return t ? &t->root().engine() : nullptr;
}

bool Pool::IsSpawned(const zd::Node* node) const {
    return node && Holds(spawned, node);
}
bool Pool::IsDespawned(const zd::Node* node) const {
    return node && Holds(despawned, node);
}

void Pool::Park(zd::Node& copy) {
    if (mode == DespawnMode::Move) {
        copy.SetPosition(despawnPos);
    } else {
        copy.SetActive(false);
    }
}

// Returns null without a template or before there is a root, so Initialize has to come first
// unless m_Root was set by hand.
zd::Node* Pool::MakeCopy() {
    zd::Node* root = m_Root.get();
    zd::Engine* e = engine();
    if (!root || !e) return nullptr;
    zd::Node* copy = e->Instantiate(*template_.target, root->position(), root->rotation());
    despawned.push_back(copy);
    copy->SetParent(root, true);
    Park(*copy);
    return copy;
}

void Pool::Initialize() {
    zd::Engine* e = engine();
    if (!e) return;
    // A root that is already set is kept, so a second call does not make another.
    if (!m_Root) m_Root = Utils::CreateRoot(*e, template_.target->root().name);
    if (size <= 0) return;
    // Room for the whole pool in both lists: filling it, or handing out every copy, then needs no
    // reallocation.
    despawned.reserve(despawned.size() + static_cast<std::size_t>(size));
    spawned.reserve(despawned.capacity());
    const std::string name = poolName();
    for (int i = 0; i < size; ++i) {
        // More than `size` copies stops the filling; exactly `size` gains one more.
        if (size < totalCount()) return;
        if (zd::Node* copy = MakeCopy()) copy->name = name;
    }
}

void Pool::AddewObject() {
    if (!Empty() || !allowGrowth) return;
    zd::Node* copy = MakeCopy();
    if (!copy) return;
    copy->name = template_.target->root().name;
    zd::Engine& e = *engine();
    // The growth line needs both switches on, the manager's and this pool's.
    if (PoolsManager::Instance(e)->debugMessages && debugMessages)
        e.log().Message("New object of " + poolName() + "added");
}

// Hands out the front copy still at its parking position; the caller has to place it. Null means
// that the pool is empty and may not or cannot grow.
zd::Node* Pool::Pop() {
    if (Empty()) {
        if (!allowGrowth) return nullptr;
        AddewObject();
        ++size;
        if (Empty()) return nullptr;  // never initialized: no root to grow under
    }
    zd::Node* copy = despawned.front().get();
    if (!copy) return nullptr;
    despawned.erase(despawned.begin());
    // Listed as in use before it is activated, so code that runs on activation already finds it
    // through IsSpawned.
    spawned.push_back(copy);
    // Move mode never deactivated the copy, so there is nothing to undo.
    if (mode == DespawnMode::Deactivate) copy->SetActive(true);
    copy->SetParent(nullptr, true);
    return copy;
}

void Pool::Push(zd::Node* node) {
    // Only a copy in use gets past this, so handing one back twice cannot list it twice.
    if (!node || IsDespawned(node) || !IsSpawned(node)) return;
    Remove(spawned, node);
    despawned.push_back(node);
    Park(*node);
    if (zd::Node* root = m_Root.get()) node->SetParent(root, true);
}

// PoolsManager's Spawn calls use Pop directly, so the playing of sound and particles below applies
// only to calls made on the pool itself.
zd::Node* Pool::Spawn(const glm::vec3& position, const glm::quat& rotation) {
    zd::Engine* e = engine();
    if (!e) return nullptr;
    PoolsManager* manager = PoolsManager::Instance(*e);
    zd::Node* copy = Pop();
    if (!copy) {
        if (manager->debugMessages) e->log().Message("No such object left");
        return nullptr;
    }
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    // Sent after placing, so a receiver finds the copy at its new position.
    if (manager->spawnDespawnMessages) e->SendMessage(*copy, "OnSpawn", {}, false);
    // The handling values are bits: 1 plays on spawn, 2 stops on despawn, and 3 does both.
    if ((audioSourceHandling & ComponentHandlingType::playOnSpawn) && Audio)
        if (auto* audio = copy->GetComponent<zd::AudioSource>()) audio->Play();
    if ((particleSystemHandling & ComponentHandlingType::playOnSpawn) && Particles)
        if (auto* particles = copy->GetComponent<zd::ParticleSystem>()) particles->Play();
    return copy;
}

void Pool::Despawn(zd::Node* node) {
    // Also covers null. It has to come before Push, after which the copy no longer counts as in
    // use.
    if (!IsSpawned(node)) return;
    Push(node);
    zd::Engine& e = node->engine();
    if (PoolsManager::Instance(e)->spawnDespawnMessages) e.SendMessage(*node, "OnDespawn", {}, false);
    // A parked copy falls silent: its sound and particles stop.
    if ((audioSourceHandling & ComponentHandlingType::stopOnDespawn) && Audio)
        if (auto* audio = node->GetComponent<zd::AudioSource>()) audio->Stop();
    if ((particleSystemHandling & ComponentHandlingType::stopOnDespawn) && Particles)
        if (auto* particles = node->GetComponent<zd::ParticleSystem>()) particles->Stop();
}

// Destroys parked copies only. Those in use stay listed in `spawned`, so call DespawnAll first to
// empty the whole pool.
void Pool::ClearAndDestroy() {
    for (auto& r : despawned)
        if (zd::Node* n = r.get()) n->engine().Destroy(n);
    despawned.clear();
}

// Goes through Push and not Despawn, so no "OnDespawn" is sent and sound and particles are not
// stopped here.
void Pool::DespawnAll() {
    // Push removes the front each time; a destroyed copy cannot be parked and is dropped.
    while (!spawned.empty()) {
        if (zd::Node* n = spawned.front().get()) {
            Push(n);
        } else {
            spawned.erase(spawned.begin());
        }
    }
}

}  // namespace Stashbay
