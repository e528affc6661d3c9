/*
 * Adds the game flow's six types to the registry it is given; a new type of this namespace needs
 * its own Add call to be registered with them.
 */
#include "game/GameTypes.h"

#include "game/AudioManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/MissionManager.h"
#include "game/PowerUpManager.h"
#include "game/StaticData.h"
#include "platform/core/TypeInfo.h"

namespace Corvane::Game {

void RegisterGameTypes(zd::TypeRegistry& registry) {
    registry.Add<GameManager>();
    registry.Add<DataManager>();
    registry.Add<StaticData>();
    registry.Add<AudioManager>();
    registry.Add<PowerUpManager>();
    registry.Add<MissionManager>();
}

}  // namespace Corvane::Game
