/*
 * Drives a run from scene setup to its end by calling the other managers in turn. Start spawns the
 * character and looks up the collaborators that later methods use. StartGame and GameOver flip
 * gameActive, which gates application pauses, death reports and revives. A death passes through
 * GameOver twice, the second time from WaitForFrameGameOver, and Revive ends by calling StartGame
 * again. Both routines wait across frames and publish their progress in gameOverPending_ and
 * reviving_, which TryRevive tests before it starts anything.
 */
#include "game/GameManager.h"

#include <string>

#include "game/AudioManager.h"
#include "game/Chaser.h"
#include "game/DataManager.h"
#include "game/FollowCamera.h"
#include "game/Missions.h"
#include "game/PlayerInput.h"
#include "game/PowerUps.h"
#include "game/RunnerCharacter.h"
#include "game/Screens.h"
#include "game/Track.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(GameManager, "Corvane.Game.GameManager")

zd::Ref<GameManager> GameManager::instance;

void GameManager::Describe(zd::TypeBuilder<GameManager>& t) {
    t.Method("StartGame", &GameManager::StartGame);
    t.Method("ToggleTutorial", &GameManager::ToggleTutorial);
    t.Method("TryRevive", &GameManager::TryRevive);
    t.Method("RestartGame", &GameManager::RestartGame);
    t.Method("BackToMainMenu", &GameManager::BackToMainMenu);
    t.Method("PauseGame", &GameManager::PauseGame);
    t.Method("SelectCharacter", &GameManager::SelectCharacter);
    t.Method("PurchaseCharacter", &GameManager::PurchaseCharacter);
}

// Only the designer switches are listed; run state and the references to other managers are set by
// code.
void GameManager::Visit(zd::Fields& f) {
    f.Field("godMode", godMode);
    f.Field("enableAllPowerUps", enableAllPowerUps);
    f.Field("showTutorial", showTutorial);
    f.Field("runInBackground", runInBackground);
    f.Field("allowRevives", allowRevives);
}

void GameManager::OnCreate() {
    // Filled at creation so that other components can copy it in their Start, as MissionManager
    // does.
    instance = this;
}

void GameManager::OnDestroy() {
    // If another manager has taken the slot since, destroying this one must not empty it.
    if (instance.get() == this) instance = nullptr;
}

// --- setting up

void GameManager::Start() {
    AudioManager::SetListenerVolume(engine(), 1.0f);
    engine().SetTimeScale(1.0f);

    dataManager = DataManager::instance;
    // The player data must be loaded before templates are read through it,
    // whichever of the two the scene starts first.
    if (DataManager* dm = dataManager.get()) dm->EnsureLoaded();
    engine().application().runInBackground = runInBackground;
    // -1 differs from every valid index, so the equality test in SpawnCharacter cannot skip the
    // first spawn.
    activeCharacter = -1;
    // Needs dataManager from above. It raises OnPlayerSpawn before the lookups below, so a handler
    // of the first spawn cannot count on guiManager and the others being set.
    SpawnCharacter();

    guiManager = engine().FindComponent<Screens>();
    audioManager = AudioManager::instance;
    missionManager = engine().FindComponent<Missions>();
    infiniteObjectGenerator = engine().FindComponent<Track>();
    powerUpManager = engine().FindComponent<PowerUps>();
    inputController = engine().FindComponent<PlayerInput>();
    cameraController = engine().FindComponent<FollowCamera>();

    SpawnChaseObject();
}

// Brings the character in the scene in line with the stored selection. With an unchanged selection
// it does nothing and raises no event.
void GameManager::SpawnCharacter() {
    DataManager* dm = dataManager.get();
    if (!dm) return;
    const int selected = dm->GetSelectedCharacter();
    if (activeCharacter == selected) return;
    if (zd::Node* old = character.get()) engine().Destroy(old);
    character = nullptr;
    // Recorded before the template lookup: if character 2 has no template, the error is logged
    // once and a later call with 2 still selected returns at the test above.
    activeCharacter = selected;
    const zd::Template* tmpl = dm->GetCharacterTemplate(selected);
    if (!tmpl) {
        engine().log().Error("GameManager: no character template for character " + std::to_string(selected));
        return;
    }
    character = engine().Instantiate(*tmpl);
    playerController = character->GetComponentInChildren<RunnerCharacter>(true);
    // Raised after playerController is set, so handlers can already reach the new runner.
    OnPlayerSpawn.Raise();
}

