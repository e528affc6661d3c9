/*
 * Copies JSON settings into a component's fields. Read has the component visit this object, and
 * Take finds the value for each visited field in the innermost open frame, by key in an object or
 * by position in a list. Lists and records open a frame of their own, removed by the matching End
 * call. Keys that no field asked for are refused when their object is closed.
 */
#include "platform/data/SettingsReader.h"

#include "platform/data/DataError.h"
#include "platform/data/JsonValues.h"

namespace zd {

namespace {
// Stands in for absent settings, so the visit still runs and the fields keep their values. It is
// static because settings_ holds only its address.
const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}
}  // namespace

// Checks the form of a reference only; finding the node is left to links_. Null must be handled by
// the caller, as RefField does.
ReferenceSpec ReadReference(const Json& v, const JsonPath& at) {
    if (!v.is_object())
        Refuse(at,
               "a reference {\"node\": \"path\"} or {\"node\": \"path\", \"component\": \"Type\"}, or null; "
               "found " +
                   KindName(v));
    RefuseUnknownKeys(v, at, {"node", "component", "index"}, "a reference");
    ReferenceSpec ref;
    const auto node = v.find("node");
    if (node == v.end()) Refuse(at.Key("node"), "the path of the node referred to");
    ref.node = ReadString(*node, at.Key("node"));
    if (const auto c = v.find("component"); c != v.end()) ref.component = ReadString(*c, at.Key("component"));
    if (const auto i = v.find("index"); i != v.end()) {
        if (ref.component.empty()) Refuse(at.Key("index"), "an index only together with \"component\"");
        ref.index = ReadInt(*i, at.Key("index"));
        if (ref.index < 0) Refuse(at.Key("index"), "an index of 0 or more");
    }
    return ref;
}

SettingsReader::SettingsReader(const Json* settings, JsonPath at, SettingsLinks& links)
    : settings_(settings ? settings : &EmptyObject()), at_(std::move(at)), links_(links) {}

// Fields are written as they are visited, so a refusal midway leaves the earlier ones changed. It
// also leaves frames behind, which is why frames_ is cleared first.
void SettingsReader::Read(Component& component) {
    typeName_ = component.GetType().name;
    ReadObject(*settings_, at_);
    frames_.clear();
    frames_.push_back({settings_, at_, 0, {}});
    component.Visit(*this);
    Close(frames_.back(), "the settings of " + typeName_);
    frames_.pop_back();
}

// Null means there is nothing to read and the field keeps its value. here_ is set only when a
// value is found, and the next find overwrites it. List elements are visited with a null name,
// each call moving next on by one.
const Json* SettingsReader::Take(const char* name) {
    Frame& f = frames_.back();
    if (f.value->is_array()) {
        if (name || f.next >= f.value->size()) return nullptr;  // a visit that does not match its list
        here_ = f.at.Index(f.next);
        return &(*f.value)[f.next++];
    }
    if (!name) return nullptr;
    // Noted before the lookup, so that Close can also name the fields the file left out.
    f.known.emplace_back(name);
    const auto it = f.value->find(name);
    if (it == f.value->end()) return nullptr;
    here_ = f.at.Key(name);
    return &*it;
}

// Must run after the visit, when known is complete. If the fields are "speed" and "color", a key
// "sped" is refused with both names listed.
void SettingsReader::Close(const Frame& frame, std::string_view what) {
    for (const auto& [key, value] : frame.value->items()) {
        bool listed = false;
        for (const std::string& k : frame.known) listed = listed || k == key;
        if (listed) continue;
        std::string names;
        for (const std::string& k : frame.known) names += (names.empty() ? "" : ", ") + k;
        Refuse(frame.at.Key(key), names.empty() ? std::string(what) + " to be empty (there are none)"
                                                : "one of " + std::string(what) + ": " + names);
    }
}

