/*
 * Turns the player once per entry into the volume, choosing the side from a random draw and the
 * parent platform's turn flags. OnCreate and Start look up the layer and platform that
 * OnVolumeEnter uses, and hasTurned links entry, exit and re-enabling.
 */
#include "player/TurnTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "player/PlayerController.h"
#include "track_objects/PlatformObject.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(TurnTrigger, "Corvane.Player.TurnTrigger")

void TurnTrigger::OnCreate() {
    playerLayer_ = zd::LayerMask::NameToLayer(engine(), "Player");
}

void TurnTrigger::Start() {
    const zd::Node* parent = node().parent();
    platform = parent ? parent->GetComponent<InfiniteObjects::PlatformObject>() : nullptr;
}

void TurnTrigger::OnEnable() {
    hasTurned = false;
}

bool TurnTrigger::IsPlayer(const zd::Collider& other) const {
    return playerLayer_ >= 0 && other.node().layer == playerLayer_;
}

void TurnTrigger::OnVolumeEnter(zd::Collider& other) {
    if (!IsPlayer(other) || hasTurned) return;
    const bool preferRight = engine().random().Value() > 0.5f;
    const InfiniteObjects::PlatformObject* p = platform.get();
    const bool allowed = p && (preferRight ? p->rightTurn : p->leftTurn);
    // A draw of 0.7 prefers right; if the platform only has leftTurn, that is not allowed and the
    // player is sent left. With no platform the result is the opposite of the draw.
    const bool right = allowed ? preferRight : !preferRight;
    if (PlayerController* player = PlayerController::instance.get()) player->Turn(right, false);
    hasTurned = true;
}

void TurnTrigger::OnVolumeExit(zd::Collider& other) {
    if (IsPlayer(other) && hasTurned) hasTurned = false;
}

}  // namespace Corvane::Player
