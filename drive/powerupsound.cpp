/*
 * Picks one of two clips by the entering collider's layer and plays it on the node's own audio
 * source; without a source it does nothing.
 */
#include "drive/powerupsound.h"

#include "drive/DriveCommon.h"
#include "platform/core/Node.h"
#include "platform/presentation/audio/AudioSource.h"

ZD_DEFINE_COMPONENT(powerupsound)

void powerupsound::Visit(zd::Fields& f) {
    f.Field("sound", sound);
    f.Field("sound2", sound2);
}

void powerupsound::OnVolumeEnter(zd::Collider& other) {
    auto* source = GetComponent<zd::AudioSource>();
    if (!source) return;
    const zd::AssetRef& clip = OnLayer(other, kSoundLayer) ? sound : sound2;
    if (!clip.name.empty()) source->PlayOneShot(clip, 1.0f);
}