void SettingsReader::Field(const char* name, bool& v) {
    if (const Json* j = Take(name)) v = ReadBool(*j, here_);
}
void SettingsReader::Field(const char* name, int& v) {
    if (const Json* j = Take(name)) v = ReadInt(*j, here_);
}
void SettingsReader::Field(const char* name, float& v) {
    if (const Json* j = Take(name)) v = ReadFloat(*j, here_);
}
void SettingsReader::Field(const char* name, std::string& v) {
    if (const Json* j = Take(name)) v = ReadString(*j, here_);
}
void SettingsReader::Field(const char* name, glm::vec2& v) {
    if (const Json* j = Take(name)) v = ReadVec2(*j, here_);
}
void SettingsReader::Field(const char* name, glm::vec3& v) {
    if (const Json* j = Take(name)) v = ReadVec3(*j, here_);
}
void SettingsReader::Field(const char* name, glm::vec4& v) {
    if (const Json* j = Take(name)) v = ReadVec4(*j, here_);
}
void SettingsReader::Field(const char* name, glm::quat& v) {
    if (const Json* j = Take(name)) v = ReadEuler(*j, here_);
}
void SettingsReader::Field(const char* name, Color& v) {
    if (const Json* j = Take(name)) v = ReadColor(*j, here_);
}

// An absent key keeps the current value, while null clears it.
void SettingsReader::Field(const char* name, TemplateRef& v) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
        v = TemplateRef{};
        return;
    }
    if (!j->is_string()) Refuse(here_, "a template file path or null, found " + KindName(*j));
    v = links_.TemplateFile(j->get<std::string>(), here_);
}

void SettingsReader::Field(const char* name, AssetRef& v) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
        v = AssetRef{};
        return;
    }
    if (!j->is_string())
        Refuse(here_, "an asset file path, a built-in asset name or null, found " + KindName(*j));
    // Called before v is touched, so v keeps its old name if this throws.
    links_.Asset(j->get<std::string>(), here_);
    v.name = j->get<std::string>();
}

void SettingsReader::RefField(const char* name, ObjectId& id, RefAccepts accepts) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
        id = ObjectId{};
        return;
    }
    const JsonPath at = here_;
    id = links_.Reference(ReadReference(*j, at), accepts, at);
}

// An unknown name leaves the loop and reaches the refusal at the end; an integer is stored without
// being compared with names.
void SettingsReader::EnumField(const char* name, int& value, std::span<const EnumName> names) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_string()) {
        const std::string s = j->get<std::string>();
        for (const EnumName& n : names)
            if (n.name == s) {
                value = n.value;
                return;
            }
    } else if (j->is_number_integer()) {
        value = ReadInt(*j, here_);  // combinations of flag values have no single name
        return;
    }
    std::string list;
    for (const EnumName& n : names) list += (list.empty() ? "" : ", ") + std::string(n.name);
    Refuse(here_,
           "one of " + list +
               (j->is_string() ? ", found \"" + j->get<std::string>() + "\"" : ", found " + KindName(*j)));
}

// On false no frame was opened, so EndList must not be called, or it would remove the enclosing
// frame. An empty list gives true with a count of 0, which tells it from an absent one.
bool SettingsReader::BeginList(const char* name, std::size_t& count) {
    const Json* j = Take(name);
    if (!j) return false;
    ReadList(*j, here_);
    count = j->size();
    frames_.push_back({j, here_, 0, {}});
    return true;
}

// No Close here, since a list has no keys to check.
void SettingsReader::EndList() {
    frames_.pop_back();
}

// In a list of records the name is null: each call takes the next element and opens a frame on it,
// and EndRecord returns to the list's frame. As with BeginList, false means no End call.
bool SettingsReader::BeginRecord(const char* name) {
    const Json* j = Take(name);
    if (!j) return false;
    ReadObject(*j, here_);
    frames_.push_back({j, here_, 0, {}});
    return true;
}

void SettingsReader::EndRecord() {
    Close(frames_.back(), "the fields of this record");
    frames_.pop_back();
}

}  // namespace zd
