/*
 * Gathers coloured, textured triangles on the CPU and draws them in as few calls as the state
 * changes allow. Init comes first; Begin then chooses the program and the view, the texture
 * setters choose what later shapes sample, and the shape methods only append vertices. Flush
 * uploads and draws what is waiting. Begin and a change of texture flush by themselves, but the
 * last shapes need a Flush from the caller, as the destructor draws nothing.
 */
#include "platform/desktop/QuadBatch.h"

#include <cstddef>
#include <cstdint>

#include "platform/desktop/Gl.h"

namespace zd {
namespace {

// Two programs: the world's (sprites, 3D text, particles), faded into the
// fog with distance, and the screen's (UI, GUI, overlays), which has no fog
// and so no world position to carry to every pixel.
const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog is measured per pixel, so a large quad fades correctly across its face. With a range of 10
// to 50, a pixel 30 away is mixed half and half; alpha is left alone. The division relies on Begin
// choosing this program only when the end lies beyond the start.
const char* kWorldFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform bool uCoverage;  // a one-channel coverage texture: white, red as alpha
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 outColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 c = vColor * (uCoverage ? vec4(1.0, 1.0, 1.0, t.r) : t);
    if (c.a <= 0.002) discard;
    float f = clamp((distance(vWorld, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
    outColor = c;
}
)";

// The attribute locations must match the world shader's, because one vertex array serves both
// programs.
const char* kScreenVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;  // a one-channel coverage texture: white, red as alpha
out vec4 outColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 c = vColor * (uCoverage ? vec4(1.0, 1.0, 1.0, t.r) : t);
    if (c.a <= 0.002) discard;
    outColor = c;
}
)";

// Room for 2048 quads at six vertices each. It is a starting size, not a limit: the vector grows
// beyond it.
constexpr std::size_t kInitialVertices = 6 * 2048;
// Room for many flushes before the storage is orphaned and begun again.
constexpr std::size_t kStreamBytes = 4u << 20;

}  // namespace

// Deleting GL objects needs the context still current, so the batch has to go before it.
QuadBatch::~QuadBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (white_) glDeleteTextures(1, &white_);
}

bool QuadBatch::BatchProgram::Build(const char* vertex, const char* fragment, std::string& error) {
    if (!program.Build(vertex, fragment, error)) return false;
    uViewProj = program.Uniform("uViewProj");
    uEye = program.Uniform("uEye");
    uFogColor = program.Uniform("uFogColor");
    uFogRange = program.Uniform("uFogRange");
    uTexture = program.Uniform("uTexture");
    uCoverage = program.Uniform("uCoverage");
    return true;
}

bool QuadBatch::Init(std::string& error) {
    if (!world_.Build(kWorldVertex, kWorldFragment, error) ||
        !screen_.Build(kScreenVertex, kScreenFragment, error))
        return false;
    // Gives Flush a program even if shapes are queued before the first Begin.
    current_ = &screen_;

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // Each glVertexAttribPointer call below records the buffer bound at that moment, so the stream
    // has to be set up before them, while this vertex array is bound.
    stream_.Init(kStreamBytes);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
    vertices_.reserve(kInitialVertices);

    // One opaque white texel lets untextured shapes use the same shader: multiplying by it leaves
    // the vertex colour unchanged.
    const std::uint32_t white = 0xffffffffu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter expects mipmaps, and without them this texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    texture_ = white_;
    return true;
}

void QuadBatch::Begin(const glm::mat4& viewProjection, glm::vec3 eye, const FogSettings& fog) {
    // Waiting shapes belong to the previous view, so they are drawn before the program or its
    // uniforms change.
    Flush();
    // An empty or reversed fog range means no fog, and the eye is then ignored.
    current_ = fog.end > fog.start ? &world_ : &screen_;
    current_->program.Use();
    GlProgram::Set(current_->uViewProj, viewProjection);
    GlProgram::Set(current_->uTexture, 0);
    if (current_ == &world_) {
        GlProgram::Set(world_.uEye, eye);
        GlProgram::Set(world_.uFogColor, fog.color);
        glUniform2f(world_.uFogRange, fog.start, fog.end);
    }
}

void QuadBatch::SetTexture(unsigned texture) {
    Bind(texture == 0 ? white_ : texture, false);
}

void QuadBatch::SetCoverageTexture(unsigned texture) {
    // Zero means plain white here too. Treating it as coverage would give the same picture but
    // break the batch between the two states.
    if (texture == 0) return SetTexture(0);
    Bind(texture, true);
}

// Shapes sample their texture at Flush, not when queued, so the old ones must go out before the
// fields change. For the same reason a texture must not be altered or deleted while shapes using
// it wait.
void QuadBatch::Bind(unsigned texture, bool coverage) {
    if (texture == texture_ && coverage == coverage_) return;
    Flush();
    texture_ = texture;
    coverage_ = coverage;
}

// Corners go around the edge in order; the two triangles share the diagonal from corner 0 to
// corner 2.
void QuadBatch::Quad(const glm::vec3 (&c)[4], const glm::vec2 (&uv)[4], const glm::vec4& color) {
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({c[i], uv[i], color});
}

void QuadBatch::Quad(const glm::vec3 (&c)[4], const glm::vec2 (&uv)[4], const glm::vec4 (&colors)[4]) {
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({c[i], uv[i], colors[i]});
}

void QuadBatch::Triangle(const glm::vec3 (&c)[3], const glm::vec2 (&uv)[3], const glm::vec4& color) {
    for (int i = 0; i < 3; ++i) vertices_.push_back({c[i], uv[i], color});
}

void QuadBatch::Rect(float x0, float y0, float x1, float y1, const glm::vec4& color, glm::vec2 uv0,
                     glm::vec2 uv1) {
    const glm::vec3 c[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const glm::vec2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    Quad(c, uv, color);
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    // Other drawing may have switched programs since Begin. The uniforms set there stay with the
    // program, so binding it again is enough.
    current_->program.Use();
    glBindVertexArray(vao_);
    const std::size_t offset =
        stream_.Write(vertices_.data(), vertices_.size() * sizeof(BatchVertex), sizeof(BatchVertex));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    GlProgram::Set(current_->uCoverage, coverage_ ? 1 : 0);
    // glDrawArrays counts in vertices, which is why the write is asked to align to the vertex
    // size: with 36-byte vertices, offset 3600 starts at vertex 100.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(offset / sizeof(BatchVertex)),
                 static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    // Clearing keeps the capacity, so later batches of this size need no new allocation.
    vertices_.clear();
}

}  // namespace zd
