/*
 * Polls the data manager's total on each update; shown_ stays unchanged while the manager or the
 * text is missing, so a balance missed meanwhile is written once both exist.
 */
#include "gui/coins.h"

#include <string>

#include "game/DataManager.h"
#include "platform/presentation/ui/Text.h"

ZD_DEFINE_COMPONENT(coins)

void coins::Visit(zd::Fields& f) {
    f.Field("statsCoinsText", statsCoinsText);
}

void coins::Update() {
    const Corvane::Game::DataManager* dm = Corvane::Game::DataManager::instance.get();
    zd::Text* text = statsCoinsText.get();
    if (!dm || !text || dm->totalCoins == shown_) return;
    shown_ = dm->totalCoins;
    text->text = std::to_string(shown_);
}
