#pragma once
// A phone's sideways tilt made from keys, for front ends without an
// accelerometer: holding left or right tilts the device towards `maxTilt`
// at `rampPerSecond`, and letting go brings it back level at
// `returnPerSecond`, as a player's wrist does: slow enough that a short tap
// is a small tilt, quick to come back so a tap does not linger.

#include <glm/vec3.hpp>

namespace zd {

struct KeyTiltSettings {
    float maxTilt = 0.5f;          // sideways acceleration (g) with a key held, (0, 1]; default 0.5
    float rampPerSecond = 2.5f;    // g per second towards a held key's tilt; default 2.5 (full in 0.2 s)
    float returnPerSecond = 4.0f;  // g per second back towards level when let go; default 4
};

class KeyTilt {
  public:
    explicit KeyTilt(KeyTiltSettings settings = {}) : settings_(settings) {}

    // Advances the tilt by `seconds` with the keys as they are held now.
    void Step(bool left, bool right, float seconds);
    // Sideways acceleration in g, negative to the left.
    float tilt() const { return tilt_; }
    // The device's acceleration with that tilt: a phone lying back at an
    // angle, gravity's share along the screen's x is the tilt and the rest
    // points out of the back of the screen (length 1 g).
    glm::vec3 acceleration() const;
    void Reset() { tilt_ = 0.0f; }
    const KeyTiltSettings& settings() const { return settings_; }

  private:
    KeyTiltSettings settings_;
    float tilt_ = 0.0f;
};

}  // namespace zd
