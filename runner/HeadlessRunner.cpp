/*
 * Plays one run from start to finish as fast as the engine can tick and gathers its figures. Some
 * are counted while it runs, by comparing a state with the frame before; the others are read from
 * the player and the data manager afterwards. The self-player has to be on the driver's node
 * before the run starts.
 */
#include "runner/HeadlessRunner.h"

#include <chrono>
#include <ostream>

#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/PowerUps.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "player/PlayerController.h"
#include "runner/RunnerDriver.h"
#include "runner/RunnerSelfPlayer.h"

namespace Corvane::Runner {

HeadlessRunResult RunHeadlessRunner(zd::Engine& engine, const HeadlessRunOptions& options) {
    HeadlessRunResult result;
    // The result still has loaded false here, which the printing below turns into a failure
    // message.
    if (!engine.LoadSceneNow(options.scene)) return result;
    engine.Tick();  // every behaviour has come alive and started: the track is laid
    Game::GameManager* gm = Game::GameManager::instance.get();
    RunnerDriver* driver = RunnerDriver::instance.get();
    if (!gm || !driver) {
        engine.log().Error("The scene has no run controller or no runner driver: " + options.scene);
        return result;
    }
    result.loaded = true;
    driver->node().AddComponent<RunnerSelfPlayer>();

    // The starting marks are taken after the first tick, so loading and laying the track count
    // neither as frames nor as time.
    const auto wallStart = std::chrono::steady_clock::now();
    const float gameStart = engine.time().time;
    const int frameStart = engine.time().frameCount;
    gm->StartGame(false);
    Game::PowerUpTypes active = Game::PowerUpTypes::None;
    bool stumbling = false;
    while (engine.time().time - gameStart < options.timeLimit) {
        engine.Tick();
        const Game::PowerUps* powerUps = gm->powerUpManager.get();
        const Game::PowerUpTypes now = powerUps ? powerUps->GetActivePowerUp() : Game::PowerUpTypes::None;
        // Counts a change to a power-up, not the frames it lasts: none, A, A, B gives 2. Picking
        // up A again while A is active adds nothing.
        if (now != active && now != Game::PowerUpTypes::None) ++result.powerUpsUsed;
        active = now;
        if (const Player::PlayerController* player = driver->Player()) {
            // Only the start of a stumble counts, so one that lasts 30 frames is one hit.
            if (player->isStumbling && !stumbling) ++result.obstacleHits;
            stumbling = player->isStumbling;
        }
        // Over once the end-of-run routine has shown its screen.
        if (!gm->IsGameActive() && !gm->gameOverPending() && !gm->reviving()) {
            result.died = true;
            break;
        }
    }
    // Read as a difference because the engine's counter already includes the tick before the run.
    result.frames = engine.time().frameCount - frameStart;
    result.gameSeconds = engine.time().time - gameStart;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (const Player::PlayerController* player = driver->Player())
        result.distance = player->totalMoveDistance;
    // Without a data manager the coins and score stay 0 and the rest of the result still stands.
    if (const Game::DataManager* dm = gm->dataManager.get()) {
        result.coins = dm->GetLevelCoins(true);
        result.secondaryCoins = dm->GetLevelCoins(false);
        result.score = dm->GetScore(true);
    }
    return result;
}

void PrintHeadlessRunResult(std::ostream& out, const HeadlessRunResult& result) {
    if (!result.loaded) {
        out << "the runner scene did not load\n";
        return;
    }
    out << (result.died ? "died after " : "still running after ") << result.gameSeconds << " s\n"
        << "distance " << static_cast<long long>(result.distance) << "\n"
        << "coins " << result.coins << " (+" << result.secondaryCoins << " secondary)\n"
        << "score " << result.score << "\n"
        << "obstacles hit " << result.obstacleHits << "\n"
        << "power-ups used " << result.powerUpsUsed << "\n"
        << "frames " << result.frames << "\n";
    // Guards the division; 120 game seconds played in 2 real ones print 60.
    if (result.wallSeconds > 0.0)
        out << "simulated seconds per second " << result.gameSeconds / result.wallSeconds << "\n";
}

}  // namespace Corvane::Runner
