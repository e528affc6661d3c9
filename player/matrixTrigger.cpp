/*
 * Starts a sound and an animation clip when something on the player's layer enters the volume,
 * using the layer number stored by OnCreate.
 */
#include "player/matrixTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/audio/AudioSource.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(matrixTrigger, "Corvane.Player.matrixTrigger")

void matrixTrigger::OnCreate() {
    playerLayer_ = zd::LayerMask::NameToLayer(engine(), "Player");
}

void matrixTrigger::OnVolumeEnter(zd::Collider& other) {
    if (playerLayer_ < 0 || other.node().layer != playerLayer_) return;
    // Sound and animation are looked up separately, so a node with just one of them still plays
    // that one.
    if (zd::AudioSource* sound = GetComponent<zd::AudioSource>()) sound->Play();
    if (zd::Animation* animation = GetComponent<zd::Animation>()) animation->Play(kClip);
}

}  // namespace Corvane::Player
