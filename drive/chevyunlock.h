#pragma once
// A lock cover on the car selection: removed before the first frame once
// the stored flag "blokk1" reads 2 (unlocked when the balance passed 24999).

#include "platform/core/Behaviour.h"

class chevyunlock final : public zd::Behaviour {
    ZD_COMPONENT(chevyunlock)
  public:
    zd::Ref<zd::Node> takaro11;  // setting: the lock cover over the car's selection button
    int blokk1 = 1;              // stored "blokk1" as read before the first frame; 1 until then

    void Visit(zd::Fields& f) override;
    void Start() override;
};
