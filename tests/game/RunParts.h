#pragma once
// Recording stand-ins for the parts the run controller and the player data
// reach through their interfaces. Each call on one is written as
// "Class.Operation(arguments)", named after the real class it stands in for,
// into the list the test points it at, so one list shows the order of calls
// across every part. They do nothing else but keep what the callers read
// back: the screen asked for, the power-up that runs, the track's
// directions, and whether the player stays enabled after a game over.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/Chaser.h"
#include "game/FollowCamera.h"
#include "game/Missions.h"
#include "game/PlayerInput.h"
#include "game/PowerUps.h"
#include "game/RunnerCharacter.h"
#include "game/Screens.h"
#include "game/Track.h"

namespace Corvane::Game::test {

class Calls {
  public:
    void Add(std::string call) { list_.push_back(std::move(call)); }
    // The calls so far; the list starts again empty.
    std::vector<std::string> Take() { return std::exchange(list_, {}); }
    const std::vector<std::string>& list() const { return list_; }

  private:
    std::vector<std::string> list_;
};

// One argument as the lists show it: true/false, enumerations by name,
// numbers in their shortest form, vectors as x,y,z.
std::string ArgText(bool v);
std::string ArgText(int v);
std::string ArgText(float v);
std::string ArgText(const glm::vec3& v);
std::string ArgText(const std::string& v);
std::string ArgText(GameOverType v);
std::string ArgText(PowerUpTypes v);
std::string ArgText(GUIState v);
std::string ArgText(TutorialType v);

// "name" without arguments, "name(a,b)" with.
template <class... A>
std::string CallText(std::string_view name, const A&... args) {
    std::string s(name);
    if constexpr (sizeof...(A) > 0) {
        s += '(';
        ((s += ArgText(args), s += ','), ...);
        s.back() = ')';
    }
    return s;
}

// A part whose calls go to `calls` while it is set.
template <class Part>
class Recording : public Part {
  public:
    Calls* calls = nullptr;

  protected:
    template <class... A>
    void Record(std::string_view name, const A&... args) {
        if (calls) calls->Add(CallText(name, args...));
    }
};

class FakeTrack final : public Recording<Track> {
    ZD_COMPONENT(FakeTrack)
  public:
    bool startupLayout = false;  // what ShowStartupObjects answers
    glm::vec3 moveDirection{0.0f, 0.0f, 1.0f};
    float reviveMoveBackDistance = -20.0f;

    void ResetValues() override { Record("InfiniteObjectGenerator.ResetValues"); }
    bool ShowStartupObjects(bool tutorial) override {
        Record("InfiniteObjectGenerator.ShowStartupObjects", tutorial);
        return startupLayout;
    }
    void SpawnObjectRun(bool activateImmediately) override {
        Record("InfiniteObjectGenerator.SpawnObjectRun", activateImmediately);
    }
    void ReadyFromReset() override { Record("InfiniteObjectGenerator.ReadyFromReset"); }
    void PrepareForRevive(bool retry) override { Record("InfiniteObjectGenerator.PrepareForRevive", retry); }
    void MoveObjects(float moveDistance) override {
        Record("InfiniteObjectGenerator.MoveObjects", moveDistance);
    }
    const glm::vec3& GetMoveDirection() const override { return moveDirection; }
    void SetMoveDirection(const glm::vec3& newDirection) override { moveDirection = newDirection; }
    bool UpdateSpawnDirection(const glm::vec3&, bool, bool, bool, glm::vec3& turnOffset) override {
        turnOffset = glm::vec3(0.0f);
        return false;
    }
    glm::vec3 GetTurnOffset() const override { return glm::vec3(0.0f); }
    float GetSlotDistance() const override { return 2.0f; }
    float GetReviveMoveBackDistance() const override { return reviveMoveBackDistance; }
};

// On the character template; the run controller instantiates it.
class FakeCharacter final : public Recording<RunnerCharacter> {
    ZD_COMPONENT(FakeCharacter)
  public:
    bool airborne = false;  // GameOver leaves it enabled, as a fall that has to finish does

