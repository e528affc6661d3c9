#pragma once
// An ad network that works offline: placements become ready after a short
// warm-up (and again after each showing); showing one puts up an overlay that
// a front end draws, for a few seconds of real time, with a close or skip
// control. A rewarded placement reports finished when it ran to its end,
// skipped when the player skipped it, failed when shown while not ready.
// Left alone, an overlay closes by itself at its end, so headless runs go on.

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace zd {

struct AdOverlay {
    std::string placement;   // empty for the default placement
    bool rewarded = false;   // a rewarded video (skippable) or an interstitial (closable)
    double shownAt = 0.0;    // real seconds
    double duration = 0.0;   // real seconds until it ends by itself
    double remaining = 0.0;  // real seconds left, for a countdown
};

class LocalAdNetwork final : public AdNetwork {
  public:
    struct Timing {
        double warmUp = 2.0;              // real seconds before placements are first ready
        double reload = 3.0;              // real seconds after a showing before the next is ready
        double interstitialLength = 4.0;  // real seconds
        double videoLength = 6.0;         // real seconds
    };
    LocalAdNetwork() = default;
    explicit LocalAdNetwork(Timing timing) : timing_(timing) {}

    bool IsReady(std::string_view placement = {}) override;
    void Show(std::string_view placement = {}, ShowCallback done = {}) override;
    void Advance(double realtime) override;

    // --- for the front end
    const std::optional<AdOverlay>& overlay() const { return overlay_; }
    // The player closes an interstitial or skips a video before its end.
    void Close();
    int shownCount() const { return shown_; }

  private:
    void End(ShowResult result);

    Timing timing_{};
    double now_ = 0.0;
    double readyAt_ = -1.0;  // set from the first Advance
    std::optional<AdOverlay> overlay_;
    ShowCallback pending_;
    std::vector<ShowCallback> failed_;  // Show while not ready: reported at the next frame
    int shown_ = 0;
};

}  // namespace zd
