#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/PrimitiveMesh.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/desktop/TextureCache.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "platform/presentation/render/SpriteRenderer.h"
#include "platform/presentation/render/TextMesh.h"

namespace zd {
namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;     // locations 2..5, one per instance
layout(location = 6) in mat3 iNormal;    // locations 6..8
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmission;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormal * aNormal;
    vColor = iColor;
    vEmission = iEmission;
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uLightDir), 0.0);
    vec3 c = vColor.rgb * (uAmbient + uLightColor * diffuse) + vEmission;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance(vWorld, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    outColor = vec4(c, vColor.a);
}
)";

glm::mat4 NodeMatrix(const Node& node) {
    return glm::translate(glm::mat4(1.0f), node.position()) * glm::mat4_cast(node.rotation()) *
           glm::scale(glm::mat4(1.0f), node.lossyScale());
}

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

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
    for (auto& list : instances_) list.reserve(256);
}

SceneRenderer::~SceneRenderer() {
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    for (GpuMesh& m : meshes_) {
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
}

bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Build(kLitVertex, kLitFragment, error)) return false;
    uViewProj_ = lit_.Uniform("uViewProj");
    uLightDir_ = lit_.Uniform("uLightDir");
    uLightColor_ = lit_.Uniform("uLightColor");
    uAmbient_ = lit_.Uniform("uAmbient");
    uEye_ = lit_.Uniform("uEye");
    uFogColor_ = lit_.Uniform("uFogColor");
    uFogRange_ = lit_.Uniform("uFogRange");
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const MeshData data = BuildPrimitive(static_cast<PrimitiveType>(i));
        GpuMesh& m = meshes_[i];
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
        // Every primitive reads its instances from the one shared instance buffer.
        if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (GLuint a = 0; a < 7; ++a) {  // four model columns, then three normal-matrix columns
            const GLuint location = a < 4 ? 2 + a : 6 + (a - 4);
            const std::size_t offset = a < 4 ? offsetof(MeshInstance, model) + a * sizeof(glm::vec4)
                                             : offsetof(MeshInstance, normal) + (a - 4) * sizeof(glm::vec3);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, a < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<const void*>(offset));
            glVertexAttribDivisor(location, 1);
        }
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offsetof(MeshInstance, color)));
        glVertexAttribDivisor(9, 1);
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offsetof(MeshInstance, emission)));
        glVertexAttribDivisor(10, 1);
        glBindVertexArray(0);
        m.indexCount = static_cast<int>(data.indices.size());
    }
    return true;
}

glm::mat4 SceneRenderer::ViewProjection(const Camera& camera, float aspect) {
    const Node& n = camera.node();
    const glm::mat4 view =
        glm::inverse(glm::translate(glm::mat4(1.0f), n.position()) * glm::mat4_cast(n.rotation()));
    const float nearPlane = std::max(1e-4f, camera.nearClipPlane);
    const float farPlane = std::max(nearPlane * 1.001f, camera.farClipPlane);
    const float fov = std::clamp(camera.fieldOfView, 0.01f, 179.0f) * Deg2Rad;
    return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane) * view;
}

void SceneRenderer::Gather(Engine& engine) {
    meshList_.clear();
    spriteList_.clear();
    textList_.clear();
    particleList_.clear();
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
                particles_.Sync(*p, dt);
                particleList_.push_back(p);
            }
        }
    });
    particles_.EndFrame();
}

bool SceneRenderer::Visible(const Camera& camera, const Node& node, glm::vec3 centre) const {
    const int layer = node.layer;
    if (layer < 0 || layer >= Camera::kLayerCount || !(camera.cullingMask & (1 << layer))) return false;
    const float limit = camera.layerCullDistances[static_cast<std::size_t>(layer)];
    if (limit <= 0.0f) return true;  // the far plane clips
    const glm::vec3 d = centre - eye_;
    const float distance = camera.layerCullSpherical ? glm::length(d) : glm::dot(d, forward_);
    return distance <= std::min(limit, camera.farClipPlane);
}

