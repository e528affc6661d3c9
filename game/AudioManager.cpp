/*
 * Plays the run's music and effects through audio sources taken from the main camera. Start looks
 * the sources up once, gives the first one the looping music and sets the volumes.
 * PlayBackgroundMusic and PlaySoundEffect then work on those stored references, so a call made
 * before Start finds no channel and plays nothing. Clips and volumes are the fields named in
 * Visit.
 */
#include "game/AudioManager.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/audio/AudioListener.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/Camera.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(AudioManager, "Corvane.Game.AudioManager")

zd::Ref<AudioManager> AudioManager::instance;

void AudioManager::Visit(zd::Fields& f) {
    f.Field("backgroundMusic", backgroundMusic);
    f.Field("obstacleCollision", obstacleCollision);
    f.Field("coinCollection", coinCollection);
    f.Field("powerUpCollection", powerUpCollection);
    f.Field("gameOver", gameOver);
    f.Field("guiTap", guiTap);
    f.Field("backgroundMusicVolume", backgroundMusicVolume);
    f.Field("soundEffectsVolume", soundEffectsVolume);
}

void AudioManager::OnCreate() {
    instance = this;
}

void AudioManager::Start() {
    zd::Camera* camera = zd::Camera::main(engine());
    std::vector<zd::AudioSource*> sources;
    if (camera) camera->node().GetComponents(sources);
    // Too few sources is logged but does not stop the setup: the channels that can be filled still
    // are, the rest stay empty.
    if (sources.size() < 3) {
        engine().log().Error(
            "AudioManager: the main camera needs three audio sources (music and two effect "
            "channels); it has " +
            std::to_string(sources.size()));
    }
    if (!sources.empty()) backgroundAudio = sources[0];
    // Effect channel i takes source i + 1, because source 0 is the music: channels 0 and 1 get
    // sources 1 and 2.
    for (std::size_t i = 0; i < soundEffectsAudio.size(); ++i)
        soundEffectsAudio[i] = i + 1 < sources.size() ? sources[i + 1] : nullptr;

    // The volumes are copied to the sources here, so a later change of the fields does not reach
    // them by itself. A volume of 1.5 is applied as 1.
    if (zd::AudioSource* music = backgroundAudio.get()) {
        music->clip = backgroundMusic;
        music->loop = true;
        music->volume = zd::Clamp01(backgroundMusicVolume);
    }
    for (auto& channel : soundEffectsAudio)
        if (zd::AudioSource* fx = channel.get()) fx->volume = zd::Clamp01(soundEffectsVolume);
}

void AudioManager::PlayBackgroundMusic(bool play) {
    zd::AudioSource* music = backgroundAudio.get();
    if (!music) return;
    if (!play) {
        music->Pause();
    } else if (music->isPlaying()) {
        // Already playing (a revive starts the run again): keep the music going.
    } else if (music->time() > 0.0f) {
        music->UnPause();  // paused part-way: go on from there
    } else {
        music->Play();
    }
}

// Points at the member itself; a value outside the listed effects gives null, which
// PlaySoundEffect checks along with an unset clip.
const zd::AssetRef* AudioManager::ClipFor(SoundEffects soundEffect) const {
    switch (soundEffect) {
        case SoundEffects::ObstacleCollisionSoundEffect:
            return &obstacleCollision;
        case SoundEffects::CoinSoundEffect:
            return &coinCollection;
        case SoundEffects::PowerUpSoundEffect:
            return &powerUpCollection;
        case SoundEffects::GameOverSoundEffect:
            return &gameOver;
        case SoundEffects::GUITapSoundEffect:
            return &guiTap;
    }
    return nullptr;
}

void AudioManager::PlaySoundEffect(SoundEffects soundEffect) {
    const zd::AssetRef* clip = ClipFor(soundEffect);
    if (!clip || !*clip) return;
    const std::size_t index = static_cast<std::size_t>(nextSoundEffectsAudioIndex) % soundEffectsAudio.size();
    zd::AudioSource* channel = soundEffectsAudio[index].get();
    if (!channel) return;
    channel->PlayOneShot(*clip);
    // With two channels the index goes 0, 1, 0.
    nextSoundEffectsAudioIndex = static_cast<int>((index + 1) % soundEffectsAudio.size());
}

void AudioManager::SetListenerVolume(zd::Engine& engine, float volume) {
    zd::AudioListener::SetVolume(engine, volume);
}

}  // namespace Corvane::Game
