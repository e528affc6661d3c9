/*
 * Asks the ad network for a rewarded video once, at Start, and passes its result to
 * HandleShowResult. A failed or skipped video is only logged. A finished one is stored in the
 * settings and swaps the two nodes.
 */
#include "drive/multi.h"

#include "platform/ads/Advertising.h"
#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(multi)

void multi::Visit(zd::Fields& f) {
    f.Field("multiad", multiad);
    f.Field("multis", multis);
}

void multi::Start() {
    zd::AdNetwork& ads = engine().Get<zd::Advertising>().network();
    // With no video ready nothing is shown, and Start does not ask again.
    if (!ads.IsReady("rewardedVideo")) return;
    // The result may arrive after this scene is gone: answer only while this behaviour lives.
    zd::Ref<multi> self = this;
    ads.Show("rewardedVideo", [self](zd::ShowResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void multi::HandleShowResult(zd::ShowResult result) {
    zd::Log& log = engine().log();
    switch (result) {
        case zd::ShowResult::Failed:
            log.Error("The ad failed to be shown.");
            break;
        case zd::ShowResult::Skipped:
            log.Message("The ad was skipped before reaching the end.");
            break;
        case zd::ShowResult::Finished:
            log.Message("The ad was successfully shown.");
            // Stored before the nodes are touched, so the reward does not depend on either node
            // being set.
            engine().settings().SetInt("multi", 1);
            if (multis) multis->SetActive(true);
            if (multiad) multiad->SetActive(false);
            break;
    }
}
