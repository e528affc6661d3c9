/*
 * Runs the shared cover check once at start, keeping the flag in blokkf1.
 */
#include "drive/f1unlock.h"

#include "drive/UnlockCover.h"
#include "platform/core/Node.h"

ZD_DEFINE_COMPONENT(f1unlock)

void f1unlock::Visit(zd::Fields& f) {
    f.Field("takaro11", takaro11);
}

void f1unlock::Start() {
    blokkf1 = ApplyUnlockCover(engine(), "blokkf1", takaro11);
}
