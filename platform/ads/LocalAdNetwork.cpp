/*
 * Simulates ads from the time given to Advance. Show puts up one overlay and keeps the callback,
 * Advance counts the overlay down, and either the countdown or Close leads to End, which reports
 * the result and starts the reload wait.
 */
#include "platform/ads/LocalAdNetwork.h"

namespace zd {

bool LocalAdNetwork::IsReady(std::string_view) {
    return !overlay_ && readyAt_ >= 0.0 && now_ >= readyAt_;
}

void LocalAdNetwork::Show(std::string_view placement, ShowCallback done) {
    if (!IsReady(placement)) {
        if (done) failed_.push_back(std::move(done));
        return;
    }
    AdOverlay o;
    o.placement = std::string(placement);
    o.rewarded = !placement.empty();
    o.shownAt = now_;
    o.duration = o.rewarded ? timing_.videoLength : timing_.interstitialLength;
    o.remaining = o.duration;
    overlay_ = std::move(o);
    pending_ = std::move(done);
    ++shown_;
}

void LocalAdNetwork::Advance(double realtime) {
    now_ = realtime;
    if (readyAt_ < 0.0) readyAt_ = now_ + timing_.warmUp;
    if (!failed_.empty()) {
        // Taken out first: a callback that calls Show again while not ready queues for the next
        // frame instead of growing the list being walked.
        std::vector<ShowCallback> calls;
        calls.swap(failed_);
        for (auto& c : calls) c(ShowResult::Failed);
    }
    if (overlay_) {
        overlay_->remaining = overlay_->shownAt + overlay_->duration - now_;
        if (overlay_->remaining <= 0.0) End(ShowResult::Finished);
    }
}

void LocalAdNetwork::Close() {
    if (overlay_) End(overlay_->rewarded ? ShowResult::Skipped : ShowResult::Finished);
}

void LocalAdNetwork::End(ShowResult result) {
    overlay_.reset();
    readyAt_ = now_ + timing_.reload;
    if (ShowCallback done = std::move(pending_)) {
        pending_ = {};
        done(result);
    }
}

}  // namespace zd
