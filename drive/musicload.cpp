/*
 * Reads the setting once, at Start, so a later change does not reach this source by itself.
 */
#include "drive/musicload.h"

#include "platform/core/Engine.h"
#include "platform/presentation/audio/AudioSource.h"

ZD_DEFINE_COMPONENT(musicload)

void musicload::Start() {
    vol = engine().settings().GetFloat("Musicsave", 0.7f);
    if (auto* source = GetComponent<zd::AudioSource>()) source->volume = vol;
}