void GameManager::SpawnChaseObject() {
    const DataManager* dm = dataManager.get();
    const zd::Template* tmpl = dm ? dm->GetChaseObjectTemplate() : nullptr;
    if (!tmpl) return;
    zd::Node* chaser = engine().Instantiate(*tmpl);
    chaseController = chaser->GetComponentInChildren<Chaser>(true);
}

// --- the run

void GameManager::StartGame(bool /*fromRestart*/) {
    engine().SetTimeScale(1.0f);
    AudioManager::SetListenerVolume(engine(), 1.0f);
    gameActive = true;
    if (auto* input = inputController.get()) input->StartGame();
    if (auto* gui = guiManager.get()) gui->ShowGUI(GUIState::InGame);
    if (auto* audio = audioManager.get()) audio->PlayBackgroundMusic(true);
    if (auto* player = playerController.get()) player->StartGame();
    // Raised last, when input, GUI, music and player have been started. MissionManager begins its
    // in-run checks from this event.
    OnStartGame.Raise();
}

void GameManager::PauseGame(bool pause) {
    // A repeated notice would make every timed part count its pause twice.
    if (pause == gamePaused) return;
    if (auto* gui = guiManager.get()) gui->ShowGUI(pause ? GUIState::Pause : GUIState::InGame);
    if (auto* audio = audioManager.get()) audio->PlayBackgroundMusic(!pause);
    OnPauseGame.Raise(pause);
    if (auto* input = inputController.get()) input->SetEnabled(!pause);
    // Written last, so gamePaused still holds the old state during the calls above: while
    // PauseGame(true) raises its event the flag reads false. Handlers must go by their argument.
    gamePaused = pause;
}

// Only a running run is paused by the application; its coming back never
// resumes (the player resumes through the pause screen), and a resume notice
// for a run that is not paused is not passed on.
void GameManager::OnAppPause(bool paused) {
    if (paused && !gamePaused && gameActive) PauseGame(true);
}

void GameManager::OnAppFocus(bool focused) {
    // If a pause notice and a focus loss arrive together, the second finds gamePaused set and does
    // nothing.
    if (!focused && !gamePaused && gameActive) PauseGame(true);
}

// Asked twice for a death: GameOver uses it to decide whether the data manager closes the run, and
// WaitForFrameGameOver uses it two seconds later to choose the screen. A change here affects both.
bool GameManager::ReviveWillBeOffered() const {
    const DataManager* dm = dataManager.get();
    return allowRevives && dm && !dm->hasBeenRevived && dm->CanPurchaseRevive();
}

// With waitForFrame true this only clears gameActive, tells the player and starts the routine,
// which calls back with false for the rest. That second pass must get past the gameActive test,
// which is why the test applies only to the first.
void GameManager::GameOver(GameOverType gameOverType, bool waitForFrame) {
    // A second death report while the run is ending is ignored.
    if (!gameActive && waitForFrame) return;
    gameActive = false;

    if (waitForFrame) {
        if (auto* player = playerController.get()) player->GameOver(gameOverType);
        StartRoutine("WaitForFrameGameOver", &GameManager::WaitForFrameGameOver, gameOverType);
        return;
    }

    if (auto* input = inputController.get()) input->GameOver();
    // Missions are checked before the data manager closes the run, because MissionManager adds the
    // ending run to the play count itself. With 4 stored runs and a goal of 5, the mission
    // completes here; a run already stored would count twice.
    if (auto* missions = missionManager.get()) missions->GameOver();
    // A quit never leads to the revive screen, so its run is over for good.
    if (gameOverType == GameOverType::Quit || !ReviveWillBeOffered())
        if (auto* dm = dataManager.get()) dm->GameOver();
    // On a death the player was told in the first pass, so it is told again only if its component
    // is still enabled.
    if (auto* player = playerController.get())
        if (player->enabled()) player->GameOver(gameOverType);
    if (auto* chaser = chaseController.get()) chaser->GameOver(gameOverType);
    if (auto* audio = audioManager.get()) audio->PlayBackgroundMusic(false);
    if (gameOverType != GameOverType::Quit) PlaySoundEffect(SoundEffects::GameOverSoundEffect);
}

zd::Routine GameManager::WaitForFrameGameOver(GameOverType gameOverType) {
    // Blocks TryRevive until the screen is due; cleared just before ShowGUI, so a revive chosen on
    // that screen is accepted.
    gameOverPending_ = true;
    co_await zd::WaitForEndOfFrame();
    GameOver(gameOverType, false);
    co_await zd::WaitForSeconds(2.0);
    gameOverPending_ = false;
    if (auto* gui = guiManager.get())
        gui->ShowGUI(ReviveWillBeOffered() ? GUIState::Revive : GUIState::EndGame);
}

