/*
 * Shows the coin price of a locked car and answers taps on it. The price comes from unlockKey;
 * without a valid one the text stays empty and taps do nothing. A tap shows how many coins are
 * missing and starts two independent routines, one shaking the tile and one hiding the hint.
 */
#include "drive/CarLockBadge.h"

#include <cmath>
#include <numbers>

#include "drive/CarUnlocks.h"
#include "platform/core/Engine.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Text.h"

ZD_DEFINE_COMPONENT(CarLockBadge)

void CarLockBadge::Describe(zd::TypeBuilder<CarLockBadge>& t) {
    t.Method("Tapped", &CarLockBadge::Tapped);
}

void CarLockBadge::Visit(zd::Fields& f) {
    f.Field("unlockKey", unlockKey);
    f.Field("priceText", priceText);
    f.Field("hint", hint);
    f.Field("tile", tile);
}

int CarLockBadge::price() const {
    const int bound = UnlockBound(unlockKey);
    // One above the bound: 4999 gives a price of 5000.
    return bound < 0 ? -1 : bound + 1;
}

std::string CarLockBadge::GroupedCoins(int coins) {
    // Widened before negating, because the lowest int has no positive counterpart.
    const std::string digits = std::to_string(coins < 0 ? -static_cast<long long>(coins) : coins);
    std::string out = coins < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits is left: 12500 gets it before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void CarLockBadge::Start() {
    if (price() < 0)
        engine().log().Error("CarLockBadge on '" + node().name + "': unlockKey \"" + unlockKey +
                             "\" is no car's unlock flag; the badge shows no price");
    if (priceText) priceText->text = price() < 0 ? "" : GroupedCoins(price()) + " coins";
    if (hint) hint->node().SetActive(false);
}

void CarLockBadge::OnDisable() {
    // A tile left mid-shake goes back to its place.
    if (shaking_ && tile) tile->anchoredPosition.x = restX_;
    shaking_ = false;
}

void CarLockBadge::Tapped() {
    if (price() < 0) return;
    const int missing = price() - engine().settings().GetInt("coin");
    if (hint) {
        // A balance already past the price unlocks the car when the next race starts.
        hint->text = missing > 1    ? GroupedCoins(missing) + " more coins"
                     : missing == 1 ? "1 more coin"
                                    : "Unlocked at your next race";
        hint->node().SetActive(true);
        // Restarted so a second tap gives the hint its full time again.
        StopRoutine("HideHint");
        StartRoutine("HideHint", &CarLockBadge::HideHint);
    }
    if (tile) {
        // Mid-shake the tile is off its place, so reading x again would make the shifted spot the
        // new rest.
        if (!shaking_) restX_ = tile->anchoredPosition.x;
        StopRoutine("Shake");
        StartRoutine("Shake", &CarLockBadge::Shake);
    }
}

zd::Routine CarLockBadge::Shake() {
    shaking_ = true;
    // Real time, so the shake runs even while game time is stopped.
    const double start = time().realtimeSinceStartup;
    for (double t = 0.0; t < kShakeSeconds; t = time().realtimeSinceStartup - start) {
        const double fade = 1.0 - t / kShakeSeconds;
        const double wave = std::sin(2.0 * std::numbers::pi * kShakesPerSecond * t);
        if (tile) tile->anchoredPosition.x = restX_ + static_cast<float>(kShakeDistance * wave * fade);
        co_await zd::NextFrame();
    }
    // The last sample may be off centre, so the exact rest is written back.
    if (tile) tile->anchoredPosition.x = restX_;
    shaking_ = false;
}

zd::Routine CarLockBadge::HideHint() {
    co_await zd::WaitForSecondsRealtime(kHintSeconds);
    if (hint) hint->node().SetActive(false);
}
