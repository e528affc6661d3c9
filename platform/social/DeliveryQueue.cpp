#include "platform/social/DeliveryQueue.h"

#include <cstddef>
#include <utility>

namespace zd {

void DeliveryQueue::Post(int frames, std::function<void()> deliver) {
    items_.push_back({pumps_ + (frames < 1 ? 1 : frames), std::move(deliver)});
}

void DeliveryQueue::Pump() {
    ++pumps_;
    if (items_.empty()) return;
    // Take the due items out first: a delivery may post more, or clear the queue.
    due_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].due <= pumps_) {
            due_.push_back(std::move(items_[i]));
        } else {
            if (kept != i) items_[kept] = std::move(items_[i]);
            ++kept;
        }
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(kept), items_.end());
    for (std::size_t i = 0; i < due_.size(); ++i) due_[i].deliver();
    due_.clear();
}

}  // namespace zd
