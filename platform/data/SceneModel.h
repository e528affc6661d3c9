#pragma once
// A scene or template file as parsed and checked, before any node exists.
// Loading parses every file a load needs into this model and checks all of
// it (types, settings, references, template cycles); only then are nodes
// made, so a refused load never leaves anything behind.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/core/TypeInfo.h"
#include "platform/data/Json.h"

namespace zd {

struct FileModel;

struct ComponentSpec {
    const TypeInfo* type = nullptr;
    const Json* settings = nullptr;  // into the file's document; null when none are given
    JsonPath at;                     // of the settings object
    // A detached instance: settings are checked by reading into it, and
    // references to this component are type-checked against it.
    std::unique_ptr<Component> probe;
};

// Settings of one component inside a template instance, on top of the template's.
struct OverrideSpec {
    std::string node;  // path inside the instance; empty for the instance's root
    const TypeInfo* type = nullptr;
    int index = 0;  // among the node's components of that type
    const Json* settings = nullptr;
    JsonPath at;  // of the settings object
};

struct NodeSpec {
    // Absent values keep the default of a new node, or for an instance the template's.
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    std::vector<ComponentSpec> components;
    std::vector<NodeSpec> children;
    const FileModel* instanceOf = nullptr;  // a template instance when set
    std::vector<OverrideSpec> overrides;
    JsonPath at;

    // The name the built node will have.
    const std::string& EffectiveName() const;
};

struct FileModel {
    std::string file;  // normalized, relative to the assets folder
    bool isTemplate = false;
    Json doc;
    std::vector<NodeSpec> roots;              // a template has exactly one
    std::vector<const FileModel*> instanced;  // templates instanced in this file
    Template* built = nullptr;                // a template's prototype once made
};

// The model seen as the built tree will be: an instance's children and
// components are its template root's, followed by its own.
const NodeSpec* FindChild(const NodeSpec& node, std::string_view name);
const ComponentSpec* FindComponent(const NodeSpec& node, std::string_view type, int index);

}  // namespace zd

namespace zd {

// Splits "a/b/c" into its names; false for an empty name anywhere ("a//b", "a/").
// An empty path gives no names and true.
bool SplitNodePath(std::string_view path, std::vector<std::string_view>& names);

}  // namespace zd