void GameManager::TryRevive() {
    // Only an ended run is revived, and only once per acceptance: a second
    // tap while the revive runs would charge it twice.
    if (reviving_ || gameActive || gameOverPending_) return;
    const DataManager* dm = dataManager.get();
    if (!dm || !dm->CanPurchaseRevive()) return;
    StartRoutine("Revive", &GameManager::Revive);
}

zd::Routine GameManager::Revive() {
    reviving_ = true;
    // Booked before the ground search and not undone if that fails: the run then resumes at the
    // position read below.
    if (auto* dm = dataManager.get()) dm->Revive();
    auto* generator = infiniteObjectGenerator.get();
    if (generator) generator->PrepareForRevive(false);
    if (auto* camera = cameraController.get()) camera->SetEnabled(false);
    if (auto* player = playerController.get()) player->ResetValues(true);

    // Held as a Ref because the routine waits across frames, during which the node may be
    // destroyed.
    zd::Ref<zd::Node> playerTransform;
    if (auto* player = playerController.get()) playerTransform = &player->node();
    int retry = 0;
    const glm::vec3 moveDirection = generator ? generator->GetMoveDirection() : glm::vec3(0.0f, 0.0f, 1.0f);
    if (auto* player = playerController.get())
        if (!zd::VecEqual(player->node().forward(), moveDirection))
            player->UpdateForwardVector(moveDirection);

    // Read after ResetValues, so the search starts where the reset left the player. Only this copy
    // changes during the search; the node is moved once at the end.
    glm::vec3 position = playerTransform ? playerTransform->position() : glm::vec3(0.0f);
    const int platformMask = zd::LayerMask::GetMask(engine(), {"Platform"});
    while (retry < kGroundSearchAttempts) {
        co_await zd::WaitForEndOfFrame();
        zd::RaycastHit hit;
        const glm::vec3 origin = position + glm::vec3(0.0f, kGroundSearchHeight, 0.0f);
        if (engine().Get<zd::PhysicsWorld>().Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), zd::kInfinity,
                                                     platformMask, hit)) {
            float centre = 0.0f;
            if (auto* player = playerController.get())
                if (auto* capsule = player->GetComponent<zd::CapsuleCollider>()) centre = capsule->center.y;
            // With ground at 2, a capsule centre of 1 and the clearance of 0.5, the player is
            // placed at 3.5; without a capsule, at 2.5.
            position.y = hit.point.y + centre + kGroundClearance;
            break;
        }
        // Fetched again because the pointer taken before the wait may no longer be valid.
        generator = infiniteObjectGenerator.get();
        // A miss shifts the track, not the player, by a tenth of the move-back distance. With a
        // distance of 20 that is -2 per miss, -10 after five.
        if (generator) generator->MoveObjects(-0.1f * generator->GetReviveMoveBackDistance());
        ++retry;
    }

    // No wait follows from here on, so the resets, the camera's return, the move and the new start
    // happen together.
    if (auto* powerUps = powerUpManager.get()) powerUps->ResetValues();
    if (auto* chaser = chaseController.get()) chaser->Reset(true);
    if (auto* camera = cameraController.get()) camera->SetEnabled(true);
    if (playerTransform) playerTransform->SetPosition(position);
    // Turned after Reset, so the chaser faces the player's direction whatever rotation the reset
    // left.
    if (auto* chaser = chaseController.get())
        if (playerTransform) chaser->node().SetRotation(zd::LookRotation(playerTransform->forward()));
    // Cleared before StartGame, so OnStartGame handlers see reviving() as false; gameActive then
    // keeps TryRevive blocked.
    reviving_ = false;
    StartGame(false);
}

void GameManager::RestartGame(bool /*start*/) {
    // A restart from the pause screen ends the pause first, so that every
    // part that stopped itself for it runs again.
    if (gamePaused) {
        // Raised directly, because PauseGame(false) would also show the in-game screen and start
        // the music for a run about to end.
        OnPauseGame.Raise(false);
        gamePaused = false;
    }
    // Must come before ResetValues, while the score and coins of the old run can still be checked
    // for missions. Quit also closes the run in the data manager without considering a revive, and
    // plays no game-over sound.
    GameOver(GameOverType::Quit, false);
    if (auto* dm = dataManager.get()) dm->ResetValues();
    if (auto* player = playerController.get()) player->ResetValues(false);
    StartGame(false);
}

