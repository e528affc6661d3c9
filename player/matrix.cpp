/*
 * Plays the node's sound when something on the player's layer enters the volume; a node with no
 * audio source stays silent.
 */
#include "player/matrix.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/presentation/audio/AudioSource.h"

ZD_DEFINE_COMPONENT(matrix)

void matrix::OnCreate() {
    playerLayer = zd::LayerMask::NameToLayer(engine(), "Player");
}

void matrix::OnVolumeEnter(zd::Collider& other) {
    if (playerLayer < 0 || other.node().layer != playerLayer) return;
    if (zd::AudioSource* sound = GetComponent<zd::AudioSource>()) sound->Play();
}
