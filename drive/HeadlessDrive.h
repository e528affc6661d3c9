#pragma once
// The play command on a machine without a display: loads a race scene,
// puts the self-driving controller on the car and runs frames until the run
// has crashed and frozen (3 s after the contact) or the time limit passes.
// The same pieces serve runs that drive the frames themselves (a replay, the
// balance lab): load the scene, watch the run, read its result.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "drive/DriveSetup.h"
#include "platform/core/Ref.h"

class AutoDriver;
class Manager_Game;

namespace zd {
class Engine;
}

struct HeadlessDriveOptions {
    std::filesystem::path assetsFolder;   // empty: $ZD_ASSETS, else ./assets
    double timeLimit = 180.0;             // seconds of game time before giving up, > 0
    std::string scene = kDriveSceneName;  // the race scene to drive in
    float skill = 1.0f;                   // the self-driver's skill, [0, 1] (see AutoDriver)
};

struct HeadlessDriveResult {
    bool loaded = false;               // the scene was loaded (false: see the engine's log)
    bool crashed = false;              // the run ended with a crash before the time limit
    int score = 0;                     // the run's score
    int coinsBanked = 0;               // growth of the stored balance "coin"
    std::vector<std::string> unlocks;  // stored unlock keys whose notices were shown
    long long frames = 0;              // frames simulated
    double gameSeconds = 0.0;          // game time at the end
    double crashSeconds = 0.0;         // game time of the crash contact (the time limit when none came)
};

// Gets the engine ready for the drive scenes, loads the race scene `scene`
// and finds its game; the scene's Manager_Game, or null (logged) when the
// scene cannot be loaded or has no car tagged "kocsi" or no Manager_Game.
// Nothing is drawn: model files are read only when a mesh is asked for.
Manager_Game* LoadRaceScene(zd::Engine& engine, const std::filesystem::path& assetsFolder,
                            const std::string& scene = kDriveSceneName);

// Puts the self-driving controller on the race scene's car (null when there is none).
AutoDriver* PutSelfDriver(zd::Engine& engine, float skill = 1.0f);

// LoadRaceScene and PutSelfDriver with the drive scene.
Manager_Game* BeginHeadlessDrive(zd::Engine& engine, const std::filesystem::path& assetsFolder);

// One run's result as the frames go by: taken from the moment it is made
// (the balance before, the first frame) and read at any frame.
class HeadlessDriveWatch {
  public:
    // `game` null: the scene did not load, and the result says so.
    HeadlessDriveWatch(zd::Engine& engine, Manager_Game* game);
    // A run that may start without a race (a replayed window run from the
    // menu): the scene loaded, and the watch takes the race's game when
    // one comes into play.
    static HeadlessDriveWatch FindingTheGame(zd::Engine& engine);

    // Crashed and frozen (the crash reaction has run its course), or the
    // game is gone, or `timeLimit` seconds of game time have passed.
    bool Over(double timeLimit) const;
    // Call after every frame: notes the game time of the crash contact.
    void AfterFrame();
    HeadlessDriveResult Result() const;

  private:
    zd::Engine& engine_;
    zd::Ref<Manager_Game> game_;
    bool loaded_ = false;
    bool finding_ = false;  // takes the game when one comes into play
    int balanceBefore_ = 0;
    int startFrame_ = 0;
    float startReal_ = 0.0f;
    double crashSeconds_ = -1.0;
};

HeadlessDriveResult RunHeadlessDrive(zd::Engine& engine, const HeadlessDriveOptions& options = {});

// "crashed after 12.5 s\nscore 120\ncoins banked 120\nunlocks none\nframes 1234\n" and the like.
void PrintHeadlessDriveResult(std::ostream& out, const HeadlessDriveResult& result);
