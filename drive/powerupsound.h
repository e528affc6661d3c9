#pragma once
// Plays a sound once, at full volume on its own audio source, whenever a
// collider enters its trigger volume: `sound` for one on layer "bab",
// `sound2` for any other.

#include "platform/core/Behaviour.h"

class powerupsound final : public zd::Behaviour {
    ZD_COMPONENT(powerupsound)
  public:
    zd::AssetRef sound;   // clip for a collider on layer "bab"; unset plays nothing
    zd::AssetRef sound2;  // clip for any other collider; unset plays nothing

    static constexpr const char* kSoundLayer = "bab";

    void Visit(zd::Fields& f) override;
    void OnVolumeEnter(zd::Collider& other) override;
};
