#pragma once
// What the engine knows of a component type: its name, how to make an empty
// one, and the methods that named messages and UI events can reach. Each
// component class describes itself next to its definition (ZD_COMPONENT in
// the class, ZD_DEFINE_COMPONENT in its source); libraries list their types
// in a registration function that adds them to an engine's TypeRegistry.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace zd {

class Component;
class LoadCheck;  // platform/data/LoadCheck.h
class Object;

// The argument a message or UI event carries to a bound method.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string, Object*>;

struct BoundMethod {
    std::string name;
    std::function<void(Component&, const MessageArg&)> call;
};

struct TypeInfo {
    std::string name;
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

template <class T>
TypeInfo MakeTypeInfo(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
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
