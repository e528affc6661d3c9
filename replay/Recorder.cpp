/*
 * Turns a live run into a recording from inside the engine's frame loop. The constructor fills the
 * header, and Start writes it and registers the system. From then on BeginFrame numbers each frame
 * and writes its input if it changed, EndGui takes the frame's check, and Finish writes the frame
 * count and the last check. Notices that arrive between frames wait in notices_ for the next
 * BeginFrame.
 */
#include "replay/Recorder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "replay/ProgramVersion.h"

Recorder::Recorder(zd::Engine& engine, double frameTime) : engine_(engine), checker_(engine) {
    header_.program = ProgramVersion();
    header_.seed = engine.random().CurrentSeed();
    header_.frameTime = frameTime;
    engine.settings().ForEach([this](std::string_view key, const zd::SettingValue& value) {
        header_.settings.push_back({std::string(key), value});
    });
    // Sorted so that the header does not depend on the order in which ForEach visits the settings.
    std::sort(header_.settings.begin(), header_.settings.end(),
              [](const RecordedSetting& a, const RecordedSetting& b) { return a.key < b.key; });
}

Recorder::~Recorder() {
    // Covers a run that was not finished; the file then closes without an end line, and the reader
    // refuses it as truncated.
    engine_.RemoveSystem(this);
}

bool Recorder::Start(const std::filesystem::path& file, const std::string& scene, RunDriver driver,
                     float skill, std::string& error) {
    if (!(header_.frameTime > 0.0)) {
        error = "a recorded run needs the engine's fixed frame clock";
        return false;
    }
    header_.scene = scene;
    header_.driver = driver;
    header_.skill = skill;
    if (!writer_.Open(file, header_, error)) return false;
    engine_.AddSystem(this, zd::SystemRank::RunTape);
    recording_ = true;
    return true;
}

bool Recorder::Finish(std::string& error) {
    if (!recording_) {
        error = "the recording was not started";
        return false;
    }
    recording_ = false;
    engine_.RemoveSystem(this);
    return writer_.Close(frame_, last_, error);
}

void Recorder::BeginFrame() {
    if (!recording_) return;
    inFrame_ = true;
    ++frame_;
    FrameInput input;
    input.feed = engine_.input().Feed();
    input.screen = {engine_.application().screenWidth, engine_.application().screenHeight};
    input.network = engine_.reachability().Current();
    input.notices.swap(notices_);
    // If nothing changes until a touch in frame 10, lines are written for frames 1 and 10. Notices
    // need their own test because SameState leaves them out.
    if (frame_ == 1 || !input.SameState(current_.input) || !input.notices.empty()) {
        current_ = {frame_, std::move(input)};
        writer_.Write(current_);
    }
    notices_.clear();
}

void Recorder::EndGui() {
    if (!recording_) return;
    inFrame_ = false;
    // Taken in every frame, though written only every checkEvery frames, because Finish needs the
    // check of the very last one.
    last_ = checker_.Now();
    if (frame_ % header_.checkEvery == 0) writer_.Write(Checkpoint{frame_, last_});
}

void Recorder::Notice(AppNotice notice) {
    // Only what reaches the game from outside between frames is input; a
    // notice the game gives itself comes again in the replay on its own.
    if (recording_ && !inFrame_) notices_.push_back(notice);
}

void Recorder::AppPaused(bool paused) {
    Notice(paused ? AppNotice::Pause : AppNotice::Resume);
}

void Recorder::AppFocused(bool focused) {
    Notice(focused ? AppNotice::Focus : AppNotice::Blur);
}