    void Visit(zd::Fields& f) override { f.Field("airborne", airborne); }
    void StartGame() override { Record("PlayerController.StartGame"); }
    void GameOver(GameOverType gameOverType) override {
        Record("PlayerController.GameOver", gameOverType);
        SetEnabled(airborne);
    }
    void ResetValues(bool fromRevive) override { Record("PlayerController.ResetValues", fromRevive); }
    void UpdateForwardVector(const glm::vec3& forward) override {
        Record("PlayerController.UpdateForwardVector", forward);
    }
    void ActivatePowerUp(PowerUpTypes powerUpType, bool activate) override {
        Record("PlayerController.ActivatePowerUp", powerUpType, activate);
    }
    void ObstacleCollision(InfiniteObjects::ObstacleObject*, const glm::vec3& position) override {
        Record("PlayerController.ObstacleCollision", position);
    }
    void TransitionHeight(float amount) override { Record("PlayerController.TransitionHeight", amount); }
    void CoinCollected(bool primaryCoin) override { Record("PlayerController.CoinCollected", primaryCoin); }
};

// On the chase template; the run controller instantiates it.
class FakeChaser final : public Recording<Chaser> {
    ZD_COMPONENT(FakeChaser)
  public:
    void GameOver(GameOverType gameOverType) override { Record("ChaseController.GameOver", gameOverType); }
    void Reset(bool fromRespawn) override { Record("ChaseController.Reset", fromRespawn); }
    void TransitionHeight(float amount) override { Record("ChaseController.TransitionHeight", amount); }
};

class FakeCamera final : public Recording<FollowCamera> {
    ZD_COMPONENT(FakeCamera)
  public:
    void OnEnable() override { Record("CameraController.enabled", true); }
    void OnDisable() override { Record("CameraController.enabled", false); }
};

class FakeInput final : public Recording<PlayerInput> {
    ZD_COMPONENT(FakeInput)
  public:
    void StartGame() override { Record("InputController.StartGame"); }
    void GameOver() override { Record("InputController.GameOver"); }
};

class FakeScreens final : public Recording<Screens> {
    ZD_COMPONENT(FakeScreens)
  public:
    GUIState shown = GUIState::MainMenu;  // the last ShowGUI

    void ShowGUI(GUIState state) override {
        Record("GUIManager.ShowGUI", state);
        shown = state;
    }
    void ActivatePowerUp(PowerUpTypes powerUpType, bool active, float length) override {
        Record("GUIManager.ActivatePowerUp", powerUpType, active, length);
    }
    void SetInGameScore(int score) override { Record("GUIManager.SetInGameScore", score); }
    void SetInGameCoinCount(int coins, bool primaryCoins) override {
        Record("GUIManager.SetInGameCoinCount", coins, primaryCoins);
    }
    void ShowInGameMissionCompletePanel(const std::string& text) override {
        Record("GUIManager.ShowInGameMissionCompletePanel", text);
    }
    void ShowTutorial(bool show, TutorialType tutorial) override {
        Record("GUIManager.ShowTutorial", show, tutorial);
    }
};

class FakePowerUps final : public Recording<PowerUps> {
    ZD_COMPONENT(FakePowerUps)
  public:
    PowerUpTypes active = PowerUpTypes::None;

    PowerUpTypes GetActivePowerUp() const override { return active; }
    void ActivatePowerUp(PowerUpTypes powerUpType) override {
        Record("PowerUpManager.ActivatePowerUp", powerUpType);
        active = powerUpType;
    }
    void DeactivatePowerUp() override {
        Record("PowerUpManager.DeactivatePowerUp");
        active = PowerUpTypes::None;
    }
    void ResetValues() override {
        Record("PowerUpManager.ResetValues");
        active = PowerUpTypes::None;
    }
};

class FakeMissions final : public Recording<Missions> {
    ZD_COMPONENT(FakeMissions)
  public:
    float GetScoreMultiplier() const override { return 1.0f; }
    void GameOver() override { Record("MissionManager.GameOver"); }
};

}  // namespace Corvane::Game::test
