#pragma once
// What the engine knows of a component type: its name, how to make an empty
// one, and the methods that named messages and UI events can reach. Each
// component class describes itself next to its definition (ZD_COMPONENT in
// the class, ZD_DEFINE_COMPONENT in its source); libraries list their types
// in a registration function that adds them to an engine's TypeRegistry.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

namespace zd {

class Behaviour;
class Component;
class LoadCheck;  // platform/data/LoadCheck.h
class Object;

// The calls the engine makes to behaviours on every frame or fixed step, as bits.
enum FrameCall : std::uint8_t {
    kCallsPhysicsStep = 1,
    kCallsUpdate = 2,
    kCallsAfterUpdate = 4,
    kCallsImmediateGui = 8,
    kCallsAll = 15,
};

// The argument a message or UI event carries to a bound method.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string, Object*>;

struct BoundMethod {
    std::string name;
    std::function<void(Component&, const MessageArg&)> call;
};

struct TypeInfo {
    std::string name;
    const std::type_info* cppType = nullptr;  // the class the info was made for
    std::uint8_t frameCalls = kCallsAll;      // the frame calls that class overrides (FrameCall bits)
    std::function<std::unique_ptr<Component>()> create;
    std::vector<BoundMethod> methods;
    // What a data file must meet beyond well-formed settings for a component
    // of this type to load (see LoadCheck); none for most types.
    std::function<void(const Component&, LoadCheck&)> checkLoaded;

    const BoundMethod* FindMethod(std::string_view method) const {
        for (const auto& m : methods)
            if (m.name == method) return &m;
        return nullptr;
    }
};

// Builder handed to a type's optional `static void Describe(TypeBuilder<T>&)`.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        info_.methods.push_back(
            {std::move(name), [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& Method(std::string name, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        info_.methods.push_back({std::move(name), [fn](Component& c, const MessageArg& arg) {
                                     if (const Arg* a = std::get_if<Arg>(&arg)) {
                                         (static_cast<T&>(c).*fn)(*a);
                                     } else {
                                         (static_cast<T&>(c).*fn)(Arg{});
                                     }
                                 }});
        return *this;
    }

    // Run on the settings read from a data file, once every file of the load
    // has been read and before anything is built; it refuses the load
    // through LoadCheck.
    TypeBuilder& CheckLoaded(void (*fn)(const T&, LoadCheck&)) {
        info_.checkLoaded = [fn](const Component& c, LoadCheck& check) {
            fn(static_cast<const T&>(c), check);
        };
        return *this;
    }

  private:
    TypeInfo& info_;
};

// The frame calls of Behaviour that T overrides. A call T's own code cannot
// be seen not to override (a private override cannot be named here) counts.
template <class T>
constexpr std::uint8_t OverriddenFrameCalls() {
    using Own = void (Behaviour::*)();
    std::uint8_t calls = kCallsAll;
    if constexpr (requires { &T::OnPhysicsStep; })
        if (std::is_same_v<decltype(&T::OnPhysicsStep), Own>) calls &= ~kCallsPhysicsStep;
    if constexpr (requires { &T::Update; })
        if (std::is_same_v<decltype(&T::Update), Own>) calls &= ~kCallsUpdate;
    if constexpr (requires { &T::AfterUpdate; })
        if (std::is_same_v<decltype(&T::AfterUpdate), Own>) calls &= ~kCallsAfterUpdate;
    if constexpr (requires { &T::OnImmediateGui; })
        if (std::is_same_v<decltype(&T::OnImmediateGui), Own>) calls &= ~kCallsImmediateGui;
    return calls;
}

template <class T>
TypeInfo MakeTypeInfo(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.cppType = &typeid(T);
    if constexpr (std::is_base_of_v<Behaviour, T>) info.frameCalls = OverriddenFrameCalls<T>();
    if constexpr (!std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    return info;
}

class TypeRegistry {
  public:
    template <class T>
    void Add() {
        Add(T::StaticType());
    }
    void Add(const TypeInfo& info) { byName_[info.name] = &info; }
    const TypeInfo* Find(std::string_view name) const {
        auto it = byName_.find(std::string(name));
        return it == byName_.end() ? nullptr : it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [n, _] : byName_) out.push_back(n);
        return out;
    }

  private:
    std::unordered_map<std::string, const TypeInfo*> byName_;
};

}  // namespace zd

// In the class body: the type's identity.
#define ZD_COMPONENT(Type)                           \
  public:                                            \
    static const ::zd::TypeInfo& StaticType();       \
    const ::zd::TypeInfo& GetType() const override { \
        return StaticType();                         \
    }                                                \
                                                     \
  private:

// In the type's source file.
#define ZD_DEFINE_COMPONENT(Type)                                           \
    const ::zd::TypeInfo& Type::StaticType() {                              \
        static const ::zd::TypeInfo info = ::zd::MakeTypeInfo<Type>(#Type); \
        return info;                                                        \
    }

// The same, under a name other than the C++ spelling (namespaced types).
#define ZD_DEFINE_COMPONENT_NAMED(Type, Name)                              \
    const ::zd::TypeInfo& Type::StaticType() {                             \
        static const ::zd::TypeInfo info = ::zd::MakeTypeInfo<Type>(Name); \
        return info;                                                       \
    }
