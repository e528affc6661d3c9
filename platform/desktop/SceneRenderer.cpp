/*
 * Draws the scene for each camera in turn: meshes lit per vertex, a sky dome, then sprites, 3D
 * text and particles through the shared QuadBatch. Init must succeed first, since it builds the
 * shaders and buffers that drawing reads. Draw walks the live nodes once, sorting their components
 * into lists, and then runs the cameras over those lists. Within a camera, opaque meshes are
 * grouped by GPU mesh and drawn as instances, the sky fills the pixels they left, and blended
 * things follow without writing depth. Mesh assets are uploaded when first drawn and looked up by
 * address after that.
 */
#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include "platform/desktop/Gl.h"

#include "platform/core/Engine.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/PrimitiveMesh.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/desktop/SkyDome.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/ViewFrustum.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/render/Atmosphere.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/Light.h"
#include "platform/presentation/render/MeshAsset.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "platform/presentation/render/SpriteRenderer.h"
#include "platform/presentation/render/TextMesh.h"

namespace zd {
namespace {

// Light is worked out per vertex (the models are low-poly with a normal per
// face, so per pixel would add nothing but cost): half-Lambert sun, so the
// shadowed side is not flat black, and sky light that is brighter on faces
// turned up than on faces turned down. Fog eases in with the distance from
// the eye, per pixel, so that long road triangles fade evenly.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;     // locations 2..5, one per instance
layout(location = 6) in mat3 iNormal;    // locations 6..8
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmission;
layout(location = 11) in vec4 aColor;    // mesh assets' colours; white for primitives
layout(location = 12) in vec3 aEmission; // mesh assets' own light; black for primitives
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
out vec4 vColor;
out vec3 vFromEye;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    float wrap = dot(n, uLightDir) * 0.5 + 0.5;
    float sky = 0.75 + 0.25 * n.y;
    vec4 base = iColor * aColor;
    vColor = vec4(base.rgb * (uAmbient * sky + uLightColor * (wrap * wrap)) + iEmission + aEmission, base.a);
    vFromEye = world.xyz - uEye;
    gl_Position = uViewProj * world;
}
)";

// Fog is a smoothstep over the range. With fog from 50 to 150 the uniform is (50, 0.01): at
// distance 75 f is 0.25 and the mix is 0.16, at 100 it is 0.5. A second component of 0 makes f
// zero at every distance. Alpha is left alone, so a see-through mesh stays see-through in fog.
const char* kLitFragment = R"(
in vec4 vColor;
in vec3 vFromEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // where fog starts, and one over its depth (0: no fog)
out vec4 outColor;
void main() {
    float f = clamp((length(vFromEye) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    outColor = vec4(mix(vColor.rgb, uFogColor, f * f * (3.0 - 2.0 * f)), vColor.a);
}
)";

// The sky behind everything: a dome over the horizon around the eye, at the
// far plane, drawn after the opaque meshes so that only the pixels they left
// are coloured, by how far above the horizon each pixel looks. Below the
// horizon the clear's colour is the horizon's.
const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProj;  // turning and projection only, the eye at the origin
out vec3 vRay;
void main() {
    vRay = aDirection;  // varies linearly over each face, so the pixel's own view direction
    gl_Position = (uViewProj * vec4(aDirection, 1.0)).xyww;
}
)";

// The ray must be normalised here, because interpolating across a flat face shortens it. Looking
// level gives below = 1, the pure horizon colour; 30 degrees up gives y = 0.5, so 0.5 cubed leaves
// 12.5% horizon; straight up is all uTop.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 outColor;
void main() {
    float below = 1.0 - clamp(normalize(vRay).y, 0.0, 1.0);
    outColor = vec4(mix(uTop, uHorizon, below * below * below), 1.0);
}
)";

// 1 MiB, the size handed to instanceBuffer_ in Init.
constexpr std::size_t kInstanceStreamBytes = 1u << 20;

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position (5,
// 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 NodeMatrix(const Node& node) {
    return glm::translate(glm::mat4(1.0f), node.position()) * glm::mat4_cast(node.rotation()) *
           glm::scale(glm::mat4(1.0f), node.lossyScale());
}

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// A sphere around the box around the vertices' positions.
template <typename Vertex>
void BoundingSphere(const std::vector<Vertex>& vertices, glm::vec3& centre, float& radius) {
    // With no vertices, centre and radius keep the values the caller had in them.
    if (vertices.empty()) return;
    glm::vec3 lo = vertices.front().position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The radius reaches the box's corner, so the sphere may be larger than needed but covers each
    // vertex, which culling relies on. A box from (-1, -1, -1) to (1, 1, 1) gives radius 1.73.
    centre = (lo + hi) * 0.5f;
    radius = glm::length(hi - centre);
}

}  // namespace

