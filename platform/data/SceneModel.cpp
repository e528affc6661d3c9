/*
 * Answers lookups on a parsed model as if its instances were already built. Child and component
 * queries go through the template's root first and then the node's own lists, while a name set on
 * the node beats the template's. SplitNodePath cuts a path into the names that FindChild takes one
 * step at a time.
 */
#include "platform/data/SceneModel.h"

namespace zd {

const std::string& NodeSpec::EffectiveName() const {
    if (name || !instanceOf) return *name;
    return instanceOf->roots.front().EffectiveName();
}

const NodeSpec* FindChild(const NodeSpec& node, std::string_view name) {
    // A template's child hides an own child of the same name.
    if (node.instanceOf)
        if (const NodeSpec* n = FindChild(node.instanceOf->roots.front(), name)) return n;
    for (const NodeSpec& child : node.children)
        if (child.EffectiveName() == name) return &child;
    return nullptr;
}

namespace {
const ComponentSpec* FindComponentFrom(const NodeSpec& node, std::string_view type, int& index) {
    if (node.instanceOf)
        if (const ComponentSpec* c = FindComponentFrom(node.instanceOf->roots.front(), type, index)) return c;
    // The template walk has already lowered index: with two matches there, index 2 arrives here as
    // 0 and picks the first own match.
    for (const ComponentSpec& c : node.components)
        if (c.type->name == type && index-- == 0) return &c;
    return nullptr;
}
}  // namespace

const ComponentSpec* FindComponent(const NodeSpec& node, std::string_view type, int index) {
    return FindComponentFrom(node, type, index);
}

}  // namespace zd

namespace zd {

bool SplitNodePath(std::string_view path, std::vector<std::string_view>& names) {
    names.clear();
    if (path.empty()) return true;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty()) return false;
        // These are views into path, valid only while its characters live.
        names.push_back(part);
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace zd
