#pragma once
// Shows the stored coin balance, as it is when the scene starts.

#include "platform/core/Behaviour.h"

namespace zd {
class Text;
}

class coin final : public zd::Behaviour {
    ZD_COMPONENT(coin)
  public:
    zd::Ref<zd::Text> Cointext;  // setting: the balance display
    int coins = 0;               // stored "coin" as read before the first frame

    void Visit(zd::Fields& f) override;
    void Start() override;
};
