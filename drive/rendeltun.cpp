/*
 * Latches passed_ at the first exit on the player's layer, so later exits neither destroy nor
 * score again.
 */
#include "drive/rendeltun.h"

#include "drive/DriveCommon.h"
#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(rendeltun)

void rendeltun::OnVolumeExit(zd::Collider& other) {
    if (passed_ || !OnLayer(other, kPlayerLayer)) return;
    passed_ = true;
    engine().Destroy(&node());
    if (Manager_Game* game = Manager_Game::instance.get()) game->AddOnePoint();
}
