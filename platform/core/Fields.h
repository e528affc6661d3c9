#pragma once
// One visitor over a component's settings. Every component lists its settings
// once, in declared order, in `Visit(Fields&)`; that one list serves loading
// from files, cloning templates and dumping. A visitor either reads values
// into the component (`Reading()`), or writes them out.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"

namespace zd {

// Which objects a reference field accepts.
using RefAccepts = bool (*)(Object*);

template <class T>
bool AcceptsRef(Object* o) {
    return dynamic_cast<T*>(o) != nullptr;
}

// A reference to a template (a file for data-driven scenes, or a code-built prototype).
struct TemplateRef {
    Ref<Template> target;  // the prototype; absent when unset
    std::string file;      // the file it came from, empty for code-built ones

    explicit operator bool() const { return static_cast<bool>(target); }
};

// A named asset (sprite, texture, audio clip, font, material): by file or by a built-in name.
struct AssetRef {
    std::string name;  // file path relative to the assets folder, or a built-in name

    explicit operator bool() const { return !name.empty(); }
};

struct EnumName {
    std::string_view name;
    int value;
};

class Fields {
  public:
    virtual ~Fields() = default;
    virtual bool Reading() const = 0;

    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, glm::vec2& v) = 0;
    virtual void Field(const char* name, glm::vec3& v) = 0;
    virtual void Field(const char* name, glm::vec4& v) = 0;
    virtual void Field(const char* name, glm::quat& v) = 0;  // Euler degrees in files
    virtual void Field(const char* name, Color& v) = 0;
    virtual void Field(const char* name, TemplateRef& v) = 0;
    virtual void Field(const char* name, AssetRef& v) = 0;

    // Node and component references.
    template <class T>
    void Field(const char* name, Ref<T>& v) {
        ObjectId id = v.Id();
        RefField(name, id, &AcceptsRef<T>);
        v.SetId(id);
    }

    // Enumerations are stored by name.
    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* name, E& v, std::span<const EnumName> names) {
        int raw = static_cast<int>(v);
        EnumField(name, raw, names);
        v = static_cast<E>(raw);
    }

    // Lists of any visitable kind, records included.
    template <class T>
    void Field(const char* name, std::vector<T>& list) {
        std::size_t count = list.size();
        if (!BeginList(name, count)) return;
        if (Reading()) list.resize(count);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = list[i];  // vector<bool> hands out proxies
                Field(nullptr, b);
                list[i] = b;
            } else {
                Field(nullptr, list[i]);
            }
        }
        EndList();
    }

    // Records: any type with `void Visit(Fields&)`.
    template <class R>
    requires requires(R& r, Fields& f) { r.Visit(f); }
    void Field(const char* name, R& record) {
        if (!BeginRecord(name)) return;
        record.Visit(*this);
        EndRecord();
    }

    virtual void RefField(const char* name, ObjectId& id, RefAccepts accepts) = 0;
    virtual void EnumField(const char* name, int& value, std::span<const EnumName> names) = 0;
    // Lists and records nest; `name` is null for list elements.
    virtual bool BeginList(const char* name, std::size_t& count) = 0;
    virtual void EndList() = 0;
    virtual bool BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;
};

}  // namespace zd
