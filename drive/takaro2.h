#pragma once
// A lock cover on the car selection: removed before the first frame once
// the stored flag "blokklama" reads 2 (unlocked when the balance passed 49999).

#include "platform/core/Behaviour.h"

class takaro2 final : public zd::Behaviour {
    ZD_COMPONENT(takaro2)
  public:
    zd::Ref<zd::Node> takaro11;  // setting: the lock cover over the car's selection button
    int blokklama = 1;           // stored "blokklama" as read before the first frame; 1 until then

    void Visit(zd::Fields& f) override;
    void Start() override;
};