// The body only reserves room, so that frames within these sizes do not have to grow the lists;
// the GL objects are made in Init.
SceneRenderer::SceneRenderer(QuadBatch& batch, TextureCache& textures, FontLibrary& fonts)
    : batch_(batch), textures_(textures), fonts_(fonts) {
    meshList_.reserve(1024);
    spriteList_.reserve(256);
    textList_.reserve(64);
    particleList_.reserve(64);
    cameras_.reserve(8);
    transparent_.reserve(256);
    sprites_.reserve(256);
    lines_.reserve(16);
    pending_.reserve(64);
    for (GpuMesh& m : primitives_) m.instances.reserve(256);
}

namespace {

// Zero handles are skipped, so a mesh whose buffers were not created makes no GL call. The handles
// are zeroed afterwards, so a second call does nothing.
void DeleteMesh(unsigned& vao, unsigned& vbo, unsigned& ebo) {
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = vbo = ebo = 0;
}

// The per-instance attributes (model and normal matrices, colour, emission)
// read from the instance buffer at `offset`; the buffer must be bound.
void PointInstanceAttributes(std::size_t offset, std::size_t stride, std::size_t modelAt,
                             std::size_t normalAt, std::size_t colorAt, std::size_t emissionAt) {
    // An attribute holds at most four floats, so a matrix takes one location per column. For a =
    // 5, the second normal column, the location is 7 and the data starts 12 bytes after normalAt.
    for (GLuint a = 0; a < 7; ++a) {  // four model columns, then three normal-matrix columns
        const GLuint location = a < 4 ? 2 + a : 6 + (a - 4);
        const std::size_t at =
            a < 4 ? modelAt + a * sizeof(glm::vec4) : normalAt + (a - 4) * sizeof(glm::vec3);
        glEnableVertexAttribArray(location);
        // The pointer includes the offset of this write into the instance buffer, so it has to be
        // set again for each draw.
        glVertexAttribPointer(location, a < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset + at));
        // A divisor of 1 steps the attribute once per instance; with the default of 0 each vertex
        // would read a different instance's data.
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset + colorAt));
    glVertexAttribDivisor(9, 1);
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset + emissionAt));
    glVertexAttribDivisor(10, 1);
}

}  // namespace

// The GL context that made these objects must still be current here.
SceneRenderer::~SceneRenderer() {
    for (GpuMesh& m : primitives_) DeleteMesh(m.vao, m.vbo, m.ebo);
    for (auto& [asset, m] : assets_) DeleteMesh(m->vao, m->vbo, m->ebo);
    DeleteMesh(skyMesh_.vao, skyMesh_.vbo, skyMesh_.ebo);
}

// Stops at the first shader that fails to build and returns false with the reason in `error`; no
// mesh buffers exist at that point, and their zero handles are what DeleteMesh skips. Needs a
// current GL context.
bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Build(kLitVertex, kLitFragment, error)) return false;
    uViewProj_ = lit_.Uniform("uViewProj");
    uLightDir_ = lit_.Uniform("uLightDir");
    uLightColor_ = lit_.Uniform("uLightColor");
    uAmbient_ = lit_.Uniform("uAmbient");
    uEye_ = lit_.Uniform("uEye");
    uFogColor_ = lit_.Uniform("uFogColor");
    uFogRange_ = lit_.Uniform("uFogRange");
    if (!sky_.Build(kSkyVertex, kSkyFragment, error)) return false;
    uSkyViewProj_ = sky_.Uniform("uViewProj");
    uSkyTop_ = sky_.Uniform("uTop");
    uSkyHorizon_ = sky_.Uniform("uHorizon");
    const SkyDome dome = BuildSkyDome(24, 6);
    glGenVertexArrays(1, &skyMesh_.vao);
    glGenBuffers(1, &skyMesh_.vbo);
    glGenBuffers(1, &skyMesh_.ebo);
    glBindVertexArray(skyMesh_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, skyMesh_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.directions.size() * sizeof(glm::vec3)),
                 dome.directions.data(), GL_STATIC_DRAW);
    // The vertex array records the element buffer binding, so this has to happen while the vertex
    // array is bound, and the vertex array is unbound before another mesh's index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyMesh_.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(dome.indices.size() * sizeof(std::uint16_t)), dome.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);
    // The dome has no surfaces to tell apart; opaqueCount simply holds its index count for
    // DrawSky.
    skyMesh_.opaqueCount = static_cast<int>(dome.indices.size());
    instanceBuffer_.Init(kInstanceStreamBytes);
    // The slot in primitives_ is the PrimitiveType's numeric value, and MeshFor indexes by the
    // same value, so the two must keep agreeing.
    for (std::size_t i = 0; i < primitives_.size(); ++i) {
        const MeshData data = BuildPrimitive(static_cast<PrimitiveType>(i));
        GpuMesh& m = primitives_[i];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        // Colour and emission stay off: the shader reads their constant values.
        glBindVertexArray(0);
        m.indexType = GL_UNSIGNED_SHORT;
        m.indexSize = sizeof(std::uint16_t);
        m.opaqueCount = static_cast<int>(data.indices.size());
        BoundingSphere(data.vertices, m.centre, m.radius);
    }
    return true;
}

