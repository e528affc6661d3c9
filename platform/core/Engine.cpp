/*
 * Runs the game loop and owns the node trees it works on. Tick takes one frame through a set
 * sequence: time, scene switch, first starts, fixed steps, input, updates, immediate GUI, then the
 * freeing of what was destroyed. Destroying has two halves: Destroy marks and queues, while
 * FlushDestroys runs the end hooks and deletes. Clones and new scenes are built before they are
 * live, then given their home, their active flags and their notifications, in that order. Scene,
 * persistent and staged nodes each have a root list; templates are held apart.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/FieldTape.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Random.h"
#include "platform/services/Reachability.h"
#include "platform/services/SqliteSettings.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserServices.h"
#endif
#include "platform/services/UrlOpener.h"

namespace zd {

namespace {

// Rounds to the nearest nanosecond, so the tiny errors of summing frame times as doubles do not
// shift a step: a 1/60 s frame gives 16666667.
std::int64_t Nanos(double seconds) {
    return std::llround(seconds * 1e9);
}

// A fixed step in whole nanoseconds, never longer than the time the float
// stands for: 1/60 s as a float is a hair longer than 1/60 s, and frames of
// 1/60 s must still bring one step each. A step may come a nanosecond or two
// early instead, which no frame boundary sees for days.
std::int64_t StepNanos(float seconds) {
    const double value = static_cast<double>(seconds);
    // Half the gap to the next float is the most that rounding to float can have added. For 1/60 s
    // the result is 16666666 ns, just under the 16666667 of one frame. The lower limit of 1 keeps
    // the loop in RunFixedSteps moving forward for tiny steps.
    const double halfPrecision = (static_cast<double>(std::nextafter(seconds, 2.0f * seconds)) - value) / 2.0;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor((value - halfPrecision) * 1e9)));
}

}  // namespace

Engine::Engine(EngineOptions options)
    : log_(options.services.log ? std::move(options.services.log) : std::make_unique<StderrLog>()),
      settings_(std::move(options.services.settings)),
      random_(std::move(options.services.random)),
      urlOpener_(std::move(options.services.urlOpener)),
      reachability_(std::move(options.services.reachability)),
      routines_(time_, *log_) {
    stepNanos_ = StepNanos(time_.fixedDeltaTime);
    // Settings come from the first source there is: the object passed in, then a SQLite file if a
    // path is given, then memory.
    if (!settings_ && !options.settingsFile.empty())
        settings_ = std::make_unique<SqliteSettings>(options.settingsFile, *log_);
    if (!settings_) settings_ = std::make_unique<MemorySettings>();
    if (!random_) random_ = std::make_unique<Random>();
    if (!urlOpener_) urlOpener_ = std::make_unique<RecordingUrlOpener>(*log_);
#ifdef __EMSCRIPTEN__
    if (!reachability_) reachability_ = std::make_unique<BrowserReachability>();
    SyncAfterEachWrite(*settings_);
#else
    if (!reachability_) reachability_ = std::make_unique<InterfaceReachability>();
#endif
    if (options.fixedFrameTime > 0.0) {
        clock_ = std::make_unique<FixedClock>(options.fixedFrameTime);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
}

Engine::~Engine() {
    // Routines stop first, so none resumes while the tree is taken down.
    routines_.StopEverything();
    FlushDestroys();
    order_.MarkStale();
    std::vector<Node*> roots;
    // The list is emptied before the loop, so changes that end hooks or detaching make to
    // scene_.roots cannot disturb the walk. The persistent roots below are treated alike.
    roots.swap(scene_.roots);
    for (Node* r : roots) DestroyNow(r);
    roots.clear();
    roots.swap(persistent_);
    for (Node* r : roots) DestroyNow(r);
    // Staged nodes were not live yet, so they are deleted without end hooks.
    for (Node* r : staged_) delete r;
    staged_.clear();
    templates_.clear();
    // Extensions go last, newest first: components may reach them until freed.
    while (!extensions_.empty()) extensions_.pop_back();
    systems_.fill(nullptr);
    ReportLiveObjects();
}

// Everything the engine made is freed by now; what is left was taken out of
// the tree and kept (or lost) by someone. Its ids read as absent from here on.
void Engine::ReportLiveObjects() {
    const std::size_t left = objects_.TakenCount();
    if (left == 0) return;
    std::map<std::string, int> byType;
    objects_.ForEachTaken([&](const Object& o) { ++byType[ObjectTypeName(o)]; });
    std::string text = "Engine destroyed with " + std::to_string(left) + " object" + (left == 1 ? "" : "s") +
                       " still live: ";
    // Sorted by type name because the map is ordered, for example "3 objects still live: 2 Bird, 1
    // Node".
    for (auto it = byType.begin(); it != byType.end(); ++it)
        text += (it == byType.begin() ? "" : ", ") + std::to_string(it->second) + " " + it->first;
    log_->Error(text);
}

void Engine::SetFixedDeltaTime(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(dt > 0.0f) || dt == time_.fixedDeltaTime) return;
    // Steps already taken are folded into the base at their old length, so the new length counts
    // only from here. After 50 steps of 0.02 s, a change to 0.01 s puts the base near 1 s and the
    // next step near 1.01 s; without this the 50 past steps would be measured again at the new
    // length.
    const std::int64_t steps = time_.fixedStepCount - fixedStepsAtBase_;
    stepBaseNanos_ += steps * stepNanos_;
    fixedTimeBase_ += static_cast<double>(steps) * static_cast<double>(time_.fixedDeltaTime);
    fixedStepsAtBase_ = time_.fixedStepCount;
    time_.fixedDeltaTime = dt;
    stepNanos_ = StepNanos(dt);
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}

// Each rank has one slot. Adding the same system again changes nothing, while a second system for
// a taken rank is logged and left out. The engine keeps a plain pointer, so a system must be
// removed before it is freed elsewhere.
void Engine::AddSystem(EngineSystem* system, SystemRank rank) {
    const auto at = static_cast<std::size_t>(rank);
    if (!system || at >= systems_.size()) return;
    if (systems_[at] && systems_[at] != system) {
        // Indexed by rank, so the names must stand in the order of SystemRank; the assertion
        // compares only the number of them.
        static constexpr const char* kNames[] = {"RunTape",       "Physics",     "UiEvents",   "ImmediateGui",
                                                 "SocialNetwork", "Leaderboard", "Advertising"};
        static_assert(std::size(kNames) == static_cast<std::size_t>(SystemRank::Count));
        log_->Error(std::string("AddSystem: rank ") + kNames[at] +
                    " already has a system; give the new system a rank of its own in SystemRank");
        return;
    }
    systems_[at] = system;
}

void Engine::RemoveSystem(EngineSystem* system) {
    // The slot is emptied, not closed up, so the other systems keep their ranks.
    for (EngineSystem*& s : systems_)
        if (s == system) s = nullptr;
}

std::vector<Node*>* Engine::RootsOf(NodeHome home) {
    switch (home) {
        case NodeHome::Scene:
            return &scene_.roots;
        case NodeHome::Persistent:
            return &persistent_;
        case NodeHome::Staged:
            return &staged_;
        case NodeHome::Template:
            // Template nodes stand in no root list, hence the null result. Callers that use the
            // result unchecked must rule that home out first, as CreateNode and KeepAcrossScenes
            // do.
            break;
    }
    return nullptr;
}

// --- the frame --------------------------------------------------------------

void Engine::Tick() {
    // Time comes first so that the whole frame reads the same values. The scene switch follows
    // before any behaviour runs, which lets ReplaceScene free the old nodes without a pass under
    // way.
    AdvanceTime();
    ApplyPendingLoad();
    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
    // Starts run once per frame, before steps and updates. A behaviour spawned in Update therefore
    // gets Start, and its first Update, in the next frame.
    RunStarts();
    RunFixedSteps();

    input_.BeginFrame();
    ForEachSystem([](EngineSystem& s) { s.ProcessInput(); });

    CallBehaviours(kCallsUpdate, [](Behaviour& b) { b.Update(); });
    routines_.ResumeAfterUpdate();
    CallBehaviours(kCallsAfterUpdate, [](Behaviour& b) { b.AfterUpdate(); });

    ForEachSystem([](EngineSystem& s) { s.BeginGui(); });
    CallBehaviours(kCallsImmediateGui, [](Behaviour& b) { b.OnImmediateGui(); });
    ForEachSystem([](EngineSystem& s) { s.EndGui(); });

    routines_.ResumeEndOfFrame();
    // Last, because the passes above hold plain pointers to nodes and components that may have
    // been destroyed during the frame.
    FlushDestroys();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick();
}

void Engine::AdvanceTime() {
    const double real = clock_->Advance();
    realTime_ += real;
    // Only real time takes the full clock step. With a maximum of 0.25 s and a time scale of 0.5,
    // a stall of 2 s adds 2 to real time, 0.25 to unscaled time and 0.125 to scaled time, which
    // also limits how many fixed steps the stall brings.
    const double unscaled = std::min(real, static_cast<double>(time_.maximumDeltaTime));
    const double scaled = unscaled * static_cast<double>(time_.timeScale);
    // The totals are kept as doubles and copied to floats below; summing in float would lose more
    // of each small frame as the run grows longer.
    scaledTime_ += scaled;
    unscaledTime_ += unscaled;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.deltaTime = static_cast<float>(scaled);
    time_.time = static_cast<float>(scaledTime_);
    time_.unscaledTime = static_cast<float>(unscaledTime_);
    time_.realtimeSinceStartup = static_cast<float>(realTime_);
}

void Engine::RunStarts() {
    // Walked by index with the size read afresh, since Start may enable other behaviours and
    // BehaviourEnabled then appends to this list; those start in the same pass. Ids are held
    // instead of pointers because a listed behaviour may have been freed since.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        auto* b = static_cast<Behaviour*>(objects_.FindOwn(pendingStart_[i]));
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        // Set before the call, and tested above, so an id that is listed twice still brings one
        // Start.
        b->started_ = true;
        b->Start();
    }
    // One not taking part is listed again when it next takes part (BehaviourEnabled): a pool's
    // parked copies are not looked at every frame.
    std::erase_if(pendingStart_, [this](ObjectId id) {
        auto* b = static_cast<Behaviour*>(objects_.FindOwn(id));
        return !b || b->started_ || !b->isActiveAndEnabled();
    });
}

void Engine::RunFixedSteps() {
    // Whole nanoseconds on both sides, from the total scaled time (never a
    // sum of steps): a step is due exactly when its time has come.
    const std::int64_t now = Nanos(scaledTime_);
    // With a base of zero and steps of 0.02 s (19999998 ns), a scaled time of 0.05 s runs the
    // steps due at 19999998 and 39999996; the third, at 59999994, waits for a later frame. A frame
    // may thus run no step or several.
    while (stepBaseNanos_ + (time_.fixedStepCount - fixedStepsAtBase_ + 1) * stepNanos_ <= now) {
        ++time_.fixedStepCount;
        // During a step, deltaTime and time hold the fixed values, so code shared with Update
        // reads the right ones. The frame's own values are put back below, before Update runs.
        const float frameDelta = time_.deltaTime;
        const float frameTime = time_.time;
        // Multiplied out from the step count, so rounding errors do not build up from step to
        // step.
        time_.fixedTime = static_cast<float>(fixedTimeBase_ +
                                             static_cast<double>(time_.fixedStepCount - fixedStepsAtBase_) *
                                                 static_cast<double>(time_.fixedDeltaTime));
        time_.deltaTime = time_.fixedDeltaTime;
        time_.time = time_.fixedTime;
        time_.inFixedStep = true;

        // Behaviours go before the systems, so what they set is in place when the systems step.
        // AfterFixedStep is a separate round: it begins once the systems have finished FixedStep.
        CallBehaviours(kCallsPhysicsStep, [](Behaviour& b) { b.OnPhysicsStep(); });
        // Read after the behaviours have run, so a change one of them made with SetFixedDeltaTime
        // reaches the systems in this same step.
        const float dt = time_.fixedDeltaTime;
        ForEachSystem([dt](EngineSystem& s) { s.FixedStep(dt); });
        ForEachSystem([](EngineSystem& s) { s.AfterFixedStep(); });
        routines_.ResumeAfterFixedStep();

        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        time_.time = frameTime;
    }
}

template <class Call>
void Engine::CallBehaviours(FrameCall which, Call&& call) {
    // Nodes made during the pass join the order at the next pass; nothing is
    // freed before the end of the frame, so the pointers stay valid.
    order_.ForEach(which, [which, &call](Behaviour& b) {
        // The call bit is tested again because a pass inside another walks the whole order. The
        // other tests are made at the moment of the call, as a behaviour earlier in the pass may
        // have destroyed or disabled this one.
        if (!(b.frameCalls_ & which) || b.destroyed_ || !b.taking_part_ || !b.started_) return;
        call(b);
    });
}

void Engine::BehaviourEnabled(Behaviour& b) {
    // Switching a behaviour off and on before its Start lists it twice, which RunStarts allows
    // for.
    if (!b.started_) pendingStart_.push_back(b.Id());
}

void Engine::NotifyAppPause(bool paused) {
    // The flag is set first, so systems and behaviours already read the new state when they are
    // told. NotifyAppFocus keeps the same order.
    application_.isPaused = paused;
    ForEachSystem([paused](EngineSystem& s) { s.AppPaused(paused); });
    CallBehavioursAll([paused](Behaviour& b) { b.OnAppPause(paused); });
}

void Engine::NotifyAppFocus(bool focused) {
    application_.isFocused = focused;
    ForEachSystem([focused](EngineSystem& s) { s.AppFocused(focused); });
    CallBehavioursAll([focused](Behaviour& b) { b.OnAppFocus(focused); });
}

template <class Call>
void Engine::CallBehavioursAll(Call&& call) {
    order_.ForEach([&call](Behaviour& b) {
        // There is no test of started_ here, unlike in CallBehaviours: an enabled behaviour still
        // waiting for its Start is told too.
        if (b.destroyed_ || !b.taking_part_) return;
        call(b);
    });
}

// --- nodes ------------------------------------------------------------------

Node* Engine::CreateNode(std::string name, Node* parent) {
    // A child shares its parent's home. A new root is staged while a scene builder runs, so it
    // stays out of the current scene until the build is accepted.
    const NodeHome home = parent ? parent->home_ : (building_ ? NodeHome::Staged : NodeHome::Scene);
    Node* n = new Node(*this, home, std::move(name));
    if (parent) {
        n->parent_ = parent;
        parent->children_.push_back(n);
    } else {
        RootsOf(home)->push_back(n);
    }
    n->RefreshActiveInHierarchy();
    return n;
}

void Engine::MarkDestroyed(Node& node) {
    // Marks the whole subtree at once but frees nothing: from here look-ups, passes and messages
    // skip it, while pointers to it still hold until FreeNode. Components destroyed earlier are
    // passed over, as their routines were stopped then.
    node.destroyed_ = true;
    node.MarkDestroyed();
    for (const auto& c : node.components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        c->MarkDestroyed();
        if (c->behaviour_) routines_.StopAll(static_cast<Behaviour*>(c.get()));
    }
    for (Node* child : node.children_) MarkDestroyed(*child);
}

void Engine::Destroy(Node* node, float delay) {
    if (!node || node->destroyed_) return;
    if (delay > 0.0f) {
        // Held by id, since the node may be gone when the time comes. The moment is in scaled
        // time, so a time scale of zero puts it off.
        delayed_.push_back({node->Id(), scaledTime_ + static_cast<double>(delay)});
        return;
    }
    if (node->home_ == NodeHome::Template) {
        log_->Error("Destroying a template's node is not allowed: '" + node->name + "'");
        return;
    }
    MarkDestroyed(*node);
    // Descendants already queued go with this node.
    std::erase_if(destroyNodes_, [node](Node* queued) { return queued->IsChildOf(node); });
    // A descendant destroyed later returns at the destroyed_ test, and those queued before were
    // just dropped, so a subtree is not queued once for itself and again for its ancestor.
    destroyNodes_.push_back(node);
}

void Engine::Destroy(Component* component, float delay) {
    if (!component || component->destroyed_) return;
    if (delay > 0.0f) {
        delayed_.push_back({component->Id(), scaledTime_ + static_cast<double>(delay)});
        return;
    }
    // taking_part_ stays set until RunEndHooks, which needs it to know that a disable is owed.
    // Passes must therefore test destroyed_ as well.
    component->destroyed_ = true;
    component->MarkDestroyed();
    if (auto* b = dynamic_cast<Behaviour*>(component)) routines_.StopAll(b);
    destroyComponents_.push_back(component);
}

void Engine::RunEndHooks(Component& c) {
    if (c.taking_part_) {
        // Cleared before the hook, so the disable is sent once. A component that was not yet
        // created gets neither call.
        c.taking_part_ = false;
        c.EngineDisable();
    }
    if (c.created_) c.EngineDestroy();
}

void Engine::FreeNode(Node* node) {
    // Hooks first (parents before children, components in order), then one delete of the subtree.
    auto hooks = [this](Node& n, auto& self) -> void {
        // Indexed loops with the size read each time, since a hook may add components or children
        // while they are walked.
        for (std::size_t i = 0; i < n.components_.size(); ++i) RunEndHooks(*n.components_[i]);
        ForEachSystem([&n](EngineSystem& s) { s.NodeFreed(n); });
        for (std::size_t i = 0; i < n.children_.size(); ++i) self(*n.children_[i], self);
    };
    hooks(*node, hooks);
    // The order finds the subtree by its place in the tree, so this must come before the node is
    // detached and deleted.
    order_.RemoveSubtree(*node);
    node->DetachFromParent();
    delete node;
}

void Engine::DestroyNow(Node* node) {
    // Skips the queue and frees at once. The destructor and ReplaceScene both call FlushDestroys
    // beforehand, so nodes queued until then are already gone.
    MarkDestroyed(*node);
    FreeNode(node);
}

void Engine::FreeComponent(Component* component) {
    Node& n = *component->node_;
    RunEndHooks(*component);
    // Searched for after the hooks, because they may have changed the component list and moved its
    // entries.
    const auto it = std::find_if(n.components_.begin(), n.components_.end(),
                                 [component](const auto& c) { return c.get() == component; });
    if (it == n.components_.end()) return;
    if (component->behaviour_) {
        // The order and the subtree counts must change together, since the order uses the counts
        // to find its places. Removing one of a node's 2 behaviours under a root that counts 5
        // leaves 1 and 4.
        order_.RemoveBehaviour(static_cast<Behaviour&>(*component));
        --n.subtreeBehaviours_;
        n.CountInAncestors(-1);
    }
    n.components_.erase(it);
}

void Engine::FlushDestroys() {
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].at <= scaledTime_) {
            Object* o = objects_.FindOwn(delayed_[i].id);
            // The last entry fills the gap and i stays put, so the moved entry is looked at next.
            // With three entries and the first due, the third moves to index 0. Entries due
            // together are thus not destroyed in the order they were asked for. The id of an
            // object already freed finds nothing, and both casts then give null.
            delayed_[i] = delayed_.back();
            delayed_.pop_back();
            if (auto* n = dynamic_cast<Node*>(o)) Destroy(n);
            if (auto* c = dynamic_cast<Component*>(o)) Destroy(c);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; go on until nothing is queued.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Swapped out before the walk, so what a hook destroys goes into the emptied queue and is
        // taken in the next round, without growing the list being walked.
        freeComponents_.swap(destroyComponents_);
        for (Component* c : freeComponents_)
            if (!c->node_->destroyed_) FreeComponent(c);  // a destroyed node frees its own
        freeComponents_.clear();
        freeScratch_.swap(destroyNodes_);
        for (Node* n : freeScratch_) FreeNode(n);
        freeScratch_.clear();
    }
}

void Engine::KeepAcrossScenes(Node* node) {
    if (!node || node->destroyed_) return;
    // The whole tree moves, not just the given node, since only roots are listed by home. A
    // template is left alone, and a root that is already persistent needs nothing.
    Node* root = node->root();
    if (root->home_ != NodeHome::Scene && root->home_ != NodeHome::Staged) return;
    // Removed at its old place and inserted at its new one, because persistent roots come after
    // the scene's in the order. Each call must see the tree standing where the order is to look
    // for it.
    order_.RemoveSubtree(*root);
    std::erase(*RootsOf(root->home_), root);
    root->SetHomeRecursive(NodeHome::Persistent);
    persistent_.push_back(root);
    order_.InsertSubtree(*root);
    // Flags before notifications: components read the active flag to decide whether they take
    // part. For a staged root this is the moment it comes alive.
    root->SetActiveFlagsRecursive();
    root->NotifyComponentsRecursive();
}

// --- templates --------------------------------------------------------------

Template* Engine::CreateTemplate(std::string name) {
    // The root copies the name here, before the next line moves it away. It joins no root list;
    // the Template owns it.
    Node* root = new Node(*this, NodeHome::Template, name);
    templates_.push_back(std::unique_ptr<Template>(new Template(objects_, std::move(name), root)));
    return templates_.back().get();
}

Template::~Template() {
    // No end hooks run: nodes of a template do not become active, so their components were not
    // created.
    delete root_;
}

Node* Engine::Instantiate(const Template& original, Node* parent) {
    // Null for position or rotation leaves the local pose copied from the original. The four forms
    // differ only in this and in where the original comes from.
    return CloneTree(original.root(), parent, nullptr, nullptr);
}
Node* Engine::Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                          Node* parent) {
    return CloneTree(original.root(), parent, &position, &rotation);
}
Node* Engine::Instantiate(const Node& original, Node* parent) {
    return CloneTree(original, parent, nullptr, nullptr);
}
Node* Engine::Instantiate(const Node& original, const glm::vec3& position, const glm::quat& rotation,
                          Node* parent) {
    return CloneTree(original, parent, &position, &rotation);
}

Node* Engine::CloneTree(const Node& original, Node* parent, const glm::vec3* position,
                        const glm::quat* rotation) {
    // Three passes, because a setting may refer to a node or component anywhere in the original:
    // each copy must exist and have its entry in the map before settings are written.
    cloneMap_.clear();
    // Pass 1: the node structure, not yet live.
    auto structure = [this](const Node& from, Node* under, auto& self) -> Node* {
        // Home starts as Template so that nothing comes alive while the copy is half made; the
        // real home is set at the end.
        Node* n = new Node(*this, NodeHome::Template, from.name);
        n->tag = from.tag;
        n->layer = from.layer;
        n->activeSelf_ = from.activeSelf_;
        n->localPosition_ = from.localPosition_;
        n->localRotation_ = from.localRotation_;
        n->localScale_ = from.localScale_;
        n->parent_ = under;
        if (under) under->children_.push_back(n);
        cloneMap_.emplace_back(from.Id(), n->Id());
        for (const Node* child : from.children_)
            if (!child->destroyed_) self(*child, n, self);
        return n;
    };
    Node* clone = structure(original, nullptr, structure);
    clone->name += "(Clone)";

    // Pass 2: fresh components of the same types, in order.
    struct Pair {
        Component* from;
        Component* to;
    };
    std::vector<Pair> pairs;
    auto components = [&](const Node& from, Node& to, auto& self) -> void {
        for (const auto& c : from.components_) {
            if (c->destroyed_) continue;
            const TypeInfo& type = c->GetType();
            // A type that cannot be created is left out of the clone with an error, and gets no
            // map entry or settings.
            if (!type.create) {
                log_->Error("Instantiate: component type '" + type.name + "' cannot be created");
                continue;
            }
            Component* made = to.AttachComponent(type.create());
            cloneMap_.emplace_back(c->Id(), made->Id());
            pairs.push_back({c.get(), made});
        }
        // Counts only the children that were copied, by the same test as in pass 1. With children
        // A, B and C of which B is destroyed, the clone has two, and C is matched with index 1.
        std::size_t k = 0;
        for (const Node* child : from.children_)
            if (!child->destroyed_) self(*child, *to.children_[k++], self);
    };
    components(original, *clone, components);

    // Pass 3: settings, with references inside the original remapped to the clone.
    std::sort(cloneMap_.begin(), cloneMap_.end());
    // One tape serves the pairs in turn, recorded from the original and played into its copy. A
    // reference to something outside the original has no entry in the map.
    FieldTape tape;
    for (const Pair& p : pairs) {
        tape.Record(*p.from);
        tape.Play(*p.to, cloneMap_);
    }

    // Place it, then bring it to life.
    const NodeHome home = parent ? parent->home_ : (building_ ? NodeHome::Staged : NodeHome::Scene);
    clone->SetHomeRecursive(home);
    clone->AttachUnder(parent);
    clone->MarkPoseDirty();
    if (position) clone->SetPosition(*position);
    if (rotation) clone->SetRotation(*rotation);
    order_.InsertSubtree(*clone);
    // A clone under a template, or made during a scene build, stays dormant; ReplaceScene notifies
    // the latter once the build is accepted.
    if (clone->live()) {
        // The whole clone is flagged active before the first component is told, so a create hook
        // finds its settings, pose and neighbours ready.
        clone->SetActiveFlagsRecursive();
        clone->NotifyComponentsRecursive();
    }
    return clone;
}

// --- look-ups ---------------------------------------------------------------

Node* Engine::Find(std::string_view nameOrPath) const {
    Node* found = nullptr;
    const std::size_t slash = nameOrPath.find('/');
    // The part before the first slash names an active root, and the rest is looked up below it:
    // "Hud/Panel/Score" asks a root "Hud" for "Panel/Score". Scene roots are tried before
    // persistent ones, and a further root of the same name is tried when the first has no match.
    if (slash != std::string_view::npos) {
        const std::string_view first = nameOrPath.substr(0, slash);
        auto tryRoots = [&](const std::vector<Node*>& roots) {
            for (Node* r : roots) {
                if (found || r->destroyed_ || !r->activeInHierarchy_ || r->name != first) continue;
                Node* n = r->Find(nameOrPath.substr(slash + 1));
                if (n && n->activeInHierarchy_) found = n;
            }
        };
        tryRoots(scene_.roots);
        tryRoots(persistent_);
        return found;
    }
    ForEachLiveNode([&](Node& n) {
        // The walk does not stop at a match, so the test of found keeps the first one. FindWithTag
        // works the same way.
        if (!found && !n.destroyed_ && n.activeInHierarchy_ && n.name == nameOrPath) found = &n;
    });
    return found;
}

Node* Engine::FindWithTag(std::string_view tag) const {
    Node* found = nullptr;
    ForEachLiveNode([&](Node& n) {
        if (!found && !n.destroyed_ && n.activeInHierarchy_ && n.tag == tag) found = &n;
    });
    return found;
}

void Engine::FindNodesWithTag(std::string_view tag, std::vector<Node*>& out) const {
    // Matches are appended, so a caller that reuses the vector must clear it first.
    ForEachLiveNode([&](Node& n) {
        if (!n.destroyed_ && n.activeInHierarchy_ && n.tag == tag) out.push_back(&n);
    });
}

// --- named messages ---------------------------------------------------------

bool Engine::SendMessage(Node& node, std::string_view method, const MessageArg& arg, bool requireReceiver) {
    bool received = false;
    if (node.activeInHierarchy_ && !node.destroyed_) {
        for (std::size_t i = 0; i < node.components_.size(); ++i) {
            Component* c = node.components_[i].get();
            // A component destroyed by an earlier receiver is skipped, but a disabled one still
            // gets the message, since only the node must be active.
            if (c->destroyed_) continue;
            if (const BoundMethod* m = c->GetType().FindMethod(method)) {
                m->call(*c, arg);
                received = true;
            }
        }
    }
    if (!received && requireReceiver) log_->Error("SendMessage " + std::string(method) + " has no receiver!");
    return received;
}

void Engine::BroadcastMessage(Node& node, std::string_view method, const MessageArg& arg,
                              bool requireReceiver) {
    bool received = false;
    auto visit = [&](Node& n, auto& self) -> void {
        // An inactive or destroyed node cuts off its whole branch, not just itself.
        if (!n.activeInHierarchy_ || n.destroyed_) return;
        // The send stands on the left of the "or" so that it runs even after a receiver was found.
        // It is told not to require one, so a missing receiver gives one error for the broadcast
        // and not one per node.
        received = SendMessage(n, method, arg, false) || received;
        for (std::size_t i = 0; i < n.children_.size(); ++i) self(*n.children_[i], self);
    };
    visit(node, visit);
    if (!received && requireReceiver)
        log_->Error("BroadcastMessage " + std::string(method) + " has no receiver!");
}

// --- scenes -----------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& e : buildList_)
        if (e.name == name) {
            // Registering a name again swaps the builder but keeps the place in the list, so build
            // indices stay the same.
            e.builder = std::move(builder);
            return;
        }
    buildList_.push_back({std::move(name), std::move(builder)});
}

int Engine::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string_view Engine::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
    // The view points into buildList_, so it should not be kept across RegisterScene, which may
    // move the entries.
    return buildList_[static_cast<std::size_t>(buildIndex)].name;
}

void Engine::LoadScene(std::string_view name) {
    // Only noted here; the switch comes in the next Tick. Of several calls in one frame the last
    // wins, and an unknown name is reported only at the switch.
    pendingLoad_ = std::string(name);
    hasPendingLoad_ = true;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        log_->Error("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it is not in the build list");
        return;
    }
    LoadScene(SceneNameAt(buildIndex));
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = std::string(name);
    op->framesLeft_ = 4;  // a few frames of visible progress, then the switch at a frame boundary
    asyncLoads_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        log_->Error("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it is not in the build list");
        auto op = std::make_shared<AsyncOperation>();
        // Returned as already done, so code waiting on it does not wait for a load that will not
        // come.
        op->isDone_ = true;
        return op;
    }
    return LoadSceneAsync(SceneNameAt(buildIndex));
}

void Engine::ApplyPendingLoad() {
    for (std::size_t i = 0; i < asyncLoads_.size();) {
        AsyncOperation& op = *asyncLoads_[i];
        if (op.framesLeft_ > 0) {
            --op.framesLeft_;
            // Progress goes 0.225, 0.45, 0.675, 0.9 over four frames, and the switch follows in
            // the fifth.
            op.progress_ = 0.9f * (1.0f - static_cast<float>(op.framesLeft_) / 4.0f);
            ++i;
            continue;
        }
        // The outcome is not passed on: the operation ends as done even if the scene was refused.
        // The entry is erased only afterwards, as the list keeps op alive, and i then points at
        // the next one.
        ReplaceScene(op.scene);
        op.progress_ = 1.0f;
        op.isDone_ = true;
        asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Runs after the asynchronous loads, so when both fall due in one frame the scene asked for
    // here is the one that stays.
    if (hasPendingLoad_) {
        hasPendingLoad_ = false;
        ReplaceScene(pendingLoad_);
    }
}

bool Engine::LoadSceneNow(std::string_view name) {
    // Frees the old scene before returning, so it must not be called from within a behaviour pass,
    // which relies on nothing being freed under it.
    return ReplaceScene(name);
}

bool Engine::ReplaceScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        log_->Error("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build list");
        return false;
    }
    // Build the new scene first, not yet live, so that a refused load leaves the current one alone.
    building_ = true;
    // While building_ is set, roots made by the builder go to staged_, where look-ups and passes
    // do not see them.
    const bool ok = buildList_[static_cast<std::size_t>(index)].builder(*this);
    building_ = false;
    if (!ok) {
        // These nodes were not live, so they are deleted without hooks.
        for (Node* r : staged_) delete r;
        staged_.clear();
        return false;
    }
    // The queues hold plain pointers into the old scene, so they are emptied before its nodes are
    // deleted below.
    FlushDestroys();
    // A new scene: its order is built whole at the next pass.
    order_.MarkStale();
    std::vector<Node*> old;
    old.swap(scene_.roots);
    for (Node* r : old) DestroyNow(r);
    scene_.name = std::string(name);
    scene_.buildIndex = index;
    scene_.roots.swap(staged_);
    // Three separate rounds, so that a create hook in the first root finds the other roots already
    // in the scene and flagged active. The last round goes by index because such a hook may add
    // roots and make the vector grow.
    for (Node* r : scene_.roots) r->SetHomeRecursive(NodeHome::Scene);
    for (Node* r : scene_.roots) r->SetActiveFlagsRecursive();
    for (std::size_t i = 0; i < scene_.roots.size(); ++i) scene_.roots[i]->NotifyComponentsRecursive();
    return true;
}

}  // namespace zd
