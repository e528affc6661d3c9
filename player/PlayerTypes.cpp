/*
 * Passes each player component type to the registry with its own Add call and keeps no state. A
 * component that lacks a call here is not registered by this function, even if its header is
 * included above.
 */
#include "player/PlayerTypes.h"

#include "platform/core/TypeInfo.h"
#include "player/CameraController.h"
#include "player/ChaseController.h"
#include "player/CoinMagnetTrigger.h"
#include "player/DeathTrigger.h"
#include "player/InputController.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"
#include "player/ProjectileManager.h"
#include "player/ProjectileObject.h"
#include "player/TurnTrigger.h"
#include "player/TutorialTrigger.h"
#include "player/matrix.h"
#include "player/matrixTrigger.h"

namespace Corvane::Player {

void RegisterPlayerTypes(zd::TypeRegistry& registry) {
    registry.Add<PlayerController>();
    registry.Add<::InputController>();
    registry.Add<ChaseController>();
    registry.Add<CameraController>();
    registry.Add<PlayerAnimation>();
    registry.Add<ProjectileManager>();
    registry.Add<ProjectileObject>();
    registry.Add<TurnTrigger>();
    registry.Add<TutorialTrigger>();
    registry.Add<DeathTrigger>();
    registry.Add<CoinMagnetTrigger>();
    registry.Add<matrixTrigger>();
    // matrix is declared outside every namespace, while matrixTrigger belongs to Corvane::Player;
    // the leading :: names the global type explicitly.
    registry.Add<::matrix>();
}

}  // namespace Corvane::Player
