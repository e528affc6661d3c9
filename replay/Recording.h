#pragma once
// A recorded run as it is held in memory: what it starts from, what the
// player fed each frame, and the checks the replay must meet. The file
// format (JSON lines) is written and read by RecordingFile.h and described
// in docs/recordings.md.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Input.h"
#include "platform/services/Reachability.h"
#include "platform/services/SettingValue.h"

// The version of the file format this program writes and reads.
inline constexpr int kRecordingFormat = 1;

// Who drives the car: the player (through the recorded input), or the
// self-driving controller (on its lanes, or down the middle lane only).
enum class RunDriver { Player, SelfDriving, SelfDrivingStraight };

struct RecordedSetting {
    std::string key;         // the stored key
    zd::SettingValue value;  // its value and kind
};

struct RecordingHeader {
    int format = kRecordingFormat;          // file format version
    std::string program;                    // version of the program that recorded it
    std::string scene;                      // the scene the run starts in
    std::uint32_t seed = 0;                 // the engine's random seed
    double frameTime = 1.0 / 60.0;          // seconds per frame on the engine's fixed clock, > 0
    int checkEvery = 60;                    // frames between checks, > 0 (a second at 60 frames a second)
    RunDriver driver = RunDriver::Player;   // who drives
    float skill = 1.0f;                     // the self-driver's skill, [0, 1]
    std::vector<RecordedSetting> settings;  // the stored settings at the start, by key
};

// Application notices that reached the game before a frame, in order.
enum class AppNotice : char { Pause = 'p', Resume = 'r', Blur = 'b', Focus = 'f' };

// What one frame read from outside the game.
struct FrameInput {
    zd::InputFeed feed;                // touches, pointer, tilt, keys, wheel
    glm::ivec2 screen{1280, 720};      // the screen size in pixels
    zd::NetworkReachability network =  // the network as the game sees it
        zd::NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<AppNotice> notices;  // before this frame only (not carried to the next)

    // The same lasting state (the notices aside).
    bool SameState(const FrameInput& other) const {
        return feed == other.feed && screen == other.screen && network == other.network;
    }
};

// The frame's input from `frame` on, until the next change.
struct InputChange {
    long long frame = 1;  // 1 is the first frame of the run
    FrameInput input;
};

// The car's pose and the score, as a hash and the score itself.
struct RunCheck {
    std::uint64_t hash = 0;  // FNV-1a over the car's position, rotation and the score
    int score = 0;           // the drive score (0 where the scene has none)
    bool operator==(const RunCheck&) const = default;
};

struct Checkpoint {
    long long frame = 0;  // the check as this frame ended
    RunCheck check;
};

struct Recording {
    RecordingHeader header;
    std::vector<InputChange> inputs;  // by frame, ascending; the first at frame 1
    std::vector<Checkpoint> checks;   // by frame, ascending, every checkEvery frames
    long long frames = 0;             // frames in the run
    RunCheck last;                    // the check as the last frame ended
};
