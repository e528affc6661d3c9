/*
 * Reads and writes the volume and pause held in the engine's AudioListenerState, so the static
 * calls need no listener component and every source in that engine is governed by the same values.
 */
#include "platform/presentation/audio/AudioListener.h"

#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/audio/AudioListenerState.h"

namespace zd {

ZD_DEFINE_COMPONENT(AudioListener)

float AudioListener::volume(Engine& engine) {
    return engine.Get<AudioListenerState>().volume;
}
void AudioListener::SetVolume(Engine& engine, float v) {
    engine.Get<AudioListenerState>().volume = Clamp01(v);
}
bool AudioListener::pause(Engine& engine) {
    return engine.Get<AudioListenerState>().pause;
}
void AudioListener::SetPause(Engine& engine, bool paused) {
    engine.Get<AudioListenerState>().pause = paused;
}

}  // namespace zd