namespace {

// A mesh asset's vertex as the GPU reads it: the material's base colour and
// emission are folded into each vertex, so one draw covers every material.
struct AssetVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    glm::vec3 emission;
};

}  // namespace

// Builds one vertex and one index buffer for the whole asset, registers the result in assets_ and
// returns it. Indices are written surface by surface, so the opaque ones come first and the
// blended ones form one run after them, which is what lets DrawCamera draw either part as a single
// range.
SceneRenderer::GpuMesh* SceneRenderer::Upload(const MeshAsset& asset) {
    auto mesh = std::make_unique<GpuMesh>();
    std::vector<AssetVertex> vertices(asset.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const MeshAssetVertex& v = asset.vertices[i];
        vertices[i] = {v.position, v.normal, ToVec4(v.color), glm::vec3(0.0f)};
    }
    // Vertices shared by surfaces of different materials are copied per surface.
    std::vector<std::uint32_t> indices;
    indices.reserve(asset.indices.size());
    constexpr std::uint32_t kUnset = 0xffffffffu;
    // `taken` lasts for the whole asset and tells whether an earlier surface already claimed a
    // vertex; `remap` is reset for each surface and gives the index that surface uses for it.
    std::vector<bool> taken(asset.vertices.size(), false);
    std::vector<std::uint32_t> remap(asset.vertices.size());
    const std::size_t firstBlend = asset.firstBlendSurface();
    for (std::size_t s = 0; s < asset.surfaces.size(); ++s) {
        const MeshSurface& surface = asset.surfaces[s];
        const MeshMaterial& material = asset.materials[surface.material];
        std::fill(remap.begin(), remap.end(), kUnset);
        for (std::uint32_t k = 0; k < surface.indexCount; ++k) {
            const std::uint32_t original = asset.indices[surface.firstIndex + k];
            if (remap[original] == kUnset) {
                std::uint32_t index = original;
                // The first surface to use a vertex keeps it in place and later ones get a copy at
                // the end. In a 10-vertex asset where surfaces 0 and 1 both use vertex 5, surface
                // 0 keeps index 5 and surface 1 gets index 10.
                if (taken[original]) {
                    vertices.push_back(vertices[original]);
                    index = static_cast<std::uint32_t>(vertices.size() - 1);
                }
                taken[original] = true;
                remap[original] = index;
                // Starts from the asset's own colour, not from the copied vertex, whose colour
                // already has the earlier surface's material multiplied in.
                vertices[index].color = ToVec4(asset.vertices[original].color) * ToVec4(material.baseColor);
                vertices[index].emission = material.emission;
            }
            indices.push_back(remap[original]);
        }
        // Surfaces before firstBlend count as opaque and the rest as blended. The two counts add
        // up to the number of indices written and double as the offsets of the draw ranges.
        if (s < firstBlend)
            mesh->opaqueCount += static_cast<int>(surface.indexCount);
        else
            mesh->blendCount += static_cast<int>(surface.indexCount);
    }
    BoundingSphere(vertices, mesh->centre, mesh->radius);
    glGenVertexArrays(1, &mesh->vao);
    glGenBuffers(1, &mesh->vbo);
    glGenBuffers(1, &mesh->ebo);
    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(AssetVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->ebo);
    // With at most 65535 vertices the highest index is 65534, so 16 bits are enough and 0xffff,
    // which WebGL 2 treats as primitive restart, does not occur. Larger meshes take 32-bit
    // indices.
    if (vertices.size() <= 0xffff) {
        std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * sizeof(std::uint16_t)),
                     shorts.data(), GL_STATIC_DRAW);
        mesh->indexType = GL_UNSIGNED_SHORT;
        mesh->indexSize = sizeof(std::uint16_t);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        mesh->indexType = GL_UNSIGNED_INT;
        mesh->indexSize = sizeof(std::uint32_t);
    }
    // The locations must match the layout qualifiers in kLitVertex. Colour and emission come from
    // arrays here, while primitives leave 11 and 12 disabled and read the constants DrawCamera
    // sets.
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } attributes[] = {{0, 3, offsetof(AssetVertex, position)},
                      {1, 3, offsetof(AssetVertex, normal)},
                      {11, 4, offsetof(AssetVertex, color)},
                      {12, 3, offsetof(AssetVertex, emission)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(AssetVertex),
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
    mesh->instances.reserve(64);
    // The pointer is taken before the move. The map owns the mesh through a unique_ptr, so this
    // address stays good while further assets are added, and pending_ and transparent_ can hold it
    // during a frame.
    GpuMesh* made = mesh.get();
    assets_.emplace(&asset, std::move(mesh));
    return made;
}

// Finds the GPU mesh for a renderer, uploading its asset on first use. Null means there is nothing
// to draw: an asset without indices, one that is named but not loaded, or a primitive value
// outside the table. Callers must check for it.
SceneRenderer::GpuMesh* SceneRenderer::MeshFor(const MeshRenderer& renderer) {
    if (const MeshAsset* asset = renderer.meshData()) {
        const auto it = assets_.find(asset);
        if (it != assets_.end()) return it->second.get();
        return asset->indices.empty() ? nullptr : Upload(*asset);
    }
    if (renderer.meshAsset) return nullptr;  // named but not loaded: nothing to draw
    const auto index = static_cast<std::size_t>(renderer.mesh);
    return index < primitives_.size() ? &primitives_[index] : nullptr;
}

// The limits keep the matrix finite whatever the camera says: near is at least 0.0001, far is
// always a little beyond near, and the angle stays inside 0 to 180 degrees. The result is
// left-handed with GL's -1 to 1 depth, which goes with the clockwise front faces set in
// DrawCamera.
glm::mat4 SceneRenderer::Projection(const Camera& camera, float aspect) {
    const float nearPlane = std::max(1e-4f, camera.nearClipPlane);
    const float farPlane = std::max(nearPlane * 1.001f, camera.farClipPlane);
    const float fov = std::clamp(camera.fieldOfView, 0.01f, 179.0f) * Deg2Rad;
    return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

// The view is the inverse of the camera's position and rotation only. Its scale is left out, so a
// scaled parent does not resize the world seen through it.
glm::mat4 SceneRenderer::ViewProjection(const Camera& camera, float aspect) {
    const Node& n = camera.node();
    const glm::mat4 view =
        glm::inverse(glm::translate(glm::mat4(1.0f), n.position()) * glm::mat4_cast(n.rotation()));
    return Projection(camera, aspect) * view;
}

// Collects what this frame may draw, once for all cameras. The lists hold borrowed pointers and
// are refilled on each Draw. The first enabled Light met becomes the sun and the first Atmosphere
// sets the sky and fog; further ones are ignored.
void SceneRenderer::Gather(Engine& engine) {
    meshList_.clear();
    spriteList_.clear();
    textList_.clear();
    particleList_.clear();
    sun_ = nullptr;
    atmosphere_ = nullptr;
    const float dt = engine.time().deltaTime;
    engine.ForEachLiveNode([&](Node& n) {
        if (!n.activeInHierarchy()) return;
        for (const auto& c : n.components()) {
            Component* comp = c.get();
            if (comp->destroyed() || !comp->enabled()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(comp)) {
                meshList_.push_back(m);
            } else if (auto* s = dynamic_cast<SpriteRenderer*>(comp)) {
                if (s->sprite) spriteList_.push_back(s);
            } else if (auto* t = dynamic_cast<TextMesh*>(comp)) {
                if (!t->text.empty()) textList_.push_back(t);
            } else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) {
                // Called here rather than in DrawCamera, so the frame's time step is handed over
                // once however many cameras draw the system.
                particles_.Sync(*p, dt);
                particleList_.push_back(p);
            } else if (auto* l = dynamic_cast<Light*>(comp)) {
                if (!sun_) sun_ = l;
            } else if (auto* a = dynamic_cast<Atmosphere*>(comp)) {
                if (!atmosphere_) atmosphere_ = a;
            }
        }
    });
    particles_.EndFrame();
}

// Tests the layer mask and the layer's cull distance; the view frustum is a separate test that
// only meshes get. It reads eye_ and forward_, so DrawCamera must have set them for this camera.
bool SceneRenderer::Visible(const Camera& camera, const Node& node, glm::vec3 centre) const {
    const int layer = node.layer;
    // The range check has to come before the shift and the array lookup, which are undefined for a
    // layer outside the table.
    if (layer < 0 || layer >= Camera::kLayerCount || !(camera.cullingMask & (1 << layer))) return false;
    const float limit = camera.layerCullDistances[static_cast<std::size_t>(layer)];
    if (limit <= 0.0f) return true;  // the far plane clips
    const glm::vec3 d = centre - eye_;
    // Spherical culling measures in a straight line, the other kind only along the view direction.
    // Something 30 to the side and 40 ahead counts as 50 or as 40, so a limit of 45 drops it in
    // the first case and keeps it in the second.
    const float distance = camera.layerCullSpherical ? glm::length(d) : glm::dot(d, forward_);
    return distance <= std::min(limit, camera.farClipPlane);
}

// Draws a whole frame. Cameras go from low to high depth, so a higher one draws over the earlier
// ones; the stable sort keeps cameras of equal depth in the order allCameras gave them.
void SceneRenderer::Draw(Engine& engine, glm::ivec2 screen) {
    stats_ = {};
    Gather(engine);
    cameras_.clear();
    for (const Camera* c : Camera::allCameras(engine)) cameras_.push_back(c);
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, screen.x, screen.y);
    // glClear obeys both the scissor rectangle and the depth mask, so state left behind by earlier
    // drawing would otherwise limit the clears below.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Without a camera nothing else would clear the screen, so it is made black here.
    if (cameras_.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (const Camera* c : cameras_) DrawCamera(*c, screen);
    stats_.cameras = static_cast<int>(cameras_.size());
}

void SceneRenderer::DrawSky(const glm::mat4& turnAndProject, const Color& top, const Color& horizon) {
    // At the far plane, behind every mesh: the depth test keeps it to the
    // pixels nothing opaque covers.
    glEnable(GL_DEPTH_TEST);
    // The shader puts the dome at a depth of exactly 1, the value a default depth clear leaves, so
    // GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    sky_.Use();
    GlProgram::Set(uSkyViewProj_, turnAndProject);
    GlProgram::Set(uSkyTop_, glm::vec3(top.r, top.g, top.b));
    GlProgram::Set(uSkyHorizon_, glm::vec3(horizon.r, horizon.g, horizon.b));
    glBindVertexArray(skyMesh_.vao);
    glDrawElements(GL_TRIANGLES, skyMesh_.opaqueCount, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Draws one camera's view, and the order of the steps matters: clear, opaque meshes, sky,
// see-through meshes, then the flat things. Each later step depends on the depth the opaque meshes
// wrote, and on the blend and depth-mask state left by the step before it.
void SceneRenderer::DrawCamera(const Camera& camera, glm::ivec2 screen) {
    // A window of zero height gets an aspect of 1 instead of a division by zero.
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
    const glm::mat4 viewProj = ViewProjection(camera, aspect);
    const ViewFrustum frustum(viewProj);
    eye_ = camera.node().position();
    forward_ = camera.node().forward();

    const Color skyTop = atmosphere_ ? atmosphere_->skyColor : kSkyTop;
    const Color skyHorizon = atmosphere_ ? atmosphere_->horizonColor : kSkyHorizon;
    Color fog = camera.backgroundColor;
    const bool sky = camera.clearFlags == CameraClearFlags::Skybox;
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // Fog takes the horizon's colour, so that distant meshes fade into the sky behind them
            // instead of standing out against it.
            fog = skyHorizon;
            glClearColor(fog.r, fog.g, fog.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(fog.r, fog.g, fog.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            // The colours stay, so this camera draws over what earlier cameras left, without being
            // hidden by their depth.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    // light.fogStart is a fraction of the far distance: 0.5 with a far plane at 200 puts fog from
    // 100 to 200. An Atmosphere gives plain distances instead.
    float fogStart = camera.farClipPlane * light.fogStart;
    float fogEnd = camera.farClipPlane;
    if (atmosphere_) {
        fogStart = atmosphere_->fogStart;
        fogEnd = atmosphere_->fogEnd;
    }
    const bool fogged = fogEnd > fogStart;
    glm::vec3 towardsSun = glm::normalize(light.towardsLight);
    glm::vec3 sunColor = light.color;
    if (sun_) {
        const glm::vec3 d = sun_->direction();
        // A light's direction points away from it while the shader wants the way towards it, hence
        // the minus. A direction of no length keeps the default, as normalising it would give NaN.
        if (glm::length(d) > 1e-6f) towardsSun = -glm::normalize(d);
        sunColor = glm::vec3(sun_->color.r, sun_->color.g, sun_->color.b) * std::max(0.0f, sun_->intensity);
    }
    const glm::vec3 ambient =
        atmosphere_
            ? glm::vec3(atmosphere_->ambientColor.r, atmosphere_->ambientColor.g, atmosphere_->ambientColor.b)
            : light.ambient;

    // Opaque meshes, near to far so that the depth test spares the pixels
    // of what lies behind (the driver shades a pixel only once it passes).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    lit_.Use();
    GlProgram::Set(uViewProj_, viewProj);
    GlProgram::Set(uLightDir_, towardsSun);
    GlProgram::Set(uLightColor_, sunColor);
    GlProgram::Set(uAmbient_, ambient);
    GlProgram::Set(uEye_, eye_);
    GlProgram::Set(uFogColor_, glm::vec3(fog.r, fog.g, fog.b));
    // A start at or past the end sends 0 as the factor, which turns fog off and avoids dividing by
    // zero.
    glUniform2f(uFogRange_, fogStart, fogged ? 1.0f / (fogEnd - fogStart) : 0.0f);
    // Primitives have no colours or light of their own per vertex.
    glVertexAttrib4f(11, 1.0f, 1.0f, 1.0f, 1.0f);
    // A disabled attribute array reads this constant for each vertex. The value belongs to the
    // context and not to a vertex array, so setting it once covers all the primitives; asset
    // meshes have these arrays enabled and ignore it.
    glVertexAttrib3f(12, 0.0f, 0.0f, 0.0f);
    transparent_.clear();
    for (const MeshRenderer* m : meshList_) {
        if (!Visible(camera, m->node(), m->node().position())) continue;
        GpuMesh* mesh = MeshFor(*m);
        if (!mesh) continue;
        const glm::mat4 model = NodeMatrix(m->node());
        const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->centre, 1.0f));
        const glm::vec3 scale = glm::abs(m->node().lossyScale());
        // The largest axis is used so that the sphere still covers a stretched mesh: radius 1 with
        // scale (2, 1, -3) becomes 3, the sign having been dropped above.
        const float radius = mesh->radius * std::max(scale.x, std::max(scale.y, scale.z));
        const float distance = glm::length(centre - eye_);
        // Dropped whole when out of view, or when all of it is the fog's
        // colour where what is behind it is that colour too: a solid
        // background, or the sky below the horizon (it is graded above).
        const bool hiddenInFog = fogged && distance - radius > fogEnd && (!sky || centre.y + radius < eye_.y);
        // With fogEnd at 100 and a radius of 5, a mesh centred 106 away has its nearest point at
        // 101 and counts as lost in the fog. At 104 its nearest point is 99, so it is kept.
        if (frustum.Outside(centre, radius) || hiddenInFog) {
            ++stats_.meshesCulled;
            continue;
        }
        const float nodeDistance = glm::length(m->node().position() - eye_);
        // A see-through renderer colour applies to the whole mesh, so even its opaque surfaces
        // wait for the blended pass; `true` marks that.
        if (m->material().color.a < 0.999f) {
            transparent_.push_back({m, mesh, true, nodeDistance});
            continue;
        }
        // A mesh with both kinds of surface is entered twice: its blended part waits here and its
        // opaque part goes to AddInstance.
        if (mesh->blendCount > 0) transparent_.push_back({m, mesh, false, nodeDistance});
        // Ordered by their farthest point: the ground, large and under
        // everything, is drawn after what stands on it and covers it.
        if (mesh->opaqueCount > 0) AddInstance(*mesh, *m, model, distance + radius);
    }
    // Has to run before the see-through loop, which reuses the same instance lists and expects
    // them to be empty.
    FlushInstances();
    if (sky) {
        // The conjugate of a unit quaternion is its inverse, so this is the view without the
        // camera's position, which keeps the dome centred on the eye.
        DrawSky(Projection(camera, aspect) * glm::mat4_cast(glm::conjugate(camera.node().rotation())), skyTop,
                skyHorizon);
        // DrawSky switched program and turned culling off. The lit program still holds its
        // uniforms, so they need not be sent again.
        lit_.Use();
        glEnable(GL_CULL_FACE);
    }
    // See-through meshes, far to near, without writing depth.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    // One draw each, far to near: order matters more than batching here.
    for (const Transparent& t : transparent_) {
        t.mesh->instances.push_back(InstanceOf(*t.renderer, NodeMatrix(t.renderer->node()), t.distance));
        ++stats_.meshesDrawn;
        // With 300 opaque and 60 blended indices, a whole mesh draws indices 0 to 359 and a
        // blended part only 300 to 359.
        if (t.whole)
            DrawInstances(*t.mesh, 0, t.mesh->opaqueCount + t.mesh->blendCount);
        else
            DrawInstances(*t.mesh, t.mesh->opaqueCount, t.mesh->blendCount);
        // Emptied after each draw, or the next entry for the same mesh would draw this one again.
        t.mesh->instances.clear();
    }
    glBindVertexArray(0);

    // Flat things: sprites, 3D text and particles are seen from both sides.
    glDisable(GL_CULL_FACE);
    batch_.Begin(viewProj, eye_, FogSettings{{fog.r, fog.g, fog.b}, fogStart, fogEnd});
    sprites_.clear();
    for (const SpriteRenderer* s : spriteList_)
        if (Visible(camera, s->node(), s->node().position()))
            sprites_.push_back({s, glm::length(s->node().position() - eye_)});
    // sortingOrder comes before distance. Sprites write no depth, so a sprite of order 1 at
    // distance 50 is painted over one of order 0 at distance 5.
    std::sort(sprites_.begin(), sprites_.end(), [](const SpriteItem& a, const SpriteItem& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.distance > b.distance;
    });
    for (const SpriteItem& s : sprites_) DrawSprite(*s.renderer);
    for (const TextMesh* t : textList_)
        if (Visible(camera, t->node(), t->node().position())) DrawTextMesh(*t);
    const glm::quat cameraRotation = camera.node().rotation();
    for (const ParticleSystem* p : particleList_)
        if (Visible(camera, p->node(), p->node().position())) {
            particles_.Draw(*p, batch_, cameraRotation);
            stats_.particlesDrawn += static_cast<int>(particles_.liveParticles(*p));
        }
    // The batch holds triangles back until it is flushed, so this must come before depth writes
    // are turned on again, or the last ones would write depth.
    batch_.Flush();
    glDepthMask(GL_TRUE);
}

SceneRenderer::MeshInstance SceneRenderer::InstanceOf(const MeshRenderer& renderer, const glm::mat4& model,
                                                      float distance) {
    MeshInstance in;
    in.model = model;
    // The inverse transpose keeps normals at right angles to stretched surfaces: under scale (2,
    // 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), not (2, 1, 0). The shader restores its
    // length.
    in.normal = glm::mat3(glm::transpose(glm::inverse(model)));
    const Material& mat = renderer.material();
    in.color = ToVec4(mat.color);
    in.emission = glm::vec3(0.0f);
    if (mat.HasProperty("_EmissionColor")) {
        const Color e = mat.GetColor("_EmissionColor");
        in.emission = {e.r, e.g, e.b};
    }
    // Used for sorting in FlushInstances; no vertex attribute reads it.
    in.distance = distance;
    return in;
}

// Queues one opaque instance under its mesh for FlushInstances. An empty instance list is the sign
// that the mesh is not in pending_ yet, so the two must be cleared together.
void SceneRenderer::AddInstance(GpuMesh& mesh, const MeshRenderer& renderer, const glm::mat4& model,
                                float distance) {
    if (mesh.instances.empty()) {
        pending_.push_back(&mesh);
        // Replaces the value left from the previous flush; without it the minimum below could keep
        // an old, smaller distance.
        mesh.nearest = distance;
    }
    mesh.nearest = std::min(mesh.nearest, distance);
    mesh.instances.push_back(InstanceOf(renderer, model, distance));
    ++stats_.meshesDrawn;
}

// Uploads the mesh's queued instances and draws them all in one call, over `count` indices from
// `firstIndex`. It neither empties the list nor unbinds the vertex array; both are left to the
// caller.
void SceneRenderer::DrawInstances(GpuMesh& mesh, int firstIndex, int count) {
    if (mesh.instances.empty() || count <= 0) return;
    const std::size_t offset = instanceBuffer_.Write(
        mesh.instances.data(), mesh.instances.size() * sizeof(MeshInstance), sizeof(MeshInstance));
    glBindVertexArray(mesh.vao);
    PointInstanceAttributes(offset, sizeof(MeshInstance), offsetof(MeshInstance, model),
                            offsetof(MeshInstance, normal), offsetof(MeshInstance, color),
                            offsetof(MeshInstance, emission));
    glDrawElementsInstanced(
        GL_TRIANGLES, count, mesh.indexType,
        reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * mesh.indexSize),
        static_cast<GLsizei>(mesh.instances.size()));
    ++stats_.meshDraws;
}

// Draws the opaque part of each queued mesh, meshes ordered by their nearest instance and
// instances near to far within each. Instances of different meshes are not interleaved, so the
// order is only roughly front to back, in exchange for one draw per mesh.
void SceneRenderer::FlushInstances() {
    const auto nearer = [](const MeshInstance& a, const MeshInstance& b) { return a.distance < b.distance; };
    std::sort(pending_.begin(), pending_.end(),
              [](const GpuMesh* a, const GpuMesh* b) { return a->nearest < b->nearest; });
    for (GpuMesh* mesh : pending_) {
        std::sort(mesh->instances.begin(), mesh->instances.end(), nearer);
        DrawInstances(*mesh, 0, mesh->opaqueCount);
        mesh->instances.clear();
    }
    pending_.clear();
    glBindVertexArray(0);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer) {
    const Sprite& sprite = *renderer.sprite;
    const unsigned tex = textures_.Get(sprite.texture);
    // To the batch, 0 means the plain white texture, so going on without one would paint a solid
    // rectangle.
    if (!tex || !sprite.texture) return;
    const float tw = static_cast<float>(sprite.texture->width()),
                th = static_cast<float>(sprite.texture->height());
    // A sprite named by file learns its rect once the picture has loaded.
    Rect r = sprite.rect;
    if (r.width <= 0.0f || r.height <= 0.0f) r = {0.0f, 0.0f, tw, th};
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    const glm::vec2 size{r.width / ppu, r.height / ppu};
    // The pivot is a fraction of the size and lands on the node's origin. A 200 by 100 pixel rect
    // at 100 pixels per unit is 2 by 1 units, and a pivot of (0.5, 0.5) puts its corners at (-1,
    // -0.5) and (1, 0.5).
    const glm::vec2 lo = -sprite.pivot * size, hi = lo + size;
    glm::vec2 uv0{r.x / tw, r.y / th}, uv1{(r.x + r.width) / tw, (r.y + r.height) / th};
    // Flipping swaps only the texture coordinates, so the quad stays where the pivot put it.
    if (renderer.flipX) std::swap(uv0.x, uv1.x);
    if (renderer.flipY) std::swap(uv0.y, uv1.y);
    const glm::mat4 m = NodeMatrix(renderer.node());
    // The corners run bottom-left, bottom-right, top-right, top-left, as Quad expects, and the
    // texture coordinates below follow the same order.
    const glm::vec3 c[4] = {
        glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
        glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1))};
    const glm::vec2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    const Color& tint = renderer.color;
    const Color& mc = renderer.material().color;
    batch_.SetTexture(tex);
    batch_.Quad(c, uv, {tint.r * mc.r, tint.g * mc.g, tint.b * mc.b, tint.a * mc.a});
    ++stats_.spritesDrawn;
}

