#include "runner/RunnerTypes.h"

#include "game/GameTypes.h"
#include "generation/GenerationTypes.h"
#include "gui/GuiTypes.h"
#include "player/PlayerTypes.h"
#include "track_objects/TrackObjectTypes.h"

namespace Corvane {

void RegisterRunnerTypes(zd::TypeRegistry& registry) {
    Game::RegisterGameTypes(registry);
    RegisterTrackObjectTypes(registry);
    RegisterGenerationTypes(registry);
    Player::RegisterPlayerTypes(registry);
    Game::RegisterGuiTypes(registry);
}

}  // namespace Corvane
