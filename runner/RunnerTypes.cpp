#include "runner/RunnerTypes.h"

#include "game/GameTypes.h"
#include "generation/GenerationTypes.h"
#include "gui/GuiTypes.h"
#include "platform/core/TypeInfo.h"
#include "player/PlayerTypes.h"
#include "runner/Pulse.h"
#include "runner/RunnerControls.h"
#include "runner/RunnerDriver.h"
#include "runner/RunnerPoolReserve.h"
#include "runner/RunnerSelfPlayer.h"
#include "track_objects/TrackObjectTypes.h"

namespace Corvane {

void RegisterRunnerTypes(zd::TypeRegistry& registry) {
    Game::RegisterGameTypes(registry);
    RegisterTrackObjectTypes(registry);
    RegisterGenerationTypes(registry);
    Player::RegisterPlayerTypes(registry);
    Game::RegisterGuiTypes(registry);
    // This project's own additions: the per-frame driver, its keys, a
    // self-player, the pools sized before a run and the power-ups' pulse.
    registry.Add<Runner::RunnerDriver>();
    registry.Add<Runner::RunnerControls>();
    registry.Add<Runner::RunnerSelfPlayer>();
    registry.Add<Runner::RunnerPoolReserve>();
    registry.Add<Runner::Pulse>();
}

}  // namespace Corvane
