#pragma once
// Records a run as it is played, in the window or headless: made when the
// engine is (before anything reads the stored settings), started before the
// scene loads, finished when the run is over. As a frame begins it notes what
// the front end fed (touches, pointer, tilt, keys, the screen size, the
// network, and the application's pause and focus notices since the last
// frame) and writes a line when that changed; as each frame's work ends it
// takes the check of the car's pose and the score, and writes it every
// checkEvery frames.
//
// The run must be on the engine's fixed frame clock: a frame's time is part
// of what the replay reproduces.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "replay/RecordingFile.h"
#include "replay/RunCheck.h"

namespace zd {
class Engine;
}

class Recorder final : public zd::EngineSystem {
  public:
    // Notes the random seed and the stored settings as they are now;
    // `frameTime` is the engine's fixed seconds per frame.
    Recorder(zd::Engine& engine, double frameTime);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Writes the header to `file` and records from the next frame on; false
    // with `error` set when the file cannot be written.
    bool Start(const std::filesystem::path& file, const std::string& scene, RunDriver driver, float skill,
               std::string& error);
    // Writes the end line after the last frame and closes the file.
    bool Finish(std::string& error);

    const RecordingHeader& header() const { return header_; }
    long long frames() const { return frame_; }

    void BeginFrame() override;
    void EndGui() override;
    void AppPaused(bool paused) override;
    void AppFocused(bool focused) override;

  private:
    void Notice(AppNotice notice);

    zd::Engine& engine_;
    RecordingHeader header_;
    RecordingWriter writer_;
    RunChecker checker_;
    bool recording_ = false;
    bool inFrame_ = false;            // between a frame's start and the end of its work
    long long frame_ = 0;             // frames recorded
    InputChange current_;             // the input written last
    std::vector<AppNotice> notices_;  // since the last frame
    RunCheck last_;                   // as the latest frame ended
};
