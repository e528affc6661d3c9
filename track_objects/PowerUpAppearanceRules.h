#pragma once
// A power-up's appearance rules: it is placed only once the player has
// bought it (its level is above 0), and then as a collidable.

#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"
#include "track_objects/CollidableAppearanceRules.h"

namespace Corvane::Game {
class DataManager;
}  // namespace Corvane::Game

namespace Corvane::InfiniteGenerator {

class PowerUpAppearanceRules : public CollidableAppearanceRules {
    ZD_COMPONENT(PowerUpAppearanceRules)
  public:
    // Also takes the player data and the type of the power-up on the same template.
    void Init() override;
    bool CanSpawnObject(float distance, const ObjectSpawnData& spawnData) override;

  private:
    Game::PowerUpTypes powerUpType = Game::PowerUpTypes::None;  // the power-up on the same template
    zd::Ref<Game::DataManager> dataManager;                     // the player data's live instance
};

}  // namespace Corvane::InfiniteGenerator

namespace Corvane::InfiniteObjects {
using InfiniteGenerator::PowerUpAppearanceRules;
}  // namespace Corvane::InfiniteObjects
