#include "drive/messenger.h"

#include <array>

#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(messenger)

namespace {
constexpr std::array<zd::EnumName, 2> kActions{{{"SendMessage", 0}, {"Disable", 1}}};
}

void messenger::Visit(zd::Fields& f) {
    f.Field("myType", myType, kActions);
    f.Field("target", target);
    f.Field("Message", Message);
}

void messenger::OnPointerRelease() {
    if (!target) {
        // Only http and https links are opened, and never through a shell.
        engine().urlOpener().Open(Message);
        return;
    }
    engine().SendMessage(*target, Message, {}, true);
    if (myType == Action::Disable) node().SetActive(false);
}
