#pragma once
// A lock cover on the car selection: removed before the first frame once
// the stored flag "blokkf1" reads 2 (unlocked when the balance passed 119999).

#include "platform/core/Behaviour.h"

class f1unlock final : public zd::Behaviour {
    ZD_COMPONENT(f1unlock)
  public:
    zd::Ref<zd::Node> takaro11;  // setting: the lock cover over the car's selection button
    int blokkf1 = 1;             // stored "blokkf1" as read before the first frame; 1 until then

    void Visit(zd::Fields& f) override;
    void Start() override;
};
