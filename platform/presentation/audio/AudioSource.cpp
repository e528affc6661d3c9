/*
 * Keeps a playback position for one clip and moves it on each frame; no samples are touched here.
 * Play, Pause, UnPause and Stop only set two flags and the time, while Update does the advancing
 * and ends or wraps a clip of known length. One-shots stay outside this state: each becomes a
 * record in the engine's AudioListenerState, which also supplies the shared volume and pause.
 */
#include "platform/presentation/audio/AudioSource.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/audio/AudioClipLibrary.h"
#include "platform/presentation/audio/AudioListenerState.h"

namespace zd {

ZD_DEFINE_COMPONENT(AudioSource)

void AudioSource::Play() {
    if (!clip) return;  // nothing to play
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::PlayOneShot(const AssetRef& oneShot, float volumeScale) {
    // The scale is not clamped, so the result can pass 1: source 0.5, listener 1 and scale 3 give
    // 1.5.
    const float heard = effectiveVolume() * volumeScale;
    engine().Get<AudioListenerState>().RecordOneShot(
        {oneShot.name, volumeScale, heard, Id(), engine().time().frameCount});
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    PlayOneShot(AssetRef{oneShot.name}, volumeScale);
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.0f;
    return Clamp01(volume) * engine().Get<AudioListenerState>().volume;
}

float AudioSource::clipLength() const {
    const AudioClip* c = engine().Get<AudioClipLibrary>().Find(clip.name);
    return c ? c->length : 0.0f;
}

void AudioSource::Update() {
    if (!isPlaying()) return;
    if (!ignoreListenerPause && engine().Get<AudioListenerState>().pause) return;
    time_ += engine().time().unscaledDeltaTime * pitch;
    const float length = clipLength();
    if (length <= 0.0f) return;
    if (loop) {
        time_ = Repeat(time_, length);
    } else if (time_ >= length || time_ < 0.0f) {
        // A negative pitch runs the time down, so passing below 0 ends the clip as well.
        Stop();
    }
}

void AudioSource::OnEnable() {
    if (playOnCreate && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Visit(Fields& f) {
    f.Field("clip", clip);
    f.Field("volume", volume);
    f.Field("pitch", pitch);
    f.Field("loop", loop);
    f.Field("playOnCreate", playOnCreate);
    f.Field("mute", mute);
    f.Field("ignoreListenerPause", ignoreListenerPause);
}

}  // namespace zd
