#pragma once
// The advertising SDK as the game uses it: is a placement ready, show it,
// and for a rewarded placement a result once it closes. An empty placement
// name is the default (interstitial) placement. Results arrive on the main
// thread at a frame boundary.

#include <functional>
#include <string_view>

namespace zd {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

using ShowCallback = std::function<void(ShowResult)>;

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual bool IsReady(std::string_view placement = {}) = 0;
    // Fire and forget when `done` is empty.
    virtual void Show(std::string_view placement = {}, ShowCallback done = {}) = 0;
    // Called by the engine once a frame with the real time in seconds.
    virtual void Advance(double realtime) = 0;
};

}  // namespace zd
