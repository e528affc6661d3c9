/*
 * Loads scenes and templates in phases, run by a LoadSession that lives for one request. Files are
 * first parsed into models, and templates they need are parsed on demand. Settings are then read
 * into probe components, which resolves paths against the models, and each type's own check runs
 * on the filled probes. Only after that are nodes built, settings read a second time into the real
 * components, and new templates and meshes handed to their libraries. A refusal in any phase is
 * thrown as a DataError, and the session logs it once.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/DataError.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/JsonValues.h"
#include "platform/data/LoadCheck.h"
#include "platform/data/MeshReader.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneParser.h"
#include "platform/data/SettingsReader.h"
#include "platform/presentation/render/MeshAssetLibrary.h"

namespace zd {

namespace {

// Spells out a cycle for the error text, such as "a.json -> b.json -> a.json".
std::string Joined(const std::vector<std::string>& files, const std::string& last) {
    std::string out;
    for (const std::string& f : files) out += f + " -> ";
    return out + last;
}

std::string ScopeName(bool isTemplate) {
    return isTemplate ? "this template" : "this scene";
}

// One load: the files it parses, checks and builds. Nothing reaches the
// engine or the library until every file has passed.
class LoadSession final : public ParseContext {
  public:
    // meshReader_ is built from library_, which works because library_ is declared before it;
    // members are initialised in declaration order.
    explicit LoadSession(Engine& engine)
        : engine_(engine),
          library_(engine.Get<DataLibrary>()),
          project_(engine.Get<ProjectSettings>()),
          meshReader_(library_.source()) {}

    bool Scene(const std::string& requested);
    Template* TemplateFile(const std::string& requested);

    // Called back by the parser when it meets an instance, which makes parsing recursive: the
    // inner template is complete before the outer file goes on.
    const FileModel& Instance(const std::string& file, const JsonPath& at) override {
        return Require(file, at);
    }
    const TypeRegistry& types() const override { return engine_.types(); }
    const ProjectSettings& project() const override { return project_; }

    // A template file's model, parsed now if this engine has not seen it.
    const FileModel& Require(const std::string& file, const JsonPath& at);
    const FileModel* Known(std::string_view file) const;
    // A model named by a renderer: read now (and kept once the load succeeds)
    // unless this engine has it already.
    void RequireMesh(const std::string& name, const JsonPath& at);
    DataLibrary& library() { return library_; }

  private:
    // A component already attached whose settings are still to be read. The JSON pointer comes
    // from the file's model, which must therefore outlive the list.
    struct Pending {
        const Json* settings;
        JsonPath at;
        Component* component;
    };

    std::unique_ptr<FileModel> Parse(const std::string& file, bool isTemplate);
    void Validate(const FileModel& model);
    void ValidateNode(const NodeSpec& node, SettingsLinks& links);
    // The component types' own checks (TypeInfo::checkLoaded), once every
    // file of the load has been validated.
    void Check(const FileModel& model) const;
    void CheckNode(const FileModel& model, const NodeSpec& node) const;
    void BuildTemplates();
    void Fill(FileModel& model, std::vector<const FileModel*>& filled);
    void BuildScene(const FileModel& model);
    Node* BuildNode(const NodeSpec& desc, Node* parent, std::vector<Pending>& pending);
    void BuildInto(Node& node, const NodeSpec& desc, std::vector<Pending>& pending);
    void Commit();
    void Report(DataError error, const std::string& requested) const;

    Engine& engine_;
    DataLibrary& library_;
    const ProjectSettings& project_;
    // Held by pointer so that the references Require returns stay valid while the vector grows.
    std::vector<std::unique_ptr<FileModel>> fresh_;  // templates first parsed by this load
    // An index and not an iterator, because validating one template may append others to fresh_.
    std::size_t validated_ = 0;                      // fresh_[0, validated_) are checked
    std::vector<std::string> parsing_;               // the chain of instances being parsed
    MeshReader meshReader_;
    std::vector<std::shared_ptr<MeshAsset>> freshMeshes_;  // meshes first read by this load
};

// --- resolving paths --------------------------------------------------------

const NodeSpec* FindInModel(const FileModel& scope, std::string_view path) {
    // A template path starts below the root, whose name is left out, while a scene path starts
    // with a root's name. "Body/Wheel" is thus a grandchild of a template's root, but a child of
    // the scene root "Body". A path without names means the root in a template and nothing in a
    // scene.
    std::vector<std::string_view> names;
    if (!SplitNodePath(path, names)) return nullptr;
    if (scope.isTemplate) {
        const NodeSpec* at = &scope.roots.front();
        for (std::string_view n : names)
            if (!(at = FindChild(*at, n))) return nullptr;
        return at;
    }
    if (names.empty()) return nullptr;
    const NodeSpec* at = nullptr;
    for (const NodeSpec& root : scope.roots)
        if (root.EffectiveName() == names.front()) {
            // The first root of that name wins, as in FindBuilt, so the checked target and the
            // built one are the same.
            at = &root;
            break;
        }
    for (std::size_t i = 1; at && i < names.size(); ++i) at = FindChild(*at, names[i]);
    return at;
}

Node* ChildNamed(const Node& node, std::string_view name) {
    for (Node* child : node.children())
        if (!child->destroyed() && child->name == name) return child;
    return nullptr;
}

// `templateRoot` for a template's scope, else the scene's roots.
Node* FindBuilt(Node* templateRoot, const std::vector<Node*>& roots, std::string_view path) {
    // The counterpart of FindInModel for live nodes; both must follow the same path rules, or a
    // reference that passed the check would fail while building.
    std::vector<std::string_view> names;
    if (!SplitNodePath(path, names)) return nullptr;
    Node* at = templateRoot;
    std::size_t first = 0;
    if (!templateRoot) {
        if (names.empty()) return nullptr;
        for (Node* r : roots)
            if (r->name == names.front()) {
                at = r;
                break;
            }
        // The first name was used up in choosing the root, so the descent starts at the second.
        first = 1;
    }
    for (std::size_t i = first; at && i < names.size(); ++i) at = ChildNamed(*at, names[i]);
    return at;
}

Component* FindBuiltComponent(const Node& node, std::string_view type, int index) {
    // The index is counted down only for live components of the right type, because the earlier
    // conditions short-circuit. With index 1 the first match lowers it to 0 and the second is
    // returned.
    for (const auto& c : node.components())
        if (!c->destroyed() && c->GetType().name == type && index-- == 0) return c.get();
    return nullptr;
}

std::string Described(const ReferenceSpec& ref) {
    return ref.component.empty()
               ? "the node \"" + ref.node + "\""
               : "the " + ref.component + " #" + std::to_string(ref.index) + " on \"" + ref.node + "\"";
}

void CheckAsset(const AssetSource& source, const std::string& name, const JsonPath& at) {
    // Names without a dot are accepted here without any lookup.
    if (name.find('.') == std::string::npos) return;  // a built-in name
    const auto file = NormalizeAssetPath(name);
    if (!file || !source.Exists(*file))
        Refuse(at, "an asset file in the assets folder or a built-in name (no dot), found no file \"" + name +
                       "\"");
}

// Settings links while checking: paths resolve against the parsed files.
class ModelLinks final : public SettingsLinks {
  public:
    ModelLinks(LoadSession& session, const FileModel& scope) : session_(session), scope_(scope) {}

    ObjectId Reference(const ReferenceSpec& ref, RefAccepts accepts, const JsonPath& at) override {
        const NodeSpec* node = FindInModel(scope_, ref.node);
        if (!node)
            Refuse(at.Key("node"), "a path to a node of " + ScopeName(scope_.isTemplate) +
                                       ", found nothing at \"" + ref.node + "\"");
        // No real node exists yet, so a reference to a node is tested with the library's shared
        // probe node, and one to a component with the probe of its spec.
        Object* probe = &session_.library().ProbeNode();
        if (!ref.component.empty()) {
            const ComponentSpec* c = FindComponent(*node, ref.component, ref.index);
            if (!c)
                Refuse(at.Key("component"), "a component on \"" + ref.node + "\", found no \"" +
                                                ref.component + "\" #" + std::to_string(ref.index) +
                                                " there");
            probe = c->probe.get();
        }
        if (!accepts(probe))
            Refuse(at, "a reference of the field's type, found " + Described(ref) +
                           (ref.component.empty() ? " (name one of its components with \"component\")" : ""));
        // There is no live object to name at this stage, so the probe receives an empty id;
        // BuiltLinks supplies the real one.
        return {};
    }
    zd::TemplateRef TemplateFile(const std::string& file, const JsonPath& at) override {
        zd::TemplateRef ref;
        // Only the file is set, since the template is not built yet. Require may parse the file
        // now and append it to fresh_, so a template named only in settings joins the load as
        // well. Type checks later use this path to find the model.
        ref.file = session_.Require(file, at).file;
        return ref;
    }
    void Asset(const std::string& name, const JsonPath& at) override {
        if (IsModelFile(name))
            session_.RequireMesh(name, at);
        else
            CheckAsset(session_.library().source(), name, at);
    }

  private:
    LoadSession& session_;
    const FileModel& scope_;
};

// Settings links while building: paths resolve against the nodes just made.
class BuiltLinks final : public SettingsLinks {
  public:
    BuiltLinks(LoadSession& session, Node* templateRoot, const std::vector<Node*>& roots)
        : session_(session), templateRoot_(templateRoot), roots_(roots) {}

    ObjectId Reference(const ReferenceSpec& ref, RefAccepts accepts, const JsonPath& at) override {
        Node* node = FindBuilt(templateRoot_, roots_, ref.node);
        Object* target = node;
        if (node && !ref.component.empty()) target = FindBuiltComponent(*node, ref.component, ref.index);
        if (!target || !accepts(target))
            Refuse(at, "a reference that was checked to resolve");  // not reached
        return target->Id();
    }
    zd::TemplateRef TemplateFile(const std::string& file, const JsonPath& at) override {
        const auto normal = NormalizeAssetPath(file);
        // Known also searches the templates of this load, which are not in the library until
        // Commit.
        const FileModel* model = normal ? session_.Known(*normal) : nullptr;
        if (!model || !model->built) Refuse(at, "a template that was checked to load");  // not reached
        zd::TemplateRef ref;
        ref.target = Ref<Template>(model->built);
        ref.file = model->file;
        return ref;
    }
    // Asset names were checked when the same settings were read through ModelLinks.
    void Asset(const std::string&, const JsonPath&) override {}

  private:
    LoadSession& session_;
    Node* templateRoot_;
    const std::vector<Node*>& roots_;
};

// What a component type's check sees of the load.
class ComponentCheck final : public LoadCheck {
  public:
    ComponentCheck(const LoadSession& session, const FileModel& model, const JsonPath& at)
        : session_(session), model_(model), at_(at) {}
    const std::string& file() const override { return model_.file; }
    const JsonPath& at() const override { return at_; }
    const FileModel* Template(const zd::TemplateRef& ref) const override {
        return ref.file.empty() ? nullptr : session_.Known(ref.file);
    }

  private:
    const LoadSession& session_;
    const FileModel& model_;
    // Refers to the path in the component's spec, so a check must not outlive the model it was
    // made from.
    const JsonPath& at_;
};

// --- the session ------------------------------------------------------------

const FileModel* LoadSession::Known(std::string_view file) const {
    // Paths are compared as plain strings, so callers must pass them normalised.
    if (const FileModel* m = library_.FindTemplate(file)) return m;
    for (const auto& m : fresh_)
        if (m->file == file) return m.get();
    return nullptr;
}

const FileModel& LoadSession::Require(const std::string& file, const JsonPath& at) {
    const auto normal = NormalizeAssetPath(file);
    if (!normal) Refuse(at, "a template file path inside the assets folder, found \"" + file + "\"");
    // A file enters fresh_ only when its parsing has finished, so Known cannot see one still in
    // progress, and without this test a cycle would recurse without end. If a.json instances
    // b.json and that instances a.json, the chain holds both when a.json is asked for again. While
    // settings are validated the chain starts out empty, so templates may name each other, or
    // themselves, in settings.
    if (std::find(parsing_.begin(), parsing_.end(), *normal) != parsing_.end())
        Refuse(at, "no cycle of template instances, found " + Joined(parsing_, *normal));
    if (const FileModel* known = Known(*normal)) return *known;
    if (!library_.source().Exists(*normal))
        Refuse(at, "an existing template file, found no file \"" + file + "\"");
    // Parse finishes before the element is added, so inner templates land ahead of this one,
    // back() is the file just parsed, and a refused file is never added.
    fresh_.push_back(Parse(*normal, true));
    return *fresh_.back();
}

void LoadSession::RequireMesh(const std::string& name, const JsonPath& at) {
    MeshAssetLibrary& meshes = engine_.Get<MeshAssetLibrary>();
    if (meshes.Find(name)) return;
    if (meshes.readsOnFirstUse()) {
        // Read when first used: here only the model file's presence.
        const auto file = NormalizeAssetPath(SplitMeshAssetName(name).file);
        if (!file || !IsModelFile(*file) || !library_.source().Exists(*file))
            Refuse(at,
                   "a model file (.gltf or .glb) inside the assets folder, found no file \"" + name + "\"");
        return;
    }
    // Covers a mesh named by several components of the same load, which the engine's library does
    // not hold until Commit.
    for (const auto& m : freshMeshes_)
        if (m->name == name) return;
    std::string error;
    auto mesh = meshReader_.Read(name, error);
    if (!mesh) Refuse(at, error);
    // Held by the session for now, so a load refused later adds no mesh to the engine.
    freshMeshes_.push_back(std::move(mesh));
}

std::unique_ptr<FileModel> LoadSession::Parse(const std::string& file, bool isTemplate) {
    auto model = std::make_unique<FileModel>();
    model->file = file;
    model->isTemplate = isTemplate;
    try {
        const auto text = library_.source().Read(file);
        if (!text)
            Refuse(JsonPath(), std::string(isTemplate ? "a template" : "a scene") + " file, found none");
        // The document stays in the model because the settings in it are needed twice, for
        // checking and for building.
        model->doc = ParseJsonText(*text);
        parsing_.push_back(file);
        if (isTemplate) {
            ParseTemplateDocument(*model, *this);
        } else {
            ParseSceneDocument(*model, *this);
        }
        // Reached only on success; after a refusal the exception ends the whole load, and the
        // chain goes with the session.
        parsing_.pop_back();
    } catch (DataError& e) {
        // The innermost file sets the name first, so an error inside a nested template is not
        // relabelled on its way out through the files that instance it.
        if (e.file.empty()) e.file = file;
        throw;
    }
    return model;
}

void LoadSession::ValidateNode(const NodeSpec& node, SettingsLinks& links) {
    // A full trial read into the probe, so bad fields and dead references are refused before any
    // node exists. The filled probe is also what CheckNode passes to the type's check.
    for (const ComponentSpec& c : node.components) SettingsReader(c.settings, c.at, links).Read(*c.probe);
    for (const OverrideSpec& o : node.overrides) {
        // An override names a component that lives in another file, so it is tried on a temporary
        // object of that type, dropped after the read.
        const auto probe = o.type->create();
        SettingsReader(o.settings, o.at, links).Read(*probe);
    }
    for (const NodeSpec& child : node.children) ValidateNode(child, links);
}

void LoadSession::Validate(const FileModel& model) {
    try {
        ModelLinks links(*this, model);
        for (const NodeSpec& root : model.roots) ValidateNode(root, links);
    } catch (DataError& e) {
        if (e.file.empty()) e.file = model.file;
        throw;
    }
}

void LoadSession::CheckNode(const FileModel& model, const NodeSpec& node) const {
    for (const ComponentSpec& c : node.components) {
        // The check is optional; types without one are skipped.
        if (!c.type->checkLoaded) continue;
        ComponentCheck check(*this, model, c.at);
        c.type->checkLoaded(*c.probe, check);
    }
    for (const NodeSpec& child : node.children) CheckNode(model, child);
}

void LoadSession::Check(const FileModel& model) const {
    try {
        for (const NodeSpec& root : model.roots) CheckNode(model, root);
    } catch (DataError& e) {
        if (e.file.empty()) e.file = model.file;
        throw;
    }
}

void LoadSession::BuildTemplates() {
    // All templates are created empty before any is filled, so settings can refer to one that
    // comes later in the list, or to each other.
    for (const auto& m : fresh_) m->built = engine_.CreateTemplate(m->roots.front().EffectiveName());
    std::vector<const FileModel*> filled;
    for (const auto& m : fresh_) Fill(*m, filled);
}

void LoadSession::Fill(FileModel& model, std::vector<const FileModel*>& filled) {
    // A template instanced by several others is reached more than once but must be filled only
    // once, or its components would be attached twice.
    if (std::find(filled.begin(), filled.end(), &model) != filled.end()) return;
    filled.push_back(&model);
    // An instance clones its template, so that one is made first (instances never cycle).
    for (const FileModel* inner : model.instanced)
        for (const auto& m : fresh_)
            if (m.get() == inner) Fill(*m, filled);
    Node& root = model.built->root();
    std::vector<Pending> pending;
    BuildInto(root, model.roots.front(), pending);
    // BuiltLinks keeps a reference to this vector, so it has to be a named local that lives as
    // long as the links.
    const std::vector<Node*> noRoots;
    BuiltLinks links(*this, &root, noRoots);
    // Settings are read after the whole tree exists, so a component can refer to a node further
    // down the file.
    for (const Pending& p : pending) SettingsReader(p.settings, p.at, links).Read(*p.component);
}

void LoadSession::BuildScene(const FileModel& model) {
    std::vector<Node*> roots;
    std::vector<Pending> pending;
    for (const NodeSpec& desc : model.roots) roots.push_back(BuildNode(desc, nullptr, pending));
    // One pending list serves all roots and is read only after the last of them is built, which
    // lets references cross from one root to another.
    BuiltLinks links(*this, nullptr, roots);
    for (const Pending& p : pending) SettingsReader(p.settings, p.at, links).Read(*p.component);
}

Node* LoadSession::BuildNode(const NodeSpec& desc, Node* parent, std::vector<Pending>& pending) {
    Node* node = nullptr;
    if (desc.instanceOf) {
        // The clone brings the template's nodes and components with it, so the template must be
        // filled by now; Fill and the order of calls in Scene see to that.
        node = engine_.Instantiate(*desc.instanceOf->built, parent);
        node->name = desc.EffectiveName();
    } else {
        // A plain node must have a name in its spec, since it is dereferenced without a test.
        node = engine_.CreateNode(*desc.name, parent);
    }
    BuildInto(*node, desc, pending);
    return node;
}

void LoadSession::BuildInto(Node& node, const NodeSpec& desc, std::vector<Pending>& pending) {
    // Only values the file gives are applied, so an instance keeps its template's tag, layer and
    // transform where the file is silent.
    if (desc.tag) node.tag = *desc.tag;
    if (desc.layer) node.layer = *desc.layer;
    if (desc.active) node.SetActive(*desc.active);  // not live yet: no lifecycle calls
    if (desc.position) node.SetLocalPosition(*desc.position);
    if (desc.rotation) node.SetLocalRotation(*desc.rotation);
    if (desc.scale) node.SetLocalScale(*desc.scale);
    for (const ComponentSpec& c : desc.components)
        pending.push_back({c.settings, c.at, node.AttachComponent(c.type->create())});
    for (const NodeSpec& child : desc.children) BuildNode(child, &node, pending);
    const std::vector<Node*> noRoots;
    // Queued after the node's own components and children, so overrides are read last. If template
    // B sets x to 1 on an inner instance and the scene overrides it with 2, B's clone arrives with
    // 1 and the scene's 2 replaces it.
    for (const OverrideSpec& o : desc.overrides) {
        Node* target = FindBuilt(&node, noRoots, o.node);
        Component* c = target ? FindBuiltComponent(*target, o.type->name, o.index) : nullptr;
        if (c) pending.push_back({o.settings, o.at, c});  // checked to exist while parsing
    }
}

void LoadSession::Commit() {
    for (auto& m : fresh_) library_.Keep(std::move(m));
    // Moving out leaves null pointers behind, so the list is emptied at once.
    fresh_.clear();
    MeshAssetLibrary& meshes = engine_.Get<MeshAssetLibrary>();
    for (auto& m : freshMeshes_) meshes.Add(std::move(m));
    freshMeshes_.clear();
}

void LoadSession::Report(DataError error, const std::string& requested) const {
    std::string text = error.Message();
    // If a.json is requested and the error lies in b.json, the text ends with "(loading a.json)",
    // which shows how the file was reached.
    if (error.file != requested) text += " (loading " + requested + ")";
    engine_.log().Error(text);
}

bool LoadSession::Scene(const std::string& requested) {
    try {
        const auto file = NormalizeAssetPath(requested);
        if (!file) throw DataError{requested, "$", "a scene file path inside the assets folder"};
        // The scene's model is not kept after the load, but it must live until BuildScene returns,
        // because the pending settings point into it.
        const auto scene = Parse(*file, false);
        Validate(*scene);
        while (validated_ < fresh_.size()) Validate(*fresh_[validated_++]);  // may parse more
        // Checks may look up other templates of the load, so they wait until the loop above has
        // parsed and validated every one. From here on fresh_ no longer grows.
        Check(*scene);
        for (const auto& m : fresh_) Check(*m);
        // Must precede BuildScene, whose instances clone the built templates.
        BuildTemplates();
        BuildScene(*scene);
        Commit();
        return true;
    } catch (DataError& e) {
        Report(std::move(e), requested);
    } catch (const Json::exception& e) {
        // Covers errors the JSON library itself throws. They carry no file or field, so the
        // requested file and the document root are named.
        Report(DataError{requested, "$", std::string("a readable document (") + e.what() + ")"}, requested);
    }
    return false;
}

Template* LoadSession::TemplateFile(const std::string& requested) {
    try {
        const FileModel* model = nullptr;
        try {
            model = &Require(requested, JsonPath());
        } catch (DataError& e) {
            // Outside Parse nobody has filled in a file, so a bad or absent path passed by the
            // caller is reported under the name that was requested.
            if (e.file.empty()) e.file = requested;
            throw;
        }
        while (validated_ < fresh_.size()) Validate(*fresh_[validated_++]);
        for (const auto& m : fresh_) Check(*m);
        BuildTemplates();
        Commit();
        // For a template the engine already has, fresh_ is empty, the steps above do nothing and
        // the existing one is returned. After Commit the model belongs to the library, which has
        // to keep it alive for this read.
        return model->built;
    } catch (DataError& e) {
        Report(std::move(e), requested);
    } catch (const Json::exception& e) {
        Report(DataError{requested, "$", std::string("a readable document (") + e.what() + ")"}, requested);
    }
    return nullptr;
}

}  // namespace

bool BuildSceneFile(Engine& engine, const std::string& file) {
    // Each call gets its own session, so whatever a refused load had parsed is dropped with it.
    return LoadSession(engine).Scene(file);
}

void RegisterSceneFile(Engine& engine, std::string name, std::string file) {
    // The callback owns its copy of the path and reads the file each time it runs, not at
    // registration.
    engine.RegisterScene(std::move(name),
                         [file = std::move(file)](Engine& e) { return BuildSceneFile(e, file); });
}

Template* LoadTemplate(Engine& engine, const std::string& file) {
    return LoadSession(engine).TemplateFile(file);
}

TemplateRef LoadTemplateRef(Engine& engine, const std::string& file) {
    TemplateRef ref;
    if (Template* t = LoadTemplate(engine, file)) {
        ref.target = Ref<Template>(t);
        // Takes the path from the library rather than from the caller, so differently spelled
        // requests for one template give the same file. If loading fails, both fields stay empty.
        ref.file = std::string(engine.Get<DataLibrary>().FileOf(t));
    }
    return ref;
}

}  // namespace zd
