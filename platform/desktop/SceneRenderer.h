#pragma once
// Draws the world as each camera sees it, in camera depth order, over the
// whole screen: the sky, then mesh renderers (primitives and mesh assets,
// instanced: one draw per mesh) lit by the scene's sun (its Light, half-
// Lambert) and sky light (its Atmosphere's ambient, brighter on surfaces
// facing up), fogged into the horizon's colour with distance, then
// see-through meshes far to near, sprites by sorting order, 3D texts and
// particles. Only renderers that are enabled on nodes active in the
// hierarchy and in the camera's culling mask are drawn, and a layer's cull
// distance hides what lies beyond it.
//
// The engine's space is y up, +z forward, x right (left-handed): the view
// looks down +z, so the projection is a left-handed one and front faces
// turn clockwise on screen.

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/GlProgram.h"
#include "platform/desktop/ParticleVisuals.h"
#include "platform/desktop/StreamBuffer.h"
#include "platform/desktop/TextLayout.h"
#include "platform/math/Color.h"

namespace zd {

class Atmosphere;
class Camera;
class Engine;
class FontLibrary;
class Light;
class MeshAsset;
class MeshRenderer;
class Node;
class ParticleSystem;
class QuadBatch;
class SpriteRenderer;
class TextMesh;
class TextureCache;

// The light used where a scene has no Light or no Atmosphere of its own.
struct SceneLight {
    glm::vec3 towardsLight{0.3f, 1.0f, -0.55f};  // direction to the sun, world space
    glm::vec3 color{0.6f, 0.6f, 0.58f};          // sun's contribution at full facing
    glm::vec3 ambient{0.45f, 0.46f, 0.5f};       // light from everywhere
    float fogStart = 0.4f;                       // fog begins at this fraction of the far plane, [0, 1)
};

inline constexpr Color kSkyTop{0.36f, 0.56f, 0.84f, 1.0f};
inline constexpr Color kSkyHorizon{0.74f, 0.84f, 0.94f, 1.0f};

struct SceneStats {
    int cameras = 0;
    int meshesDrawn = 0;   // mesh renderers drawn
    int meshDraws = 0;     // GL draw calls they took
    int meshesCulled = 0;  // out of view or wholly in the fog, not handed to the driver
    int spritesDrawn = 0;
    int textsDrawn = 0;
    int particlesDrawn = 0;
};

class SceneRenderer {
  public:
    SceneRenderer(QuadBatch& batch, TextureCache& textures, FontLibrary& fonts);
    ~SceneRenderer();
    bool Init(std::string& error);

    // Gathers what is drawn this frame and draws every camera; clears to
    // black when there is none. `screen` is the drawable size in pixels.
    void Draw(Engine& engine, glm::ivec2 screen);
    const SceneStats& stats() const { return stats_; }
    ParticleVisuals& particles() { return particles_; }

    SceneLight light;  // used where the scene has no Light or no Atmosphere

    // The projection a camera draws with (exposed for tests of the handedness).
    static glm::mat4 ViewProjection(const Camera& camera, float aspect);
    static glm::mat4 Projection(const Camera& camera, float aspect);

  private:
    // One mesh renderer as its mesh's instanced draw reads it.
    struct MeshInstance {
        glm::mat4 model;
        glm::mat3 normal;
        glm::vec4 color;
        glm::vec3 emission;
        float distance;  // of its bounds' farthest point from the eye (orders the draws; not read by the
                         // shader)
    };
    // A mesh on the GPU (a primitive or a mesh asset) and the instances of
    // it gathered for the next draw.
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        unsigned indexType = 0;     // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
        int opaqueCount = 0;        // indices drawn with depth writes, from the first
        int blendCount = 0;         // see-through indices after them
        std::size_t indexSize = 2;  // bytes per index
        glm::vec3 centre{0.0f};     // sphere around every vertex, own space
        float radius = 0.0f;
        float nearest = 0.0f;  // distance of the nearest instance gathered (its bounds' farthest point)
        std::vector<MeshInstance> instances;
    };
    struct Transparent {
        const MeshRenderer* renderer;
        GpuMesh* mesh;
        bool whole;  // the whole mesh (a see-through tint), else its see-through surfaces only
        float distance;
    };
    struct SpriteItem {
        const SpriteRenderer* renderer;
        float distance;
    };
    void Gather(Engine& engine);
    void DrawCamera(const Camera& camera, glm::ivec2 screen);
    // `turnAndProject`: the camera's projection and turning, without its position.
    void DrawSky(const glm::mat4& turnAndProject, const Color& top, const Color& horizon);
    bool Visible(const Camera& camera, const Node& node, glm::vec3 centre) const;
    // The GPU mesh a renderer draws (its asset's, uploaded on first use, or its primitive's).
    GpuMesh* MeshFor(const MeshRenderer& renderer);
    GpuMesh* Upload(const MeshAsset& asset);
    static MeshInstance InstanceOf(const MeshRenderer& renderer, const glm::mat4& model, float distance);
    void AddInstance(GpuMesh& mesh, const MeshRenderer& renderer, const glm::mat4& model, float distance);
    void FlushInstances();  // one instanced draw per mesh with instances, nearest mesh first
    void DrawInstances(GpuMesh& mesh, int firstIndex, int count);
    void DrawSprite(const SpriteRenderer& renderer);
    void DrawTextMesh(const TextMesh& text);

    QuadBatch& batch_;
    TextureCache& textures_;
    FontLibrary& fonts_;
    GlProgram lit_;
    int uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uEye_ = -1, uFogColor_ = -1,
        uFogRange_ = -1;
    GlProgram sky_;
    int uSkyViewProj_ = -1, uSkyTop_ = -1, uSkyHorizon_ = -1;
    GpuMesh skyMesh_;  // the dome, its indices all opaque
    std::array<GpuMesh, 6> primitives_{};
    std::unordered_map<const MeshAsset*, std::unique_ptr<GpuMesh>> assets_;
    std::vector<GpuMesh*> pending_;  // meshes with instances waiting for FlushInstances
    StreamBuffer instanceBuffer_;
    ParticleVisuals particles_;
    const Light* sun_ = nullptr;              // this frame's, if the scene has one
    const Atmosphere* atmosphere_ = nullptr;  // this frame's, if the scene has one

    std::vector<const MeshRenderer*> meshList_;
    std::vector<const SpriteRenderer*> spriteList_;
    std::vector<const TextMesh*> textList_;
    std::vector<const ParticleSystem*> particleList_;
    std::vector<const Camera*> cameras_;
    std::vector<Transparent> transparent_;
    std::vector<SpriteItem> sprites_;
    std::vector<TextLine> lines_;
    glm::vec3 eye_{0.0f};
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
    SceneStats stats_;
};

}  // namespace zd
