#pragma once
// Turns a scene or template document into its model: nodes, their
// properties, components by registered type name, template instances with
// their overrides. Settings themselves are checked later, by reading them
// into each component's probe; here only their place is taken.
//
// Scene file:    {"nodes": [node, ...]}
// Template file: {"root": node}
// Node:          {"name", "tag", "layer", "active", "position", "rotation", "scale",
//                 "components": [{"type": "Name", "settings": {...}}], "children": [node, ...]}
// Instance:      {"instance": "templates/x.json", the node keys above (all optional),
//                 "overrides": [{"node": "path", "component": "Type", "index": 0, "settings": {...}}]}

#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/data/Json.h"
#include "platform/data/SceneModel.h"

namespace zd {

class ProjectSettings;

// What the parser needs from the load it is part of.
class ParseContext {
  public:
    virtual ~ParseContext() = default;
    // The model of the template file an instance names; throws for a missing
    // file, a bad file or a cycle of instances.
    virtual const FileModel& Instance(const std::string& file, const JsonPath& at) = 0;
    virtual const TypeRegistry& types() const = 0;
    virtual const ProjectSettings& project() const = 0;
};

// Throws DataError at "$" when the text is not JSON.
Json ParseJsonText(const std::string& text);
// Fill model.roots from model.doc.
void ParseSceneDocument(FileModel& model, ParseContext& context);
void ParseTemplateDocument(FileModel& model, ParseContext& context);

}  // namespace zd
