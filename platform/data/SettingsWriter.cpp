/*
 * Builds the JSON on a stack of frames, one for each object or list still open. Write pushes the
 * root object and runs Visit, whose field calls reach Put, which stores into the top frame. A
 * Begin call pushes a frame and its End call folds it into the one below, so the two must pair up.
 */
#include "platform/data/SettingsWriter.h"

#include "platform/data/JsonValues.h"

namespace zd {

Json SettingsWriter::Write(Component& component) {
    frames_.clear();
    frames_.push_back({{}, false, Json::object()});
    component.Visit(*this);
    Json out = std::move(frames_.back().value);
    frames_.clear();
    return out;
}

// A list ignores the name and appends; an object needs one, and a null name there stores nothing.
void SettingsWriter::Put(const char* name, Json value) {
    Json& into = frames_.back().value;
    if (into.is_array()) {
        into.push_back(std::move(value));
    } else if (name) {
        into[name] = std::move(value);
    }
}

void SettingsWriter::Field(const char* name, float& v) {
    Put(name, FloatJson(v));
}
void SettingsWriter::Field(const char* name, glm::vec2& v) {
    Put(name, Vec2Json(v));
}
void SettingsWriter::Field(const char* name, glm::vec3& v) {
    Put(name, Vec3Json(v));
}
void SettingsWriter::Field(const char* name, glm::vec4& v) {
    Put(name, Vec4Json(v));
}
void SettingsWriter::Field(const char* name, glm::quat& v) {
    Put(name, EulerJson(v));
}
void SettingsWriter::Field(const char* name, Color& v) {
    Put(name, ColorJson(v));
}

void SettingsWriter::Field(const char* name, AssetRef& v) {
    Put(name, v.name.empty() ? Json(nullptr) : Json(v.name));
}

void SettingsWriter::EnumField(const char* name, int& value, std::span<const EnumName> names) {
    for (const EnumName& n : names)
        if (n.value == value) {
            Put(name, std::string(n.name));
            return;
        }
    // A value with no listed name is kept as its number.
    Put(name, value);
}

bool SettingsWriter::BeginList(const char* name, std::size_t&) {
    frames_.push_back({name ? name : "", name != nullptr, Json::array()});
    return true;
}

bool SettingsWriter::BeginRecord(const char* name) {
    frames_.push_back({name ? name : "", name != nullptr, Json::object()});
    return true;
}

void SettingsWriter::EndList() {
    Close();
}
void SettingsWriter::EndRecord() {
    Close();
}

// The frame is popped before Put runs, so a list [1, 2] named "a" lands in its parent, not in
// itself.
void SettingsWriter::Close() {
    Frame done = std::move(frames_.back());
    frames_.pop_back();
    Put(done.named ? done.name.c_str() : nullptr, std::move(done.value));
}

}  // namespace zd
