#pragma once
// A handle to a node or component that reads as absent once its target is
// destroyed (`if (ref)` is false) or its engine is gone, and never dangles.
// Debug builds also check that the slot holds a T.

#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace zd {

namespace detail {
// Reports a handle whose slot holds an object of another type, and stops.
[[noreturn]] void WrongRefType(const std::type_info& wanted, const Object& found);
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.Id()) {}

    T* get() const {
        Object* o = ObjectTable::Find(id_);
        if constexpr (std::is_same_v<T, Object>) {
            return o;
        } else {
#ifndef NDEBUG
            if (o && !dynamic_cast<T*>(o)) detail::WrongRefType(typeid(T), *o);
#endif
            return static_cast<T*>(o);  // the id was taken from a T; slot reuse bumps the generation
        }
    }
    T* operator->() const {
        return get();
    }
    T& operator*() const {
        return *get();
    }
    explicit operator bool() const {
        return get() != nullptr;
    }

    ObjectId Id() const {
        return id_;
    }
    void SetId(ObjectId id) {
        id_ = id;
    }  // used by loaders and cloning, which check the type
    void Reset() {
        id_ = {};
    }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.id_ == b.id_;
    }
    friend bool operator==(const Ref& a, const T* b) {
        return a.get() == b;
    }

  private:
    ObjectId id_;
};

}  // namespace zd
