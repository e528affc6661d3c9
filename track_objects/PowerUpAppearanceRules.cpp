/*
 * Asks for the power-up's level before the shared collidable rules, so a level of 0 or absent
 * player data refuses the placement outright.
 */
#include "track_objects/PowerUpAppearanceRules.h"

#include "game/DataManager.h"
#include "platform/core/Node.h"
#include "track_objects/PowerUpObject.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(PowerUpAppearanceRules, "PowerUpAppearanceRules")

void PowerUpAppearanceRules::Init() {
    CollidableAppearanceRules::Init();
    // Fetched only here: if no instance exists yet when Init runs, CanSpawnObject refuses until a
    // later Init finds one.
    dataManager = Game::DataManager::instance;
    const auto* powerUp = node().GetComponent<InfiniteObjects::PowerUpObject>();
    powerUpType = powerUp ? powerUp->powerUpType : Game::PowerUpTypes::None;
}

bool PowerUpAppearanceRules::CanSpawnObject(float distance, const ObjectSpawnData& spawnData) {
    const Game::DataManager* data = dataManager.get();
    if (!data || data->GetPowerUpLevel(powerUpType) == 0) return false;
    return CollidableAppearanceRules::CanSpawnObject(distance, spawnData);
}

}  // namespace Corvane::InfiniteGenerator
