/*
 * Passes its cover and flag name to ApplyUnlockCover once and keeps the flag it returns.
 */
#include "drive/chevyunlock.h"

#include "drive/UnlockCover.h"
#include "platform/core/Node.h"

ZD_DEFINE_COMPONENT(chevyunlock)

void chevyunlock::Visit(zd::Fields& f) {
    f.Field("takaro11", takaro11);
}

void chevyunlock::Start() {
    blokk1 = ApplyUnlockCover(engine(), "blokk1", takaro11);
}
