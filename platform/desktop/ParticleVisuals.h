#pragma once
// The look of particle systems. The headless system knows how many particles
// live; their motion is ours: each new particle leaves the node along its
// +z in a narrow cone at startSpeed and fades out over startLifetime, when
// it dies (and new ones are born to match the system's count); the oldest go
// first when the count drops early (Clear). Visuals
// use their own random source, so drawing never changes a game's run.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zd {

class ParticleSystem;
class QuadBatch;

class ParticleVisuals {
  public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age = 0.0f;
    };

    // Brings the visual of `system` up to date after a frame of `dt` game seconds.
    void Sync(const ParticleSystem& system, float dt);
    // Drops the visuals of systems not synced since the last call.
    void EndFrame();
    // Camera-facing squares for every particle of `system`.
    void Draw(const ParticleSystem& system, QuadBatch& batch, const glm::quat& cameraRotation) const;
    std::size_t liveParticles(const ParticleSystem& system) const;

  private:
    struct Visual {
        std::vector<Particle> particles;  // oldest first
        bool seen = false;
    };
    float Random01();

    std::unordered_map<std::uint64_t, Visual> visuals_;
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace zd
