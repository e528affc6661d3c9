/*
 * Start launches a routine that waits and then destroys the node; a time scale of zero would hold
 * the cover in place.
 */
#include "drive/loadscreen.h"

#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(loadscreen)

void loadscreen::Start() {
    StartRoutine("RemoveLater", &loadscreen::RemoveLater);
}

zd::Routine loadscreen::RemoveLater() {
    co_await zd::WaitForSeconds(2.0);
    engine().Destroy(&node());
}