void SceneRenderer::Draw(Engine& engine, glm::ivec2 screen) {
    stats_ = {};
    Gather(engine);
    cameras_.clear();
    for (const Camera* c : Camera::allCameras(engine)) cameras_.push_back(c);
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (cameras_.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (const Camera* c : cameras_) DrawCamera(*c, screen);
    stats_.cameras = static_cast<int>(cameras_.size());
}

void SceneRenderer::DrawCamera(const Camera& camera, glm::ivec2 screen) {
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
    const glm::mat4 viewProj = ViewProjection(camera, aspect);
    eye_ = camera.node().position();
    forward_ = camera.node().forward();

    Color fog = camera.backgroundColor;
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            fog = kSkyHorizon;
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            batch_.Begin(glm::mat4(1.0f));
            batch_.SetTexture(0);
            // Horizon colour up to the middle of the screen, then up to the sky's top colour.
            const glm::vec4 horizon = ToVec4(kSkyHorizon), top = ToVec4(kSkyTop);
            const glm::vec2 uv[4] = {};
            const glm::vec3 lower[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
            const glm::vec3 upper[4] = {{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 1, 0}};
            batch_.Quad(lower, uv, horizon);
            const glm::vec4 upperColors[4] = {horizon, horizon, top, top};
            batch_.Quad(upper, uv, upperColors);
            batch_.Flush();
            break;
        }
        case CameraClearFlags::SolidColor:
            glClearColor(fog.r, fog.g, fog.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const float fogStart = camera.farClipPlane * light.fogStart;
    const float fogEnd = camera.farClipPlane;

    // Opaque meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    lit_.Use();
    GlProgram::Set(uViewProj_, viewProj);
    GlProgram::Set(uLightDir_, glm::normalize(light.towardsLight));
    GlProgram::Set(uLightColor_, light.color);
    GlProgram::Set(uAmbient_, light.ambient);
    GlProgram::Set(uEye_, eye_);
    GlProgram::Set(uFogColor_, glm::vec3(fog.r, fog.g, fog.b));
    glUniform2f(uFogRange_, fogStart, fogEnd);
    transparent_.clear();
    for (const MeshRenderer* m : meshList_) {
        const glm::vec3 centre = m->node().position();
        if (!Visible(camera, m->node(), centre)) continue;
        if (m->material().color.a < 0.999f) {
            transparent_.push_back({m, glm::length(centre - eye_)});
            continue;
        }
        AddInstance(*m);
    }
    FlushInstances();
    // See-through meshes, far to near, without writing depth.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    // One draw each, far to near: order matters more than batching here.
    for (const Transparent& t : transparent_) {
        AddInstance(*t.renderer);
        FlushInstances();
    }

    // Flat things: sprites, 3D text and particles are seen from both sides.
    glDisable(GL_CULL_FACE);
    batch_.Begin(viewProj, eye_, FogSettings{{fog.r, fog.g, fog.b}, fogStart, fogEnd});
    sprites_.clear();
    for (const SpriteRenderer* s : spriteList_)
        if (Visible(camera, s->node(), s->node().position()))
            sprites_.push_back({s, glm::length(s->node().position() - eye_)});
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
    batch_.Flush();
    glDepthMask(GL_TRUE);
}

void SceneRenderer::AddInstance(const MeshRenderer& renderer) {
    const auto index = static_cast<std::size_t>(renderer.mesh);
    if (index >= meshes_.size()) return;
    MeshInstance in;
    in.model = NodeMatrix(renderer.node());
    in.normal = glm::mat3(glm::transpose(glm::inverse(in.model)));
    const Material& mat = renderer.material();
    in.color = ToVec4(mat.color);
    in.emission = glm::vec3(0.0f);
    if (mat.HasProperty("_EmissionColor")) {
        const Color e = mat.GetColor("_EmissionColor");
        in.emission = {e.r, e.g, e.b};
    }
    instances_[index].push_back(in);
    ++stats_.meshesDrawn;
}

void SceneRenderer::FlushInstances() {
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        std::vector<MeshInstance>& list = instances_[i];
        if (list.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const std::size_t bytes = list.size() * sizeof(MeshInstance);
        if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
        glBindVertexArray(meshes_[i].vao);
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[i].indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(list.size()));
        list.clear();
    }
    glBindVertexArray(0);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer) {
    const Sprite& sprite = *renderer.sprite;
    const unsigned tex = textures_.Get(sprite.texture);
    if (!tex || !sprite.texture) return;
    const float tw = static_cast<float>(sprite.texture->width()),
                th = static_cast<float>(sprite.texture->height());
    // A sprite named by file learns its rect once the picture has loaded.
    Rect r = sprite.rect;
    if (r.width <= 0.0f || r.height <= 0.0f) r = {0.0f, 0.0f, tw, th};
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    const glm::vec2 size{r.width / ppu, r.height / ppu};
    const glm::vec2 lo = -sprite.pivot * size, hi = lo + size;
    glm::vec2 uv0{r.x / tw, r.y / th}, uv1{(r.x + r.width) / tw, (r.y + r.height) / th};
    if (renderer.flipX) std::swap(uv0.x, uv1.x);
    if (renderer.flipY) std::swap(uv0.y, uv1.y);
    const glm::mat4 m = NodeMatrix(renderer.node());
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
    const float em =
        text.characterSize * (text.fontSize > 0 ? static_cast<float>(text.fontSize) / 10.0f : 1.0f);
    const float scale = em / static_cast<float>(font->pixelSize());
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
