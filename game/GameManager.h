#pragma once
// The runner's run controller. It creates the selected character and the
// chasing object when the scene is set up, starts, pauses, ends, revives and
// restarts a run and returns to the main menu, switching the other managers
// in a fixed order and raising three events. Pickups report coins and
// power-ups through it, and the store buys characters and upgrades here.
//
// The parts in the libraries above this one (track generator, player,
// chaser, camera, input, GUI), and the power-ups and missions beside it, are
// reached through interfaces declared in game/ (Track, RunnerCharacter,
// Chaser, FollowCamera, PlayerInput, Screens, PowerUps, Missions): found in
// the scene before the first frame, or taken from the character and the
// chase object that this controller instantiates. A part that is missing or
// destroyed reads as absent and its steps are skipped.
//
// States: menu -> running (StartGame) <-> paused (PauseGame); running ->
// ending (a death report: WaitForFrameGameOver) -> ended (revive or end-game
// screen) -> reviving (TryRevive: Revive) -> running; RestartGame from ended
// or running; BackToMainMenu from any. The time scale stays 1 throughout:
// every moving or timed part stops itself through OnPauseGame.

#include <glm/vec3.hpp>

#include "game/shared/Event.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace zd {
class Node;
}

namespace Corvane::InfiniteObjects {
class ObstacleObject;
}

namespace Corvane::Game {

class AudioManager;
class Chaser;
class DataManager;
class FollowCamera;
class Missions;
class PlayerInput;
class PowerUps;
class RunnerCharacter;
class Screens;
class Track;

using GenericHandler = void();
using PauseHandler = void(bool paused);

class GameManager : public zd::Behaviour {
    ZD_COMPONENT(GameManager)
  public:
    static zd::Ref<GameManager> instance;

    Event<GenericHandler> OnPlayerSpawn;  // after a character has been created
    Event<GenericHandler> OnStartGame;    // at the end of every StartGame
    Event<PauseHandler> OnPauseGame;      // on every pause and resume

    bool godMode = false;            // reserved designer switch, read by nothing; default false
    bool enableAllPowerUps = false;  // power-ups stored at level 0 play at level 1; default false
    bool showTutorial = false;       // the track begins with the tutorial layout; default false
    bool runInBackground = false;    // keep running while in the background; default false
    bool allowRevives = false;       // offer a paid revive when a run ends; default false

    int activeCharacter = -1;     // character instantiated; -1 before the first spawn
    zd::Ref<zd::Node> character;  // the instantiated character (owned)
    bool gamePaused = false;
    bool gameActive = false;                    // between StartGame and the start of GameOver
    zd::Ref<Track> infiniteObjectGenerator;     // the track generator
    zd::Ref<RunnerCharacter> playerController;  // on the instantiated character
    zd::Ref<Screens> guiManager;                // the GUI manager
    zd::Ref<DataManager> dataManager;           // from its instance slot
    zd::Ref<AudioManager> audioManager;         // from its instance slot
    zd::Ref<PowerUps> powerUpManager;           // the power-up manager
    zd::Ref<Missions> missionManager;           // the mission manager
    zd::Ref<PlayerInput> inputController;       // the input controller
    zd::Ref<Chaser> chaseController;            // absent when no chase template is configured
    zd::Ref<FollowCamera> cameraController;     // the runner camera's controller

    // Ray casts of the revive's ground search start this far above the player.
    static constexpr float kGroundSearchHeight = 10000.0f;
    // Ground search attempts before the revive gives up and keeps the position.
    static constexpr int kGroundSearchAttempts = 5;
    // Clearance between the found ground and the bottom of the player's capsule.
    static constexpr float kGroundClearance = 0.5f;

    static void Describe(zd::TypeBuilder<GameManager>& t);
    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

    void StartGame(bool fromRestart);
    bool IsGameActive() const { return gameActive; }
    void ToggleTutorial();
    void ObstacleCollision(InfiniteObjects::ObstacleObject* obstacle, const glm::vec3& position);
    // The value of a coin collected now: 2 while DoubleCoin runs, else 1.
    int CoinCollected();
    void CoinCollected(int coinValue, bool primaryCoin);
    void ActivatePowerUp(PowerUpTypes powerUpType, bool activate);
    void GameOver(GameOverType gameOverType, bool waitForFrame);
    void TryRevive();
    void RestartGame(bool start);
    void BackToMainMenu(bool restart);
    void PauseGame(bool pause);
    void UpgradePowerUp(PowerUpTypes powerUpType);
    void SelectCharacter(int characterIndex);
    void PurchaseCharacter(int characterIndex);

    // A revive routine is running (between TryRevive and its StartGame).
    bool reviving() const { return reviving_; }
    // The end-of-frame game-over routine has not shown its screen yet.
    bool gameOverPending() const { return gameOverPending_; }

  private:
    void SpawnCharacter();
    void SpawnChaseObject();
    bool ReviveWillBeOffered() const;
    zd::Routine WaitForFrameGameOver(GameOverType gameOverType);
    zd::Routine Revive();
    void PlaySoundEffect(SoundEffects effect);

    bool reviving_ = false;
    bool gameOverPending_ = false;
};

}  // namespace Corvane::Game
