/*
 * Keeps a moving picture of each particle system between frames, keyed by the system's id. Sync
 * ages, removes and adds particles until their number matches the system's count, and marks the
 * visual as seen. EndFrame then drops the visuals left unmarked, so it must run after the frame's
 * Sync calls. Draw only reads what Sync left behind.
 */
#include "platform/desktop/ParticleVisuals.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/presentation/render/ParticleSystem.h"

namespace zd {
namespace {

// Index in the high half, generation in the low: a new system that takes over an old index under
// another generation starts with an empty visual.
std::uint64_t Key(const ParticleSystem& s) {
    const ObjectId id = s.Id();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

// A xorshift step, whose state never becomes zero from a non-zero seed. The low 24 bits fit a
// float exactly, so the result runs from 0 to 1 with both ends possible.
float ParticleVisuals::Random01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

void ParticleVisuals::Sync(const ParticleSystem& system, float dt) {
    Visual& v = visuals_[Key(system)];
    v.seen = true;
    if (v.particles.capacity() == 0)
        v.particles.reserve(static_cast<std::size_t>(std::max(1, system.maxParticles)));
    const float step = system.isPaused() ? 0.0f : dt;
    for (Particle& p : v.particles) {
        p.age += step;
        p.position += p.velocity * step;
    }
    // Every particle lives startLifetime: ours die when theirs do, and the
    // system's count then tells how many were born meanwhile.
    const float life = system.startLifetime;
    std::size_t dead = 0;
    while (dead < v.particles.size() && v.particles[dead].age >= life) ++dead;
    v.particles.erase(v.particles.begin(), v.particles.begin() + static_cast<std::ptrdiff_t>(dead));
    // Clamped before the cast, since a negative count would turn into a huge size.
    const std::size_t count = static_cast<std::size_t>(std::max(0, system.particleCount()));
    if (v.particles.size() > count)
        v.particles.erase(v.particles.begin(),
                          v.particles.begin() + static_cast<std::ptrdiff_t>(v.particles.size() - count));
    const Node& node = system.node();
    const glm::vec3 origin = node.position();
    const glm::quat rotation = node.rotation();
    // With 10 particles, 3 dead and a count of 9, two are born here. The square root spreads them
    // evenly over the cone: a draw of 0.25 gives half the full angle.
    while (v.particles.size() < count) {
        // A 25-degree cone around the node's forward axis.
        const float angle = 0.436f * std::sqrt(Random01());
        const float around = 6.2831853f * Random01();
        const glm::vec3 local{std::sin(angle) * std::cos(around), std::sin(angle) * std::sin(around),
                              std::cos(angle)};
        // The velocity is fixed in world space at birth, so turning the node later does not bend
        // particles already flying.
        v.particles.push_back({origin, rotation * local * system.startSpeed, 0.0f});
    }
}

void ParticleVisuals::EndFrame() {
    for (auto it = visuals_.begin(); it != visuals_.end();) {
        if (!it->second.seen) {
            it = visuals_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

std::size_t ParticleVisuals::liveParticles(const ParticleSystem& system) const {
    const auto it = visuals_.find(Key(system));
    return it == visuals_.end() ? 0 : it->second.particles.size();
}

void ParticleVisuals::Draw(const ParticleSystem& system, QuadBatch& batch,
                           const glm::quat& cameraRotation) const {
    const auto it = visuals_.find(Key(system));
    if (it == visuals_.end()) return;
    const float half = system.startSize * 0.5f;
    const glm::vec3 right = cameraRotation * glm::vec3(half, 0, 0);
    const glm::vec3 up = cameraRotation * glm::vec3(0, half, 0);
    // Keeps the division below defined when the lifetime is zero.
    const float life = system.startLifetime > 0.0f ? system.startLifetime : 1.0f;
    batch.SetTexture(0);
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : it->second.particles) {
        const float fade = std::clamp(1.0f - p.age / life, 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        const glm::vec4 color{system.startColor.r, system.startColor.g, system.startColor.b,
                              system.startColor.a * fade};
        const glm::vec3 c[4] = {p.position - right - up, p.position + right - up, p.position + right + up,
                                p.position - right + up};
        batch.Quad(c, uv, color);
    }
}

}  // namespace zd
