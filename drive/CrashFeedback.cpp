/*
 * Polls the game controller each frame and fires two one-time reactions once the run has ended:
 * the crash effects, and the results sound when the results panel is active. Two latches that
 * nothing here clears keep either from repeating.
 */
#include "drive/CrashFeedback.h"

#include "drive/CameraShake.h"
#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/ParticleSystem.h"

ZD_DEFINE_COMPONENT(CrashFeedback)

void CrashFeedback::Visit(zd::Fields& f) {
    f.Field("crashSound", crashSound);
    f.Field("resultsSound", resultsSound);
    f.Field("sparks", sparks);
    f.Field("shakeStrength", shakeStrength);
    f.Field("shakeTime", shakeTime);
}

void CrashFeedback::Update() {
    const Manager_Game* game = Manager_Game::instance.get();
    if (!game || !game->ended()) return;
    auto* source = GetComponent<zd::AudioSource>();
    if (!crashed_) {
        // Latched before the effects, so a missing source, sound, particle system or camera shake
        // is skipped, not tried again next frame.
        crashed_ = true;
        if (source && crashSound) source->PlayOneShot(crashSound);
        if (zd::ParticleSystem* s = sparks.get()) s->Play();
        if (zd::Camera* camera = zd::Camera::main(engine()))
            if (auto* shake = camera->GetComponent<CameraShake>()) shake->Shake(shakeStrength, shakeTime);
    }
    if (!resultsShown_ && game->Leaderboard && game->Leaderboard->activeInHierarchy()) {
        resultsShown_ = true;
        if (source && resultsSound) source->PlayOneShot(resultsSound);
    }
}
