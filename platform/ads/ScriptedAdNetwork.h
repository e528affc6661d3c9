#pragma once
// An ad network a test drives: it sets which placements are ready and the
// result a showing reports, and the showing's result arrives at the next
// frame (or when the test says).

#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace zd {

class ScriptedAdNetwork final : public AdNetwork {
  public:
    void SetReady(std::string_view placement, bool ready) { ready_[std::string(placement)] = ready; }
    void SetResult(ShowResult result) { result_ = result; }
    // Frames a result waits before it arrives (0: at the next frame).
    void SetDelayFrames(int frames) { delay_ = frames; }

    bool IsReady(std::string_view placement = {}) override {
        const auto it = ready_.find(std::string(placement));
        return it != ready_.end() && it->second;
    }
    void Show(std::string_view placement = {}, ShowCallback done = {}) override {
        shows.push_back(std::string(placement));
        if (done) pending_.push_back({delay_, std::move(done)});
    }
    void Advance(double) override {
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->frames-- <= 0) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& p : due) p.done(result_);
    }

    std::vector<std::string> shows;  // every placement shown, in order

  private:
    struct Pending {
        int frames;
        ShowCallback done;
    };
    std::map<std::string, bool, std::less<>> ready_;
    ShowResult result_ = ShowResult::Finished;
    int delay_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace zd
