/*
 * OnCreate checks the network once; if it is unreachable, the panel is shown and Freeze starts,
 * which finds the car, waits, then stops time and mutes the sound.
 */
#include "drive/adsstart.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/audio/AudioListener.h"

ZD_DEFINE_COMPONENT(adsstart)

void adsstart::Visit(zd::Fields& f) {
    f.Field("nincsnet", nincsnet);
}

void adsstart::OnCreate() {
    if (engine().reachability().Current() != zd::NetworkReachability::NotReachable) return;
    if (nincsnet) nincsnet->SetActive(true);
    StartRoutine("Freeze", &adsstart::Freeze);
}

zd::Routine adsstart::Freeze() {
    car = engine().FindWithTag("kocsi");
    co_await zd::WaitForSeconds(1.1);
    // Has to follow the wait, which runs on game time and would not end at a time scale of zero.
    engine().SetTimeScale(0.0f);
    if (car)
        if (auto* body = car->GetComponent<zd::Rigidbody>())
            body->constraints = zd::FreezeFlags::FreezePositionY;
    zd::AudioListener::SetVolume(engine(), 0.0f);
}
