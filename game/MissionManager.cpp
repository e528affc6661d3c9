#include "game/MissionManager.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(MissionManager, "Corvane.Game.MissionManager")

zd::Ref<MissionManager> MissionManager::instance;

void MissionManager::OnCreate() {
    instance = this;
}

}  // namespace Corvane::Game
