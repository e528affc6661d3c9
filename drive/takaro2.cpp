/*
 * Passes the cover and its flag name to ApplyUnlockCover once and keeps the result.
 */
#include "drive/takaro2.h"

#include "drive/UnlockCover.h"
#include "platform/core/Node.h"

ZD_DEFINE_COMPONENT(takaro2)

void takaro2::Visit(zd::Fields& f) {
    f.Field("takaro11", takaro11);
}

void takaro2::Start() {
    blokklama = ApplyUnlockCover(engine(), "blokklama", takaro11);
}
