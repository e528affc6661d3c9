#pragma once
// A touchable object: on release over its collider it sends a named message
// to a target (and may then hide itself), or, without a target, opens its
// message as a link in the browser.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Node.h"

class messenger : public zd::Behaviour {
    ZD_COMPONENT(messenger)
  public:
    enum class Action { SendMessage = 0, Disable = 1 };

    Action myType = Action::SendMessage;  // setting: what happens after the message
    zd::Ref<zd::Node> target;             // setting: the receiver; absent opens Message as a URL
    std::string Message;                  // setting: a message name or a URL

    void Visit(zd::Fields& f) override;
    void OnPointerRelease() override;
};
