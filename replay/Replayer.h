#pragma once
// Plays a recording back into an engine made for it (ReplayEngineOptions,
// the recorded scene loaded and its driver put on, see ReplaySetup.h). As
// each frame begins it gives the game the recorded input of that frame
// (and the pause and focus notices that came before it); as each frame's
// work ends it takes the same check the recorder took and compares it with
// the recording's, at every recorded check and at the last frame. The first
// check that differs stops the replay: "replay diverged at frame N: ...".
//
// It plays exactly the recorded frames; whoever runs the engine ticks until
// done().

#include <string>

#include "platform/core/EngineSystem.h"
#include "replay/Recording.h"
#include "replay/RunCheck.h"

namespace zd {
class Engine;
class ScriptedReachability;
}  // namespace zd

class Replayer final : public zd::EngineSystem {
  public:
    Replayer(zd::Engine& engine, const Recording& recording);
    ~Replayer() override;
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // Every recorded frame has been played, or a check differed.
    bool done() const { return diverged() || frame_ >= recording_.frames; }
    bool diverged() const { return !divergence_.empty(); }
    // "replay diverged at frame N: ..."; empty while every check matched.
    const std::string& divergence() const { return divergence_; }
    long long frame() const { return frame_; }
    long long frames() const { return recording_.frames; }
    int checksMatched() const { return matched_; }

    void BeginFrame() override;
    void EndGui() override;

  private:
    zd::Engine& engine_;
    const Recording& recording_;
    RunChecker checker_;
    zd::ScriptedReachability* network_ = nullptr;  // the engine's, when it is scripted
    std::size_t nextInput_ = 0;
    std::size_t nextCheck_ = 0;
    long long frame_ = 0;   // frames played
    bool playing_ = false;  // a frame begun by this replay has not yet ended its work
    int matched_ = 0;
    std::string divergence_;
};
