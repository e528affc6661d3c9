/*
 * Hands the flag's name and the cover to ApplyUnlockCover and keeps the number it returns.
 */
#include "drive/nascarunlock1.h"

#include "drive/UnlockCover.h"
#include "platform/core/Node.h"

ZD_DEFINE_COMPONENT(nascarunlock1)

void nascarunlock1::Visit(zd::Fields& f) {
    f.Field("takaro11", takaro11);
}

void nascarunlock1::Start() {
    blokknascar = ApplyUnlockCover(engine(), "blokknascar", takaro11);
}
