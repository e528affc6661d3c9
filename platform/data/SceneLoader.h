#pragma once
// Loads scene and template files into the engine. A load first parses and
// checks every file it needs (the scene, the templates it instances or
// refers to, their templates, ...), and only then makes nodes, so a refused
// load logs one error naming the file, the JSON path and what was expected,
// and leaves the current scene and the template cache as they were.
//
// Template files are parsed once per engine and kept as prototypes; scene
// nodes are made while the engine builds a scene (not yet live), so they get
// OnCreate, OnEnable and Start through the engine's normal lifecycle.
//
// References in files are paths of node names: in a scene from one of its
// root nodes ("Canvas/PlayButton"), in a template from its root ("Wheel/Hub";
// "" is the root itself). Template and asset files are paths relative to the
// assets folder.

#include <string>

#include "platform/core/Fields.h"

namespace zd {

class Engine;
class Template;

// Builds the scene in `file` into the scene the engine is loading; meant to
// be called from a scene builder (see RegisterSceneFile). False, after
// logging why, if the file is refused.
bool BuildSceneFile(Engine& engine, const std::string& file);

// Registers `name` (at the next build index) as the scene in `file`.
void RegisterSceneFile(Engine& engine, std::string name, std::string file);

// The prototype in a template file, loaded on first use; null (after logging
// why) if refused.
Template* LoadTemplate(Engine& engine, const std::string& file);
// The same as a setting value.
TemplateRef LoadTemplateRef(Engine& engine, const std::string& file);

}  // namespace zd
