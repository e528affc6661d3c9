#pragma once
// Writes live nodes in the scene file format, through each component's Visit:
// the debug dump behind `zendrift --dump-scene NAME`. Template instances are
// written out in full (as plain nodes), so loading a dump gives the same tree.
// A reference is written as the path of its target from the scene's roots;
// one the path cannot name (a target outside the scene, or behind a sibling
// of the same name) is logged as a warning.

#include <span>
#include <string>

#include "platform/data/Json.h"

namespace zd {

class Engine;
class Node;

// The active scene as a scene file.
std::string DumpScene(Engine& engine);
// The same for any list of roots, as the scene document {"nodes": [...]}.
Json DumpNodes(Engine& engine, std::span<Node* const> roots);

}  // namespace zd
