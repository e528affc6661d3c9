#pragma once
// Reads a component's settings from its JSON object through the component's
// own Visit. A setting absent from the file keeps its current value; a key
// the component does not list is refused, so a typo cannot drop a value.
// Values that point elsewhere (nodes, components, templates, assets) are
// handed to SettingsLinks: the checking pass resolves them against the parsed
// files, the building pass against the nodes just made.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/data/Json.h"

namespace zd {

// A reference as written in a file: {"node": "path"} or
// {"node": "path", "component": "Type", "index": 0}.
struct ReferenceSpec {
    std::string node;
    std::string component;  // empty: the node itself
    int index = 0;          // among the node's components of that type
};

class SettingsLinks {
  public:
    virtual ~SettingsLinks() = default;
    virtual ObjectId Reference(const ReferenceSpec& ref, RefAccepts accepts, const JsonPath& at) = 0;
    virtual TemplateRef TemplateFile(const std::string& file, const JsonPath& at) = 0;
    virtual void Asset(const std::string& name, const JsonPath& at) = 0;
};

class SettingsReader final : public Fields {
  public:
    // `settings` may be null (nothing given). Throws DataError.
    SettingsReader(const Json* settings, JsonPath at, SettingsLinks& links);
    void Read(Component& component);

    bool Reading() const override { return true; }
    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, glm::vec2& v) override;
    void Field(const char* name, glm::vec3& v) override;
    void Field(const char* name, glm::vec4& v) override;
    void Field(const char* name, glm::quat& v) override;
    void Field(const char* name, Color& v) override;
    void Field(const char* name, TemplateRef& v) override;
    void Field(const char* name, AssetRef& v) override;
    using Fields::Field;
    void RefField(const char* name, ObjectId& id, RefAccepts accepts) override;
    void EnumField(const char* name, int& value, std::span<const EnumName> names) override;
    bool BeginList(const char* name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

  private:
    struct Frame {
        const Json* value;  // an object (component, record) or a list
        JsonPath at;
        std::size_t next = 0;            // next list element
        std::vector<std::string> known;  // names the visit listed, for objects
    };
    // The value for the next field, or null when the file leaves it out; sets here_.
    const Json* Take(const char* name);
    void Close(const Frame& frame, std::string_view what);

    const Json* settings_;
    JsonPath at_;
    SettingsLinks& links_;
    std::string typeName_;
    std::vector<Frame> frames_;
    JsonPath here_;
};

// Parses {"node": ..., "component": ..., "index": ...}.
ReferenceSpec ReadReference(const Json& v, const JsonPath& at);

}  // namespace zd
