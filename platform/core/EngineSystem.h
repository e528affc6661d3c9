#pragma once
// A part of the engine that joins the frame at fixed points: physics, the UI
// events, the immediate-mode GUI, the asynchronous services, a run's
// recorder or replayer. Each system has
// a rank (SystemRank in platform/core/Engine.h); at every point of the frame
// the systems run in rank order, whichever was made first.

namespace zd {

class Node;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Once a frame, after the time is sampled and a pending scene load is
    // done, before any Start: deliver results of asynchronous services.
    virtual void BeginFrame() {}
    // After OnPhysicsStep: one simulation step of `dt` scaled seconds.
    virtual void FixedStep(float /*dt*/) {}
    // After the step: deliver what the step collected (trigger calls).
    virtual void AfterFixedStep() {}
    // After the frame's input is sampled (pointer picking).
    virtual void ProcessInput() {}
    // Around the GUI pass.
    virtual void BeginGui() {}
    virtual void EndGui() {}
    // A node is about to be freed (end of frame, or scene unload).
    virtual void NodeFreed(Node& /*node*/) {}
    // The application was paused or resumed, or lost or gained focus (before
    // the behaviours are told).
    virtual void AppPaused(bool /*paused*/) {}
    virtual void AppFocused(bool /*focused*/) {}
};

}  // namespace zd
