#pragma once
// An ordered list of callbacks. Subscribing appends; unsubscribing removes the
// most recent registration of the same target and method; raising calls every
// subscriber in subscription order.
//
// The list is copy-on-write: a raise walks the list as it stood when the raise
// began, so handlers may subscribe or unsubscribe (themselves or others) while
// it runs, and raising allocates nothing. Outside a raise the list is changed
// in place, so subscribing again after unsubscribing or clearing reuses its
// storage (pooled track pieces subscribe on every placement). A subscriber
// that is an engine object (a behaviour) and has been destroyed is skipped
// instead of called.
//
//     Event<void(bool)> OnPauseGame;
//     OnPauseGame.Subscribe(this, &PowerUpManager::GamePaused);
//     OnPauseGame.Raise(true);

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace Corvane::Game {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
  public:
    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        Append(MakeEntry(target, method));
    }
    void Subscribe(void (*function)(Args...)) { Append(MakeEntry(function)); }

    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        RemoveLast(MakeEntry(target, method));
    }
    void Unsubscribe(void (*function)(Args...)) { RemoveLast(MakeEntry(function)); }

    void Raise(Args... args) const {
        std::shared_ptr<const List> list = list_;  // the subscribers as they stood; shares, never copies
        if (!list) return;
        for (const Entry& e : *list) {
            if (e.engineObject && zd::ObjectTable::Find(e.objectId) == nullptr) continue;
            e.invoke(e, args...);
        }
    }

    // Raises the event once and leaves it without subscribers, as Raise then
    // Clear would; subscribing or unsubscribing while it runs changes only
    // what is cleared afterwards, so nothing is copied.
    void RaiseAndClear(Args... args) {
        std::shared_ptr<List> taken = std::move(list_);
        if (!taken) return;
        for (const Entry& e : *taken) {
            if (e.engineObject && zd::ObjectTable::Find(e.objectId) == nullptr) continue;
            e.invoke(e, args...);
        }
        if (taken.use_count() == 1) {  // no Raise below on the stack walks it: keep its storage
            taken->clear();
            list_ = std::move(taken);
        } else {
            list_.reset();
        }
    }

    int Count() const { return list_ ? static_cast<int>(list_->size()) : 0; }
    void Clear() {
        if (Unshared()) {
            list_->clear();
        } else {
            list_.reset();
        }
    }

  private:
    // Room for a pointer to member function of a class without virtual bases.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        void* target = nullptr;
        MethodBytes method{};
        void (*invoke)(const Entry&, Args...) = nullptr;
        bool engineObject = false;
        zd::ObjectId objectId;

        bool Same(const Entry& o) const {
            return target == o.target && invoke == o.invoke && method == o.method;
        }
    };
    using List = std::vector<Entry>;

    template <class T, class M>
    static Entry MakeEntry(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "member function pointer too large");
        Entry e;
        e.target = target;
        std::memcpy(e.method.data(), &method, sizeof(M));
        e.invoke = [](const Entry& self, Args... args) {
            M m;
            std::memcpy(&m, self.method.data(), sizeof(M));
            (static_cast<T*>(self.target)->*m)(args...);
        };
        if constexpr (std::is_base_of_v<zd::Object, T>) {
            e.engineObject = true;
            e.objectId = target->Id();
        }
        return e;
    }

    static Entry MakeEntry(void (*function)(Args...)) {
        using F = void (*)(Args...);
        Entry e;
        std::memcpy(e.method.data(), &function, sizeof(F));
        e.invoke = [](const Entry& self, Args... args) {
            F f;
            std::memcpy(&f, self.method.data(), sizeof(F));
            f(args...);
        };
        return e;
    }

    // No raise is walking the list: it may change in place.
    bool Unshared() const { return list_ && list_.use_count() == 1; }

    void Append(const Entry& e) {
        if (!Unshared()) list_ = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        list_->push_back(e);
    }

    void RemoveLast(const Entry& e) {
        if (!list_) return;
        for (auto i = list_->size(); i-- > 0;) {
            if (!(*list_)[i].Same(e)) continue;
            if (!Unshared()) list_ = std::make_shared<List>(*list_);
            list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    std::shared_ptr<List> list_;
};

}  // namespace Corvane::Game
