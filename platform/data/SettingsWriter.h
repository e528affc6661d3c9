#pragma once
// Writes a component's settings as the JSON object a file holds, through the
// component's own Visit, in declared order. References are written by
// SettingsWriteLinks, which knows where the targets sit.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/data/Json.h"

namespace zd {

class SettingsWriteLinks {
  public:
    virtual ~SettingsWriteLinks() = default;
    virtual Json Reference(ObjectId id) = 0;
    virtual Json TemplateFile(const TemplateRef& ref) = 0;
};

class SettingsWriter final : public Fields {
  public:
    explicit SettingsWriter(SettingsWriteLinks& links) : links_(links) {}
    Json Write(Component& component);

    bool Reading() const override { return false; }
    void Field(const char* name, bool& v) override { Put(name, v); }
    void Field(const char* name, int& v) override { Put(name, v); }
    void Field(const char* name, float& v) override;
    void Field(const char* name, std::string& v) override { Put(name, v); }
    void Field(const char* name, glm::vec2& v) override;
    void Field(const char* name, glm::vec3& v) override;
    void Field(const char* name, glm::vec4& v) override;
    void Field(const char* name, glm::quat& v) override;
    void Field(const char* name, Color& v) override;
    void Field(const char* name, TemplateRef& v) override { Put(name, links_.TemplateFile(v)); }
    void Field(const char* name, AssetRef& v) override;
    using Fields::Field;
    void RefField(const char* name, ObjectId& id, RefAccepts) override { Put(name, links_.Reference(id)); }
    void EnumField(const char* name, int& value, std::span<const EnumName> names) override;
    bool BeginList(const char* name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

  private:
    struct Frame {
        std::string name;  // the key in the enclosing object; unused inside lists
        bool named;
        Json value;
    };
    void Put(const char* name, Json value);
    void Close();

    SettingsWriteLinks& links_;
    std::vector<Frame> frames_;
};

}  // namespace zd
