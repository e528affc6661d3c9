#pragma once
// Textured, coloured triangles gathered into one buffer and drawn together
// until the texture or the clip changes: UI, the immediate-mode GUI, sprites,
// 3D text and particles all go through it. The buffers are reused from frame
// to frame, so steady drawing allocates nothing, on the CPU or in the driver.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/GlProgram.h"
#include "platform/desktop/StreamBuffer.h"

namespace zd {

struct BatchVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct FogSettings {
    glm::vec3 color{0.0f};
    float start = 0.0f;  // distance from the eye where fog begins
    float end = 0.0f;    // distance where it is complete; end <= start: no fog
};

class QuadBatch {
  public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool Init(std::string& error);
    // Starts drawing with this projection; `eye` and `fog` fade world drawing
    // (without fog, the cheaper program for the screen draws).
    void Begin(const glm::mat4& viewProjection, glm::vec3 eye = glm::vec3(0.0f), const FogSettings& fog = {});
    // 0 is the plain white texture (solid colour).
    void SetTexture(unsigned texture);
    // A one-channel coverage texture (a font atlas): drawn as white with its
    // red channel as alpha. The shader does it, as WebGL 2 has no swizzle.
    void SetCoverageTexture(unsigned texture);
    // Corners in order: bottom-left, bottom-right, top-right, top-left.
    void Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color);
    // The same with a colour per corner.
    void Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4 (&colors)[4]);
    void Triangle(const glm::vec3 (&corners)[3], const glm::vec2 (&uv)[3], const glm::vec4& color);
    // An axis-aligned rectangle in the current space.
    void Rect(float x0, float y0, float x1, float y1, const glm::vec4& color, glm::vec2 uv0 = {0, 0},
              glm::vec2 uv1 = {1, 1});
    void Flush();
    unsigned whiteTexture() const { return white_; }
    int drawCalls() const { return drawCalls_; }
    const StreamBuffer& buffer() const { return stream_; }
    void ResetCounters() { drawCalls_ = 0; }

  private:
    struct BatchProgram {
        GlProgram program;
        int uViewProj = -1, uEye = -1, uFogColor = -1, uFogRange = -1, uTexture = -1, uCoverage = -1;
        bool Build(const char* vertex, const char* fragment, std::string& error);
    };
    void Bind(unsigned texture, bool coverage);

    BatchProgram world_;                // fogged with distance from the eye
    BatchProgram screen_;               // without fog (UI, GUI, overlays)
    BatchProgram* current_ = &screen_;  // the one Begin chose
    unsigned vao_ = 0, white_ = 0;
    unsigned texture_ = 0;
    bool coverage_ = false;  // texture_ is a coverage texture
    StreamBuffer stream_;
    std::vector<BatchVertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace zd
