/*
 * Reads the balance once, so later changes to the stored value don't reach the label.
 */
#include "drive/coin.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/presentation/ui/Text.h"

ZD_DEFINE_COMPONENT(coin)

void coin::Visit(zd::Fields& f) {
    f.Field("Cointext", Cointext);
}

void coin::Start() {
    coins = engine().settings().GetInt("coin");
    if (Cointext) Cointext->text = std::to_string(coins);
}
