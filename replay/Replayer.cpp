/*
 * Plays a recording into an engine in two halves: input goes in as a frame begins, and the state
 * is compared once that frame's work ends. Each half moves its own index forward through its list,
 * so inputs and checks must be in frame order. The engine calls both halves through the
 * registration made in the constructor and undone in the destructor, so the engine and the
 * recording must outlive this object.
 */
#include "replay/Replayer.h"

#include "platform/core/Engine.h"
#include "platform/services/Reachability.h"

namespace {

std::string Differs(long long frame, const char* which, const RunCheck& now, const RunCheck& recorded) {
    return "replay diverged at frame " + std::to_string(frame) + which + ": the car's pose and score hash " +
           HashText(now.hash) + " where the recording has " + HashText(recorded.hash) + ", score " +
           std::to_string(now.score) + " where it has " + std::to_string(recorded.score);
}

}  // namespace

Replayer::Replayer(zd::Engine& engine, const Recording& recording)
    : engine_(engine), recording_(recording), checker_(engine) {
    network_ = dynamic_cast<zd::ScriptedReachability*>(&engine.reachability());
    if (!network_) engine.log().Warning("replay: the engine's network is not scripted; it is not replayed");
    engine.AddSystem(this, zd::SystemRank::RunTape);
}

Replayer::~Replayer() {
    engine_.RemoveSystem(this);
}

void Replayer::BeginFrame() {
    // done() is read before the count moves, so a tick after the end or after a divergence changes
    // neither the frame nor the feed.
    playing_ = !done();
    if (!playing_) return;
    ++frame_;
    const auto& inputs = recording_.inputs;
    if (nextInput_ < inputs.size() && inputs[nextInput_].frame == frame_) {
        // Notices came between frames: before this frame's input, as the front end gave them.
        for (const AppNotice n : inputs[nextInput_].input.notices) {
            if (n == AppNotice::Pause || n == AppNotice::Resume)
                engine_.NotifyAppPause(n == AppNotice::Pause);
            if (n == AppNotice::Blur || n == AppNotice::Focus) engine_.NotifyAppFocus(n == AppNotice::Focus);
        }
        ++nextInput_;
    }
    // Set again every frame: a window beneath a replay feeds input of its own.
    if (nextInput_ > 0) {
        // An entry holds until the next one: with entries at frames 1 and 10, frames 2 to 9 get
        // frame 1's input again.
        const FrameInput& input = inputs[nextInput_ - 1].input;
        engine_.input().SetFeed(input.feed);
        engine_.application().screenWidth = input.screen.x;
        engine_.application().screenHeight = input.screen.y;
        if (network_) network_->Set(input.network);
    }
}

void Replayer::EndGui() {
    if (!playing_) return;
    playing_ = false;
    const RunCheck now = checker_.Now();
    const auto& checks = recording_.checks;
    while (nextCheck_ < checks.size() && checks[nextCheck_].frame < frame_) ++nextCheck_;
    if (nextCheck_ < checks.size() && checks[nextCheck_].frame == frame_) {
        const RunCheck recorded = checks[nextCheck_++].check;
        if (now != recorded) {
            divergence_ = Differs(frame_, "", now, recorded);
            return;
        }
        ++matched_;
    }
    // Compared even when a listed check fell on this frame too, so the last frame can add two
    // matches.
    if (frame_ == recording_.frames) {
        if (now != recording_.last) {
            divergence_ = Differs(frame_, " (the last)", now, recording_.last);
            return;
        }
        ++matched_;
    }
}
