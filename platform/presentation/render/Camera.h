#pragma once
// A perspective camera looking along its node's +z with +y up. Screen points
// are pixels with the origin at the bottom left of the engine's screen
// (application().screenWidth x screenHeight); viewport points run 0..1 over
// the same area. The z of a screen or viewport point is the distance in
// front of the camera along its forward axis.

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"

namespace zd {

class Engine;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

inline constexpr EnumName kCameraClearFlagsNames[] = {
    {"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}};

class Camera final : public Component {
    ZD_COMPONENT(Camera)
  public:
    static constexpr int kLayerCount = 32;

    float fieldOfView = 60.0f;                               // vertical, degrees, (0, 180), default 60
    float nearClipPlane = 0.3f;                              // world units, > 0, default 0.3
    float farClipPlane = 1000.0f;                            // world units, > near, default 1000
    std::array<float, kLayerCount> layerCullDistances{};     // per layer, world units; 0 uses the far plane
    bool layerCullSpherical = false;                         // cull by distance from the camera, not depth
    int cullingMask = -1;                                    // bit per layer drawn, default all
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // what is drawn behind the scene
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};     // clear colour for SolidColor
    float depth = 0.0f;                                      // draw order among cameras, higher draws later

    // The first taking-part camera on an active node tagged "MainCamera", or null.
    static Camera* main(Engine& engine);
    // Every camera taking part, in the order they started to.
    static const std::vector<Camera*>& allCameras(Engine& engine);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width / height of the screen
    // The distance beyond which nodes of `layer` are not drawn.
    float CullDistanceFor(int layer) const;

    // A ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(glm::vec3 pixel) const;
    Ray ScreenPointToRay(glm::vec2 pixel) const { return ScreenPointToRay(glm::vec3(pixel, 0.0f)); }
    Ray ViewportPointToRay(glm::vec3 viewport) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 pixel) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;

    void Visit(Fields& f) override;

  protected:
    void EngineEnable() override;
    void EngineDisable() override;
};

}  // namespace zd
