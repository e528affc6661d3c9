#pragma once
// A UI event (a button's click, a slider's change): the designer-bound calls
// first, then the listeners added in code, in the order they were added.
//
// Listeners may add or remove listeners while the event fires: removals take
// effect at once (a removed listener is not called), additions from the
// next firing on. Firing allocates nothing.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/presentation/ui/PersistentCall.h"

namespace zd {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    std::vector<PersistentCall> persistentCalls;  // designer-bound calls, in order

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        const int id = ++lastId_;
        (firing_ > 0 ? added_ : listeners_).push_back({id, std::move(listener), true});
        return id;
    }
    void RemoveListener(int id) {
        for (auto* list : {&listeners_, &added_})
            for (auto& e : *list)
                if (e.id == id) e.live = false;
        if (firing_ == 0) Compact();
    }
    // Removes the listeners added in code; designer-bound calls stay.
    void RemoveAllListeners() {
        for (auto& e : listeners_) e.live = false;
        added_.clear();
        if (firing_ == 0) Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const auto& e : listeners_) n += e.live ? 1 : 0;
        for (const auto& e : added_) n += e.live ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        MessageArg arg;
        if constexpr (sizeof...(Args) == 1) arg = MessageArg(args...);
        for (std::size_t i = 0; i < persistentCalls.size(); ++i) persistentCalls[i].Invoke(arg);
        ++firing_;
        const std::size_t count = listeners_.size();  // additions go to added_, so this stays valid
        for (std::size_t i = 0; i < count; ++i)
            if (listeners_[i].live) listeners_[i].call(args...);
        if (--firing_ == 0) Compact();
    }

  private:
    struct Entry {
        int id;
        Listener call;
        bool live;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.live; });
        for (auto& e : added_)
            if (e.live) listeners_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> listeners_;
    std::vector<Entry> added_;  // added while firing
    int firing_ = 0;
    int lastId_ = 0;
};

}  // namespace zd
