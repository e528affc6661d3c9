#pragma once
// A lock cover on the car selection: removed before the first frame once
// the stored flag "blokknascar" reads 2 (unlocked when the balance passed 74999).

#include "platform/core/Behaviour.h"

class nascarunlock1 final : public zd::Behaviour {
    ZD_COMPONENT(nascarunlock1)
  public:
    zd::Ref<zd::Node> takaro11;  // setting: the lock cover over the car's selection button
    int blokknascar = 1;         // stored "blokknascar" as read before the first frame; 1 until then

    void Visit(zd::Fields& f) override;
    void Start() override;
};