void SceneRenderer::DrawTextMesh(const TextMesh& text) {
    // Rasterise big enough to stay sharp up close; the em is characterSize
    // world units, times fontSize / 10 when a size is given.
    constexpr int kRaster = 48;
    FontAtlas* font = fonts_.Get(text.font.name, FontStyle::Normal, kRaster);
    if (!font) return;
    // A characterSize of 0.1 with fontSize 20 gives an em of 0.1 * 2 = 0.2 world units. Dividing
    // by the atlas's pixel size then gives world units per rasterised pixel, so the raster size
    // affects sharpness and not the size of the text.
    const float em =
        text.characterSize * (text.fontSize > 0 ? static_cast<float>(text.fontSize) / 10.0f : 1.0f);
    const float scale = em / static_cast<float>(font->pixelSize());
    // lines_ is scratch space shared by all texts, so its contents only hold until the next text
    // is drawn.
    BreakLines(*font, text.text, scale, 0.0f, lines_);
    TextPlacement p;
    p.box = {0.0f, 0.0f, 0.0f, 0.0f};
    p.anchor = text.anchor;
    p.lineAlign = text.alignment == TextAlignment::Left     ? 0.0f
                  : text.alignment == TextAlignment::Center ? 0.5f
                                                            : 1.0f;
    p.scale = scale;
    p.lineSpacing = text.lineSpacing;
    p.color = ToVec4(text.color);
    p.transform = NodeMatrix(text.node());
    EmitText(batch_, *font, text.text, lines_, p);
    ++stats_.textsDrawn;
}

}  // namespace zd