void GameManager::BackToMainMenu(bool restart) {
    if (gamePaused) {
        OnPauseGame.Raise(false);
        gamePaused = false;
        GameOver(GameOverType::Quit, false);
    }
    if (restart) RestartGame(false);
    // Comes last because the StartGame inside RestartGame shows the in-game screen.
    if (auto* gui = guiManager.get()) gui->ShowGUI(GUIState::MainMenu);
}

void GameManager::ToggleTutorial() {
    showTutorial = !showTutorial;
    auto* generator = infiniteObjectGenerator.get();
    if (!generator) return;
    // The track is cleared before it is laid out anew. Without the tutorial, a false result from
    // ShowStartupObjects(false) leads to an ordinary object run being spawned instead.
    generator->ResetValues();
    if (showTutorial) {
        generator->ShowStartupObjects(true);
    } else if (!generator->ShowStartupObjects(false)) {
        generator->SpawnObjectRun(false);
    }
    generator->ReadyFromReset();
}

// --- pickups

// The player stumbles (and the chaser closes in); the run goes on.
void GameManager::ObstacleCollision(InfiniteObjects::ObstacleObject* obstacle, const glm::vec3& position) {
    PlaySoundEffect(SoundEffects::ObstacleCollisionSoundEffect);
    if (auto* player = playerController.get()) player->ObstacleCollision(obstacle, position);
}

// Only reports the value; the overload below is what adds coins to the player data.
int GameManager::CoinCollected() {
    PlaySoundEffect(SoundEffects::CoinSoundEffect);
    const PowerUps* powerUps = powerUpManager.get();
    return powerUps && powerUps->GetActivePowerUp() == PowerUpTypes::DoubleCoin ? 2 : 1;
}

void GameManager::CoinCollected(int coinValue, bool primaryCoin) {
    if (auto* dm = dataManager.get()) dm->AddToCoins(coinValue, primaryCoin);
}

void GameManager::ActivatePowerUp(PowerUpTypes powerUpType, bool activate) {
    if (activate) {
        PlaySoundEffect(SoundEffects::PowerUpSoundEffect);
        if (auto* powerUps = powerUpManager.get()) {
            // Ends a power-up that is still running before the new one begins. Deactivation
            // (activate false) skips this block and informs only the player and the GUI.
            powerUps->DeactivatePowerUp();
            powerUps->ActivatePowerUp(powerUpType);
        }
    }
    if (auto* player = playerController.get()) player->ActivatePowerUp(powerUpType, activate);
    if (auto* gui = guiManager.get()) {
        const DataManager* dm = dataManager.get();
        gui->ActivatePowerUp(powerUpType, activate, dm ? dm->GetPowerUpLength(powerUpType) : 0.0f);
    }
}

void GameManager::PlaySoundEffect(SoundEffects effect) {
    if (auto* audio = audioManager.get()) audio->PlaySoundEffect(effect);
}

// --- store

void GameManager::UpgradePowerUp(PowerUpTypes powerUpType) {
    DataManager* dm = dataManager.get();
    if (!dm) return;
    const int cost = dm->GetPowerUpCost(powerUpType);
    // -1: already at the top level; buying would add a coin and overrun the table.
    if (cost == -1 || dm->totalCoins < cost) return;
    dm->UpgradePowerUp(powerUpType);
    // Uses the price read before the upgrade, since asking again at the new level could give a
    // different one. Exactly enough coins suffice: 300 coins at a cost of 300 leave 0.
    dm->AdjustTotalCoins(-cost, true);
}

void GameManager::SelectCharacter(int characterIndex) {
    DataManager* dm = dataManager.get();
    if (!dm) return;
    // A cost of -1 marks an owned character, so one not yet bought cannot be selected. Only the
    // stored selection changes; SpawnCharacter reads it from Start.
    if (dm->GetCharacterCost(characterIndex) == -1 && characterIndex != dm->GetSelectedCharacter())
        dm->SetSelectedCharacter(characterIndex);
}

void GameManager::PurchaseCharacter(int characterIndex) {
    DataManager* dm = dataManager.get();
    // The index is checked against the character count before it is used for any lookup.
    if (!dm || characterIndex < 0 || characterIndex >= dm->GetCharacterCount()) return;
    const int cost = dm->GetCharacterCost(characterIndex);
    // -1: already owned; buying again would add a coin.
    if (cost == -1 || dm->totalCoins < cost) return;
    dm->PurchaseCharacter(characterIndex);
    dm->SetSelectedCharacter(characterIndex);
    dm->AdjustTotalCoins(-cost, true);
}

}  // namespace Corvane::Game
