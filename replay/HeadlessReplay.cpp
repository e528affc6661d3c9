/*
 * Replays a recording on a private engine and reports the run as text. ReplayHeadless ticks the
 * engine until the replayer is done, then copies the results into a ReplayOutcome, which
 * PrintReplayOutcome can print after the engine is gone. DescribeRecording works from the
 * recording alone and needs no engine.
 */
#include "replay/HeadlessReplay.h"

#include <ostream>
#include <sstream>

#include "platform/core/Engine.h"
#include "replay/ReplaySetup.h"
#include "replay/Replayer.h"

ReplayOutcome ReplayHeadless(const Recording& recording, PrepareEngineFn prepare) {
    ReplayOutcome outcome;
    zd::Engine engine(ReplayEngineOptions(recording));
    // The order matters: prepare registers the types and loads the project the scene needs. If
    // either step fails, started stays false and the other fields keep their defaults.
    if (!prepare(engine) || !StartRecordedScene(engine, recording.header)) return outcome;
    outcome.started = true;
    // Declared after the engine, the replayer and the watch are destroyed before it.
    Replayer replayer(engine, recording);
    HeadlessDriveWatch watch = HeadlessDriveWatch::FindingTheGame(engine);
    while (!replayer.done()) {
        engine.Tick();
        watch.AfterFrame();
    }
    outcome.result = watch.Result();
    outcome.frames = replayer.frame();
    outcome.checksMatched = replayer.checksMatched();
    outcome.divergence = replayer.divergence();
    return outcome;
}

void PrintReplayOutcome(std::ostream& out, const ReplayOutcome& outcome) {
    if (!outcome.started) {
        out << "the recorded scene could not be started\n";
        return;
    }
    PrintHeadlessDriveResult(out, outcome.result);
    // The result lines above are printed even for a diverged run; only this closing line differs.
    if (!outcome.divergence.empty())
        out << outcome.divergence << "\n";
    else
        out << "replay matched the recording: " << outcome.checksMatched << " checks over " << outcome.frames
            << " frames\n";
}

std::string DescribeRecording(const Recording& recording) {
    const RecordingHeader& h = recording.header;
    std::ostringstream text;
    // The length is frames times frame time: 600 frames of 0.02 s are shown as 12 s.
    text << "scene " << h.scene << ", seed " << h.seed << ", " << recording.frames << " frames ("
         << static_cast<double>(recording.frames) * h.frameTime << " s), ";
    switch (h.driver) {
        case RunDriver::Player:
            text << "the player driving";
            break;
        case RunDriver::SelfDriving:
            text << "the self-driver at skill " << h.skill;
            break;
        case RunDriver::SelfDrivingStraight:
            text << "the self-driver in the middle lane";
            break;
    }
    return text.str();
}
