/*
 * Walks live nodes depth first and turns each into scene JSON, leaving out destroyed objects and
 * values that equal the defaults. Component settings go through a SettingsWriter, which is given
 * the dumper itself as the link writer for references and template files. References become name
 * paths from the given roots, found by climbing from the target to its topmost ancestor.
 */
#include "platform/data/SceneDump.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/JsonFormat.h"
#include "platform/data/JsonValues.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SettingsWriter.h"

namespace zd {

namespace {

class Dumper final : public SettingsWriteLinks {
  public:
    Dumper(Engine& engine, std::span<Node* const> roots)
        : engine_(engine),
          roots_(roots),
          project_(engine.Get<ProjectSettings>()),
          library_(engine.Get<DataLibrary>()) {}

    Json Document() {
        Json nodes = Json::array();
        for (Node* r : roots_)
            if (!r->destroyed()) nodes.push_back(NodeJson(*r));
        Json doc = Json::object();
        doc["nodes"] = std::move(nodes);
        return doc;
    }

    // Gives null when the id finds no object, when the object is neither a node nor a component,
    // or when its node is not under the roots.
    Json Reference(ObjectId id) override {
        Object* target = ObjectTable::Find(id);
        if (!target) return nullptr;
        auto* component = dynamic_cast<Component*>(target);
        // A component is addressed through the node that owns it, so both kinds of target share
        // the path code below.
        Node* node = component ? &component->node() : dynamic_cast<Node*>(target);
        if (!node) return nullptr;
        std::string path;
        if (!PathOf(*node, path)) {
            engine_.log().Warning("DumpScene: a reference to '" + node->name +
                                  "' outside the scene is written as null");
            return nullptr;
        }
        Json ref = Json::object();
        ref["node"] = path;
        if (component) {
            // Counts live components of the same type ahead of the target, the way the scene
            // loader counts when it resolves an index. The second of two equal types gets index 1;
            // index 0 is left out.
            int index = 0;
            for (const auto& c : node->components()) {
                if (c.get() == component) break;
                if (!c->destroyed() && c->GetType().name == component->GetType().name) ++index;
            }
            ref["component"] = component->GetType().name;
            if (index > 0) ref["index"] = index;
        }
        return ref;
    }

    Json TemplateFile(const TemplateRef& ref) override {
        const Template* t = ref.target.get();
        if (!t) return nullptr;
        // The library's own record of the file wins; the path kept in the reference is used only
        // when the library has none.
        std::string_view file = library_.FileOf(t);
        if (file.empty()) file = ref.file;
        if (!file.empty()) return std::string(file);
        Json code = Json::object();  // not loadable: the loader asks for a file
        code["codeBuilt"] = t->name();
        return code;
    }

  private:
    Json NodeJson(Node& n) {
        Json j = Json::object();
        j["name"] = n.name;
        if (n.tag != "Untagged") j["tag"] = n.tag;
        if (n.layer != 0) {
            const std::string_view layer = project_.LayerToName(n.layer);
            // An unnamed slot has no name to write, so the layer number is written instead.
            j["layer"] = layer.empty() ? Json(n.layer) : Json(std::string(layer));
        }
        if (!n.activeSelf()) j["active"] = false;
        if (n.localPosition() != glm::vec3(0.0f)) j["position"] = Vec3Json(n.localPosition());
        // Compared after conversion to angles, so a rotation whose written angles are all zero is
        // left out.
        if (Json r = EulerJson(n.localRotation()); r != Json::array({0.0, 0.0, 0.0}))
            j["rotation"] = std::move(r);
        if (n.localScale() != glm::vec3(1.0f)) j["scale"] = Vec3Json(n.localScale());
        Json components = Json::array();
        for (const auto& c : n.components()) {
            if (c->destroyed()) continue;
            Json entry = Json::object();
            entry["type"] = c->GetType().name;
            SettingsWriter writer(*this);
            Json settings = writer.Write(*c);
            if (!settings.empty()) entry["settings"] = std::move(settings);
            components.push_back(std::move(entry));
        }
        if (!components.empty()) j["components"] = std::move(components);
        Json children = Json::array();
        for (Node* child : n.children())
            if (!child->destroyed()) children.push_back(NodeJson(*child));
        if (!children.empty()) j["children"] = std::move(children);
        return j;
    }

    // The path from the roots; false when the node is not under them.
    bool PathOf(Node& node, std::string& path) {
        // Runs from the target up to its topmost ancestor. Only that last node is looked up in the
        // roots, so the roots are expected to have no parent.
        std::vector<Node*> chain;
        for (Node* n = &node; n; n = n->parent()) chain.push_back(n);
        if (std::find(roots_.begin(), roots_.end(), chain.back()) == roots_.end()) return false;
        // Paths are resolved by taking the first match at each step, so this one leads back to the
        // target only if every node on it is the first live one of its name among its siblings.
        bool unique = FirstRootNamed(chain.back()->name) == chain.back();
        path.clear();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (it != chain.rbegin()) {
                path += '/';
                // The chain is walked backwards, root first, so the previous element is the
                // parent.
                unique = unique && FirstChildNamed(**std::prev(it), (*it)->name) == *it;
            }
            path += (*it)->name;
        }
        // An ambiguous path is still written and still counts as found; the warning is the only
        // sign that it leads to another node.
        if (!unique)
            engine_.log().Warning(
                "DumpScene: the path '" + path +
                "' names an earlier node of the same name; rename siblings to keep the reference");
        return true;
    }

    Node* FirstRootNamed(const std::string& name) const {
        // Destroyed nodes are skipped because the dump leaves them out as well, so they cannot
        // hide a later node of the same name.
        for (Node* r : roots_)
            if (!r->destroyed() && r->name == name) return r;
        return nullptr;
    }
    static Node* FirstChildNamed(const Node& parent, const std::string& name) {
        for (Node* c : parent.children())
            if (!c->destroyed() && c->name == name) return c;
        return nullptr;
    }

    Engine& engine_;
    std::span<Node* const> roots_;
    const ProjectSettings& project_;
    DataLibrary& library_;
};

}  // namespace

Json DumpNodes(Engine& engine, std::span<Node* const> roots) {
    return Dumper(engine, roots).Document();
}

std::string DumpScene(Engine& engine) {
    return FormatJson(DumpNodes(engine, engine.activeScene().roots));
}

}  // namespace zd
