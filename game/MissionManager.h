#pragma once
// Runs the three mission tracks (score, primary coins in one run, runs
// played) and keeps the score multiplier that completed missions raise.
//
// Track t owns the mission values 4t .. 4t + 3 (novice, competent, expert,
// complete); a value mod 4 is the number of missions completed on it. The
// current mission of each track is stored under "Mission{t}" (absent: the
// novice mission), so the multiplier, 1 + increment x missions completed,
// is rebuilt from the stored progress whenever the manager starts.
//
// During a run the active missions are checked every
// instantGUINotificationUpdateInterval seconds and a completion is
// announced on the GUI's banner at once; the end of a run checks once more,
// counting the run that ends in the play count (a run ended twice is checked
// once). One check completes at most one mission, tracks tested in order.

#include <array>
#include <string>

#include "game/Missions.h"
#include "game/shared/Event.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"

namespace Corvane::Game {

class DataManager;
class GameManager;
class Screens;

using MissionCompleteHandler = void(MissionType missionType);

class MissionManager : public Missions {
    ZD_COMPONENT(MissionManager)
  public:
    static zd::Ref<MissionManager> instance;
    static constexpr int kTrackCount = 3;

    Event<MissionCompleteHandler> OnMissionComplete;  // raised for every completed mission

    float scoreMultiplierIncrement = 0.0f;  // added to the multiplier per completed mission, default 0
    bool instantGUINotification = true;     // check during the run and announce at once, default true
    float instantGUINotificationUpdateInterval = 0.1f;  // seconds between in-run checks, > 0, default 0.1

    std::array<MissionType, kTrackCount> activeMissions{};  // current mission of each track
    float scoreMultiplier = 1.0f;                           // 1 + increment x missions completed
    zd::Ref<DataManager> dataManager;
    zd::Ref<Screens> guiManager;

    // "Mission{t}".
    static std::string MissionKey(int track);

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // The current mission of `track` (0..2); None for another index.
    MissionType GetMission(int track) const;
    float GetScoreMultiplier() const override { return scoreMultiplier; }
    // Completes the first active mission (tracks in order) whose goal the run
    // has reached and returns it; None when there is none. At the end of a
    // run (`inGame` false) the run that ends counts in the play count.
    MissionType CheckForCompletedMissions(bool inGame);
    // Advances the mission's track (unless it is already complete), raises
    // the multiplier, stores the progress and raises OnMissionComplete.
    void MissionComplete(MissionType missionType);
    // On the run controller's OnStartGame.
    void StartGame();
    // On the run controller's OnPauseGame during a run.
    void GamePaused(bool paused);
    // The end of a run: one more check, and the in-run checks stop.
    void GameOver() override;

  private:
    zd::Routine InGameCheckForCompletedMissions();
    bool Completed(MissionType mission, bool inGame) const;
    void LoadProgress();

    zd::Ref<GameManager> gameManager_;  // whose events this manager follows
    bool runActive_ = false;            // between StartGame and GameOver
};

}  // namespace Corvane::Game
