#pragma once
// Shows the player's primary coin balance on a text, kept current every
// frame (the text is rewritten only when the balance changes).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace zd {
class Text;
}

class coins : public zd::Behaviour {
    ZD_COMPONENT(coins)
  public:
    zd::Ref<zd::Text> statsCoinsText;  // the balance's text

    void Visit(zd::Fields& f) override;
    void Update() override;

  private:
    int shown_ = -1;  // the balance on the text; -1 before the first frame
};
