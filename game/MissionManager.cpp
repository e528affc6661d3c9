#include "game/MissionManager.h"

#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/Screens.h"
#include "platform/core/Engine.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(MissionManager, "Corvane.Game.MissionManager")

zd::Ref<MissionManager> MissionManager::instance;

namespace {

constexpr const char* kInGameCheck = "InGameCheckForCompletedMissions";

int TrackOf(MissionType m) {
    return static_cast<int>(m) / 4;
}

// Missions completed on a track whose current mission is `m`.
int CompletedOnTrack(MissionType m) {
    return static_cast<int>(m) % 4;
}

}  // namespace

std::string MissionManager::MissionKey(int track) {
    return "Mission" + std::to_string(track);
}

void MissionManager::Visit(zd::Fields& f) {
    f.Field("scoreMultiplierIncrement", scoreMultiplierIncrement);
    f.Field("instantGUINotification", instantGUINotification);
    f.Field("instantGUINotificationUpdateInterval", instantGUINotificationUpdateInterval);
}

void MissionManager::OnCreate() {
    instance = this;
}

void MissionManager::Start() {
    dataManager = DataManager::instance;
    LoadProgress();
    gameManager_ = GameManager::instance;
    if (instantGUINotification) guiManager = engine().FindComponent<Screens>();
    // Followed with or without the in-run checks: the end of a run is
    // checked only for a run that started.
    if (GameManager* gm = gameManager_.get()) gm->OnStartGame.Subscribe(this, &MissionManager::StartGame);
}

void MissionManager::OnDestroy() {
    if (GameManager* gm = gameManager_.get()) {
        gm->OnStartGame.Unsubscribe(this, &MissionManager::StartGame);
        gm->OnPauseGame.Unsubscribe(this, &MissionManager::GamePaused);
    }
    if (instance.get() == this) instance = nullptr;
}

void MissionManager::LoadProgress() {
    scoreMultiplier = 1.0f;
    const zd::Settings& s = engine().settings();
    for (int t = 0; t < kTrackCount; ++t) {
        int value = s.GetInt(MissionKey(t), -1);
        // Absent, or a value that is not one of this track's (a damaged
        // store): the track starts at its novice mission.
        if (value < 4 * t || value > 4 * t + 3) value = 4 * t;
        const auto mission = static_cast<MissionType>(value);
        activeMissions[static_cast<std::size_t>(t)] = mission;
        scoreMultiplier += scoreMultiplierIncrement * static_cast<float>(CompletedOnTrack(mission));
    }
}

MissionType MissionManager::GetMission(int track) const {
    if (track < 0 || track >= kTrackCount) return MissionType::None;
    return activeMissions[static_cast<std::size_t>(track)];
}

bool MissionManager::Completed(MissionType mission, bool inGame) const {
    const DataManager* dm = dataManager.get();
    if (!dm) return false;
    const int goal = dm->GetMissionGoal(mission);
    switch (TrackOf(mission)) {
        case 0:
            return dm->GetScore(false) >= goal;
        case 1:
            return dm->levelCoins >= goal;
        case 2:
            // At the end of a run the run that ends counts.
            return dm->GetPlayCount() + (inGame ? 0 : 1) >= goal;
        default:
            return false;
    }
}

MissionType MissionManager::CheckForCompletedMissions(bool inGame) {
    for (const MissionType m : activeMissions) {
        if (CompletedOnTrack(m) == 3) continue;  // a completed track is never tested
        if (Completed(m, inGame)) {
            MissionComplete(m);
            return m;
        }
    }
    return MissionType::None;
}

void MissionManager::MissionComplete(MissionType missionType) {
    if (CompletedOnTrack(missionType) != 3) {
        const int track = TrackOf(missionType);
        const auto next = static_cast<MissionType>(static_cast<int>(missionType) + 1);
        activeMissions[static_cast<std::size_t>(track)] = next;
        scoreMultiplier += scoreMultiplierIncrement;
        engine().settings().SetInt(MissionKey(track), static_cast<int>(next));
    }
    OnMissionComplete.Raise(missionType);
}

void MissionManager::StartGame() {
    runActive_ = true;
    if (GameManager* gm = gameManager_.get()) {
        // A start without a game over before it (a second StartGame) would
        // otherwise follow every pause twice.
        gm->OnPauseGame.Unsubscribe(this, &MissionManager::GamePaused);
        gm->OnPauseGame.Subscribe(this, &MissionManager::GamePaused);
    }
    if (instantGUINotification) {
        StopRoutine(kInGameCheck);
        StartRoutine(kInGameCheck, &MissionManager::InGameCheckForCompletedMissions);
    }
}

zd::Routine MissionManager::InGameCheckForCompletedMissions() {
    for (;;) {
        co_await zd::WaitForSeconds(instantGUINotificationUpdateInterval);
        const MissionType m = CheckForCompletedMissions(true);
        if (m == MissionType::None) continue;
        const DataManager* dm = dataManager.get();
        if (Screens* gui = guiManager.get(); gui && dm)
            gui->ShowInGameMissionCompletePanel(dm->GetMissionCompleteText(m));
    }
}

void MissionManager::GamePaused(bool paused) {
    if (!instantGUINotification) return;
    StopRoutine(kInGameCheck);
    if (!paused) StartRoutine(kInGameCheck, &MissionManager::InGameCheckForCompletedMissions);
}

void MissionManager::GameOver() {
    // A run that has ended already (a restart or a quit from the end-of-run
    // screen ends it again) is not checked twice: the play count may hold
    // it by now, and the check would count it once more.
    if (runActive_) CheckForCompletedMissions(false);
    runActive_ = false;
    if (GameManager* gm = gameManager_.get()) gm->OnPauseGame.Unsubscribe(this, &MissionManager::GamePaused);
    StopRoutine(kInGameCheck);
}

}  // namespace Corvane::Game
