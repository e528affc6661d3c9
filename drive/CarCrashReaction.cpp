/*
 * Answers a traffic contact in two stages: Crash pins the body and ends the run at once, then the
 * Freeze routine, after a wait in game time, mutes the sound, stops the clock and disables the
 * chase camera.
 */
#include "drive/CarCrashReaction.h"

#include "drive/DriveCommon.h"
#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/audio/AudioListener.h"

ZD_DEFINE_COMPONENT(CarCrashReaction)

void CarCrashReaction::Visit(zd::Fields& f) {
    f.Field("camera1", camera1);
}

void CarCrashReaction::OnVolumeEnter(zd::Collider& other) {
    if (OnLayer(other, kTrafficLayer)) Crash();
}

void CarCrashReaction::Crash() {
    zd::Rigidbody* body = GetComponent<zd::Rigidbody>();
    if (!body) body = node().GetComponentInParent<zd::Rigidbody>();
    // Replaces the body's whole constraint set, so flags set before are lost.
    if (body) body->constraints = zd::FreezeFlags::FreezePositionY | zd::FreezeFlags::FreezeRotationX;

    Manager_Game* game = Manager_Game::instance.get();
    if (!game) return;
    // Called on each contact; freezing_ is never cleared, so the routine starts once per
    // component.
    game->Die();
    // Later contacts of the same crash keep the first contact's timeline.
    if (freezing_) return;
    freezing_ = true;
    StartRoutine("Freeze", &CarCrashReaction::Freeze);
}

zd::Routine CarCrashReaction::Freeze() {
    co_await zd::WaitForSeconds(3.0);
    zd::AudioListener::SetVolume(engine(), 0.0f);
    engine().SetTimeScale(0.0f);
    if (zd::Node* cam = camera1.get())
        for (const auto& c : cam->components())
            if (!c->destroyed() && c->GetType().name == kChaseCameraType) c->SetEnabled(false);
}
