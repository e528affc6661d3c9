#pragma once
// The base of the game's behaviours: a component with lifecycle calls, frame
// calls, physics and pointer notifications, and timed routines.
//
// Lifecycle: when its node becomes live and active, OnCreate then OnEnable;
// Start once before the first Update; OnDisable when disabled or its node is
// deactivated; OnDisable (if enabled) then OnDestroy when destroyed.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zd {

class Collider;
class Engine;
struct Time;

class Behaviour : public Component {
  public:
    // --- lifecycle and frame calls
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnPhysicsStep() {}
    virtual void Update() {}
    virtual void AfterUpdate() {}
    virtual void OnImmediateGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- notifications
    virtual void OnVolumeEnter(Collider&) {}
    virtual void OnVolumeExit(Collider&) {}
    virtual void OnPointerDown() {}
    virtual void OnPointerRelease() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}

    bool started() const { return started_; }
    // The frame calls the engine makes to this behaviour (FrameCall bits).
    std::uint8_t frameCalls() const { return frameCalls_; }

    // --- timed routines
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    template <class B, class... Params, class... Args>
    RoutineHandle StartRoutine(std::string_view name, Routine (B::*method)(Params...), Args&&... args) {
        return StartRoutine(name, (static_cast<B*>(this)->*method)(std::forward<Args>(args)...));
    }
    // Stops every routine of that name on this behaviour.
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- shortcuts to the engine
    const Time& time() const;

  protected:
    void EngineCreate() override;
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;
    void EngineNodeInactive() override;

  private:
    friend class Engine;
    bool started_ = false;
    // The frame calls this behaviour's class overrides (FrameCall bits); all
    // of them for a class that does not describe itself (ZD_COMPONENT).
    std::uint8_t frameCalls_ = kCallsAll;
};

}  // namespace zd
