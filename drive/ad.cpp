/*
 * Advances a stored counter at each start; a stored 2 becomes 3, which schedules the ad and resets
 * the store to 0.
 */
#include "drive/ad.h"

#include "platform/ads/Advertising.h"
#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(ad)

void ad::Start() {
    zd::Settings& settings = engine().settings();
    counter = settings.GetInt("adc") + 1;
    settings.SetInt("adc", counter);
    if (counter == 3) {
        StartRoutine("ShowSoon", &ad::ShowSoon);
        settings.SetInt("adc", 0);
    }
}

zd::Routine ad::ShowSoon() {
    co_await zd::WaitForSeconds(0.5);
    zd::AdNetwork& ads = engine().Get<zd::Advertising>().network();
    // An ad that isn't ready is skipped, and the count has already restarted.
    if (ads.IsReady()) ads.Show();
}
