/*
 * Walks a parsed JSON document and fills model.roots with a tree of specs, throwing at the first
 * thing that does not fit, with its JSON path. NodeParser recurses through the children and asks
 * the ParseContext for the models of instanced templates, for component types and for the
 * project's tags and layers. Settings are not read here: the specs point at them inside model.doc,
 * so that document must stay unchanged as long as the model is used.
 */
#include "platform/data/SceneParser.h"

#include "platform/data/DataError.h"
#include "platform/data/JsonValues.h"
#include "platform/data/ProjectSettings.h"

namespace zd {

namespace {

class NodeParser {
  public:
    // Deeper trees are refused rather than risking the stack of every recursive walk.
    static constexpr int kMaxDepth = 256;

    NodeParser(FileModel& model, ParseContext& context) : model_(model), context_(context) {}

    // Reads one node and, by recursion, the tree below it. Children always pass true for
    // mayBeInstance, so an instance may sit anywhere below a template's root. A root has depth 0,
    // so a node at depth 256 is still accepted and one at 257 is refused.
    NodeSpec Node(const Json& j, const JsonPath& at, bool mayBeInstance, int depth = 0) {
        ReadObject(j, at);
        if (depth > kMaxDepth) Refuse(at, "at most " + std::to_string(kMaxDepth) + " levels of children");
        NodeSpec n;
        n.at = at;
        const auto instance = j.find("instance");
        if (instance != j.end()) {
            if (!mayBeInstance)
                Refuse(at.Key("instance"),
                       "a plain node (a template's root cannot be an instance of another template)");
            RefuseUnknownKeys(j, at,
                              {"instance", "name", "tag", "layer", "active", "position", "rotation", "scale",
                               "components", "children", "overrides"},
                              "a template instance");
            const std::string file = ReadString(*instance, at.Key("instance"));
            // Only the address of the returned model is kept, so it must not move while this model
            // is in use. A template instanced twice is listed twice in model_.instanced.
            n.instanceOf = &context_.Instance(file, at.Key("instance"));
            model_.instanced.push_back(n.instanceOf);
        } else {
            // "overrides" is not in this list, so a plain node that has it is refused here and the
            // overrides step below runs only for instances.
            RefuseUnknownKeys(
                j, at,
                {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
                "a node");
            if (!j.contains("name")) Refuse(at.Key("name"), "the node's name, a string");
        }
        Properties(j, at, n);
        if (const auto c = j.find("components"); c != j.end()) {
            const JsonPath listAt = at.Key("components");
            ReadList(*c, listAt);
            for (std::size_t i = 0; i < c->size(); ++i)
                n.components.push_back(Component((*c)[i], listAt.Index(i)));
        }
        if (const auto c = j.find("children"); c != j.end()) {
            const JsonPath listAt = at.Key("children");
            ReadList(*c, listAt);
            for (std::size_t i = 0; i < c->size(); ++i)
                n.children.push_back(Node((*c)[i], listAt.Index(i), true, depth + 1));
        }
        // Overrides come last because Override searches n itself for its target: the instance's
        // own components and children must already be in place to be found beside the template's.
        if (const auto o = j.find("overrides"); o != j.end()) {
            const JsonPath listAt = at.Key("overrides");
            ReadList(*o, listAt);
            for (std::size_t i = 0; i < o->size(); ++i)
                n.overrides.push_back(Override((*o)[i], listAt.Index(i), n));
        }
        return n;
    }

  private:
    // Only keys present in the file set their optional. An instance without "layer" therefore
    // keeps its template's layer, while one with "layer": 0 sets it to 0.
    void Properties(const Json& j, const JsonPath& at, NodeSpec& n) {
        const ProjectSettings& project = context_.project();
        if (const auto v = j.find("name"); v != j.end()) {
            n.name = ReadString(*v, at.Key("name"));
            if (n.name->find('/') != std::string::npos)
                Refuse(at.Key("name"), "a node name without '/' (paths use it)");
        }
        if (const auto v = j.find("tag"); v != j.end()) {
            n.tag = ReadString(*v, at.Key("tag"));
            if (!project.HasTag(*n.tag)) {
                std::string tags;
                for (const std::string& t : project.tags()) tags += (tags.empty() ? "" : ", ") + t;
                Refuse(at.Key("tag"), "a tag of the project (" + tags + "), found \"" + *n.tag + "\"");
            }
        }
        if (const auto v = j.find("layer"); v != j.end()) n.layer = Layer(*v, at.Key("layer"));
        if (const auto v = j.find("active"); v != j.end()) n.active = ReadBool(*v, at.Key("active"));
        if (const auto v = j.find("position"); v != j.end()) n.position = ReadVec3(*v, at.Key("position"));
        if (const auto v = j.find("rotation"); v != j.end()) n.rotation = ReadEuler(*v, at.Key("rotation"));
        if (const auto v = j.find("scale"); v != j.end()) n.scale = ReadVec3(*v, at.Key("scale"));
    }

    // Takes a number or a name. 2.5 is a number but not an integer, so it falls through to the
    // refusal that asks for a layer name.
    int Layer(const Json& v, const JsonPath& at) {
        if (v.is_number_integer()) {
            const int layer = ReadInt(v, at);
            if (layer < 0 || layer >= ProjectSettings::kLayerCount) Refuse(at, "a layer number from 0 to 31");
            return layer;
        }
        if (!v.is_string()) Refuse(at, "a layer name of the project, found " + KindName(v));
        const int layer = context_.project().NameToLayer(v.get<std::string>());
        if (layer < 0) Refuse(at, "a layer name of the project, found \"" + v.get<std::string>() + "\"");
        return layer;
    }

    // A type without a create function is refused because Component calls create to make the
    // probe. The specs keep the address of the result, so the registry's entries must stay where
    // they are.
    const TypeInfo& Type(const Json& v, const JsonPath& at) {
        const std::string name = ReadString(v, at);
        const TypeInfo* type = context_.types().Find(name);
        if (!type) Refuse(at, "a registered component type, found \"" + name + "\"");
        if (!type->create)
            Refuse(at, "a component type that can be made, found the abstract \"" + name + "\"");
        return *type;
    }

    ComponentSpec Component(const Json& j, const JsonPath& at) {
        ReadObject(j, at);
        RefuseUnknownKeys(j, at, {"type", "settings"}, "a component");
        const auto type = j.find("type");
        if (type == j.end()) Refuse(at.Key("type"), "the component's type name");
        ComponentSpec c;
        c.type = &Type(*type, at.Key("type"));
        // Set even when "settings" is absent and c.settings stays null; SettingsReader takes that
        // null as an empty object.
        c.at = at.Key("settings");
        if (const auto s = j.find("settings"); s != j.end()) c.settings = &*s;
        c.probe = c.type->create();
        return c;
    }

    // Checks that what an override changes exists. With "node" absent or empty the target stays
    // the instance itself; "Wheel/Hub" steps to the instance's child Wheel, then to Hub below it.
    // Without "index" the first component of the type is meant.
    OverrideSpec Override(const Json& j, const JsonPath& at, const NodeSpec& instance) {
        ReadObject(j, at);
        RefuseUnknownKeys(j, at, {"node", "component", "index", "settings"}, "an override");
        OverrideSpec o;
        const NodeSpec* target = &instance;
        if (const auto v = j.find("node"); v != j.end()) {
            o.node = ReadString(*v, at.Key("node"));
            // These views point into o.node, so that string must not change until the walk is
            // done.
            std::vector<std::string_view> names;
            if (!SplitNodePath(o.node, names))
                Refuse(at.Key("node"), "a path of node names separated by '/'");
            for (std::string_view name : names) {
                target = FindChild(*target, name);
                if (!target)
                    Refuse(at.Key("node"), "a node inside the instance, found nothing at \"" + o.node + "\"");
            }
        }
        const auto type = j.find("component");
        if (type == j.end()) Refuse(at.Key("component"), "the type name of the component to override");
        o.type = &Type(*type, at.Key("component"));
        if (const auto v = j.find("index"); v != j.end()) {
            o.index = ReadInt(*v, at.Key("index"));
            if (o.index < 0) Refuse(at.Key("index"), "an index of 0 or more");
        }
        if (!FindComponent(*target, o.type->name, o.index))
            Refuse(at.Key("component"), "a component on the overridden node, found no \"" + o.type->name +
                                            "\" #" + std::to_string(o.index) + " there");
        const auto s = j.find("settings");
        if (s == j.end()) Refuse(at.Key("settings"), "the settings to override, an object");
        o.settings = &*s;
        o.at = at.Key("settings");
        return o;
    }

    FileModel& model_;
    ParseContext& context_;
};

}  // namespace

Json ParseJsonText(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        std::string why = e.what();
        if (const std::size_t close = why.find("] ");
            why.starts_with("[json.exception") && close != std::string::npos)
            why = why.substr(close + 2);
        Refuse(JsonPath(), "a JSON document (" + why + ")");
    }
}

// model.doc must already be parsed. Roots are appended, so model.roots must be empty before the
// call, and a throw leaves in it the roots read so far.
void ParseSceneDocument(FileModel& model, ParseContext& context) {
    const JsonPath at;
    ReadObject(model.doc, at);
    RefuseUnknownKeys(model.doc, at, {"nodes"}, "a scene file");
    const auto nodes = model.doc.find("nodes");
    if (nodes == model.doc.end()) return;  // an empty scene
    ReadList(*nodes, at.Key("nodes"));
    NodeParser parser(model, context);
    for (std::size_t i = 0; i < nodes->size(); ++i)
        model.roots.push_back(parser.Node((*nodes)[i], at.Key("nodes").Index(i), true));
}

// Unlike "nodes" in a scene, "root" is required: the single push below is what gives a template
// its exactly one root.
void ParseTemplateDocument(FileModel& model, ParseContext& context) {
    const JsonPath at;
    ReadObject(model.doc, at);
    RefuseUnknownKeys(model.doc, at, {"root"}, "a template file");
    const auto root = model.doc.find("root");
    if (root == model.doc.end()) Refuse(at.Key("root"), "the template's root node");
    NodeParser parser(model, context);
    model.roots.push_back(parser.Node(*root, at.Key("root"), false));
}

}  // namespace zd
