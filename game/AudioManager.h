#pragma once
// The runner's music and sound effects. Before the first frame it takes the
// audio sources on the main camera: the first is the music channel, the next
// two are the effect channels, used in turn so that an effect does not cut
// the previous one short. The music starts with a run and pauses when the run
// pauses or ends (the run controller drives it).

#include <array>

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace zd {
class AudioSource;
}

namespace Corvane::Game {

class AudioManager : public zd::Behaviour {
    ZD_COMPONENT(AudioManager)
  public:
    static zd::Ref<AudioManager> instance;

    zd::AssetRef backgroundMusic;        // looping music
    zd::AssetRef obstacleCollision;      // ObstacleCollisionSoundEffect
    zd::AssetRef coinCollection;         // CoinSoundEffect
    zd::AssetRef powerUpCollection;      // PowerUpSoundEffect
    zd::AssetRef gameOver;               // GameOverSoundEffect
    zd::AssetRef guiTap;                 // GUITapSoundEffect
    float backgroundMusicVolume = 1.0f;  // applied clamped to [0, 1], default 1
    float soundEffectsVolume = 1.0f;     // applied clamped to [0, 1], default 1

    zd::Ref<zd::AudioSource> backgroundAudio;                   // the music channel
    std::array<zd::Ref<zd::AudioSource>, 2> soundEffectsAudio;  // the effect channels
    int nextSoundEffectsAudioIndex = 0;                         // effect channel to use next

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;

    // true: play the music, going on from where it was paused and leaving
    // it alone when it already plays; false: pause it.
    void PlayBackgroundMusic(bool play);
    // Plays the effect's clip once on the next effect channel; an effect
    // without a clip, or a camera without effect channels, plays nothing.
    void PlaySoundEffect(SoundEffects soundEffect);

    // The engine-wide listener volume, [0, 1].
    static void SetListenerVolume(zd::Engine& engine, float volume);

  private:
    const zd::AssetRef* ClipFor(SoundEffects soundEffect) const;
};

}  // namespace Corvane::Game
