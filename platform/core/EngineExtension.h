#pragma once
// Per-engine parts made on first use (the physics world, the immediate-mode
// GUI, audio state): `engine.Get<PhysicsWorld>()`. An extension is built
// with the engine (`T(Engine&)`), lives as long as it, and is destroyed after
// every node, so components may reach it until their last call.

namespace zd {

class EngineExtension {
  public:
    virtual ~EngineExtension() = default;
};

}  // namespace zd
