/*
 * Maps the car's engine speed to pitch and volume every frame, then scales the volume down once
 * the run has ended. The volume is worked out afresh each time, so the fade does not compound.
 */
#include "drive/EngineSound.h"

#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Vehicle.h"
#include "platform/presentation/audio/AudioSource.h"

ZD_DEFINE_COMPONENT(EngineSound)

void EngineSound::Visit(zd::Fields& f) {
    f.Field("idlePitch", idlePitch);
    f.Field("topPitch", topPitch);
    f.Field("idleVolume", idleVolume);
    f.Field("topVolume", topVolume);
    f.Field("fadeTime", fadeTime);
}

void EngineSound::Start() {
    // The drone starts at idle, so that the front end takes it for a pitched loop.
    if (auto* source = GetComponent<zd::AudioSource>()) source->pitch = idlePitch;
}

void EngineSound::Update() {
    auto* source = source_.Get(node());
    const auto* car = car_.Get(node());
    if (!source || !car) return;
    const float span = car->maxRpm - car->idleRpm;
    // With idle 1000 and limiter 7000, 4000 rpm gives t = 0.5: by default pitch 1.35, volume 0.45.
    // A span of zero or less counts as idle, which avoids a division by zero.
    const float t = span > 0.0f ? zd::Clamp01((car->rpm() - car->idleRpm) / span) : 0.0f;
    source->pitch = zd::Lerp(idlePitch, topPitch, t);
    float volume = zd::Lerp(idleVolume, topVolume, t);
    if (const Manager_Game* game = Manager_Game::instance.get(); game && game->ended()) {
        ended_ += time().deltaTime;
        // Halved 0.4 s into a 0.8 s fade; a fadeTime of zero silences it at once.
        volume *= fadeTime > 0.0f ? 1.0f - zd::Clamp01(ended_ / fadeTime) : 0.0f;
    }
    source->volume = volume;
}
