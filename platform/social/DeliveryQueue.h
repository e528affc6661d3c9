#pragma once
// Results waiting for their frame. Each Pump is one frame: an item posted
// with `frames` = n is run by the n-th Pump after it was posted (at least the
// next one). Items due on the same frame run in the order they were posted;
// items posted while pumping wait for a later Pump.

#include <cstddef>
#include <functional>
#include <vector>

namespace zd {

class DeliveryQueue {
  public:
    void Post(int frames, std::function<void()> deliver);
    void Pump();
    void Clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

  private:
    struct Item {
        long long due;  // the pump count at which it runs
        std::function<void()> deliver;
    };
    std::vector<Item> items_;
    std::vector<Item> due_;  // scratch kept between pumps
    long long pumps_ = 0;
};

}  // namespace zd
