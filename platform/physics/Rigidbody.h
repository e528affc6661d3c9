#pragma once
// A rigid body: moves its node and the colliders on it and below it (up to
// the next rigid body down the tree). Dynamic bodies are moved by the
// simulation; kinematic ones follow their node (or MovePosition and
// MoveRotation) and push dynamic bodies without being pushed. Velocities are
// in world space. Setting changes (mass, isKinematic, useGravity, drag,
// constraints) take effect at the next step.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace zd {

class PhysicsWorld;

// Freezes motion along or about world axes. The numbers are the ones stored in data.
enum class FreezeFlags : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr FreezeFlags operator|(FreezeFlags a, FreezeFlags b) {
    return static_cast<FreezeFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr FreezeFlags operator&(FreezeFlags a, FreezeFlags b) {
    return static_cast<FreezeFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr FreezeFlags operator~(FreezeFlags a) {
    return static_cast<FreezeFlags>(~static_cast<int>(a) & static_cast<int>(FreezeFlags::FreezeAll));
}
constexpr bool HasFlag(FreezeFlags set, FreezeFlags flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode {
    Force,           // newtons, over the step, scaled by 1/mass
    Acceleration,    // metres per second squared, over the step, mass ignored
    Impulse,         // newton-seconds, at once, scaled by 1/mass
    VelocityChange,  // metres per second, at once, mass ignored
};

enum class RigidbodyInterpolation {
    None,         // the node shows the pose of the latest step
    Interpolate,  // the node shows a blend of the last two steps' poses each frame
};

class Rigidbody : public Component {
    ZD_COMPONENT(Rigidbody)
  public:
    Rigidbody();
    ~Rigidbody() override;

    // --- settings, in declared order
    float mass = 1.0f;          // kilograms, > 0; default 1
    float drag = 0.0f;          // linear damping per second, >= 0; default 0
    float angularDrag = 0.05f;  // angular damping per second, >= 0; default 0.05
    bool useGravity = true;     // the world's gravity acts on it; default true
    bool isKinematic = false;   // moved by its node, not by forces; default false
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;  // rendered pose; default None
    FreezeFlags constraints = FreezeFlags::None;                          // frozen world axes; default None
    glm::vec3 centerOfMass{0.0f};  // local offset of the centre of mass, node units; default 0

    void Visit(Fields& f) override;

    // --- state (world space)
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    // Velocity in the body's own axes (x right, y up, z forward).
    glm::vec3 localVelocity() const;
    // Velocity of a world point moving with the body.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
    // The simulated pose (the node may show an interpolated one).
    glm::vec3 position() const;
    glm::quat rotation() const;

    // --- forces, applied during the next step
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    // Moves the body to a pose at the next step (kinematic bodies sweep there
    // and push what they meet; dynamic ones are placed there).
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& r);

    void WakeUp() {}
    bool IsSleeping() const { return false; }  // bodies never sleep, so steps are reproducible

    PhysicsWorld& world() const;

  protected:
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    int slot_ = -1;  // body record in the world while registered
    // Kept while out of the world, handed over when it joins.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    // Accumulated until the next step: world force and torque, and velocity changes.
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
    glm::vec3 deltaV_{0.0f};
    glm::vec3 deltaW_{0.0f};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace zd
