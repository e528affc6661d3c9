/*
 * Creates named root nodes and makes sure a node called "Instances" exists beside them.
 */
#include "drive/pool/Utils.h"

#include "platform/core/Engine.h"

namespace Stashbay {

zd::Node* Utils::CreateRoot(zd::Engine& engine, const std::string& name) {
    if (!engine.Find("Instances")) engine.CreateNode("Instances");
    return engine.CreateNode(name + "_Root");
}

}  // namespace Stashbay
