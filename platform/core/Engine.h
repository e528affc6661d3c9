#pragma once
// The engine: one thread, one frame loop, the scene tree, templates, timed
// routines, named messages, scene loading and the services behind small
// interfaces. Tick() runs one frame in this order:
//
//   1. Time: unscaled delta (capped), scaled delta, time, real time, frame count.
//   2. A scene load requested during the previous frame replaces the scene;
//      then the systems' BeginFrame (a recorder notes the frame's input, a
//      replayer sets it; asynchronous services deliver results).
//   3. Start for every behaviour that has not started, in creation order.
//   4. Fixed steps while the scaled time not yet stepped holds a whole
//      fixedDeltaTime: OnPhysicsStep, the systems' step, their trigger
//      calls, fixed-step waits. Steps are counted; fixed time is derived
//      from the count.
//   5. Input for this frame, then the systems' input (body interpolation,
//      pointer picking, UI events).
//   6. Update; then routines waiting for the next frame or for seconds.
//   7. AfterUpdate.
//   8. The immediate-mode GUI pass: the systems' BeginGui, OnImmediateGui,
//      their EndGui. (A front end draws the frame once Tick returns.)
//   9. Routines waiting for the end of the frame; then deferred destroys.
//
// At each point the systems run in the order of their SystemRank below.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/BehaviourOrder.h"
#include "platform/core/EngineExtension.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Reachability.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"

namespace zd {

// The engine's systems, one per rank, in the order they run at every point of
// the frame they take part in.
enum class SystemRank : unsigned char {
    RunTape,        // a run's recorder or replayer: the frame's input written or played back, before all else
    Physics,        // PhysicsWorld: fixed steps, trigger calls; body interpolation and collider picking
    UiEvents,       // EventSystem: presses, drags and clicks on UI controls, after collider picking
    ImmediateGui,   // Gui: the immediate-mode GUI frame around OnImmediateGui
    SocialNetwork,  // SocialSdk: social network results, at the frame's start
    Leaderboard,    // LeaderboardWorker: web leaderboard results, at the frame's start
    Advertising,    // Advertising: ad network results, at the frame's start
    Count
};

// The services an engine uses; any left empty gets the offline default
// (a stderr log, in-memory settings, a time-seeded random source, a
// recording URL opener, the machine's real reachability).
struct EngineServices {
    std::unique_ptr<Log> log;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Random> random;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<Reachability> reachability;
};

struct EngineOptions {
    // Seconds per frame for a deterministic run; 0 uses the wall clock.
    double fixedFrameTime = 1.0 / 60.0;
    // Stored settings in this SQLite file when no settings service is given;
    // empty keeps them in memory.
    std::filesystem::path settingsFile;
    EngineServices services;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- the frame
    void Tick();
    void RunFrames(int frames);
    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
    void SetFixedDeltaTime(float dt);
    void SetClock(std::unique_ptr<Clock> clock);
    Input& input() { return input_; }
    Application& application() { return application_; }
    // Tell every live behaviour that the application was paused or resumed,
    // or gained or lost focus.
    void NotifyAppPause(bool paused);
    void NotifyAppFocus(bool focused);

    // --- services
    Log& log() const { return *log_; }
    Settings& settings() const { return *settings_; }
    Random& random() const { return *random_; }
    UrlOpener& urlOpener() const { return *urlOpener_; }
    Reachability& reachability() const { return *reachability_; }
    TypeRegistry& types() { return types_; }
    RoutineScheduler& routines() { return routines_; }
    // Joins the frame at its rank; one system per rank.
    void AddSystem(EngineSystem* system, SystemRank rank);
    void RemoveSystem(EngineSystem* system);
    // Every object of this engine: nodes, components, templates.
    ObjectTable& objects() { return objects_; }
    const ObjectTable& objects() const { return objects_; }
    // The engine's extension of type T, made on first use.
    template <class T>
    T& Get() {
        static_assert(std::is_base_of_v<EngineExtension, T>);
        for (auto& e : extensions_)
            if (e.type == &typeid(T)) return static_cast<T&>(*e.extension);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        extensions_.push_back({&typeid(T), std::move(made)});
        return ref;
    }
    template <class T>
    T* Find() const {
        for (auto& e : extensions_)
            if (e.type == &typeid(T)) return static_cast<T*>(e.extension.get());
        return nullptr;
    }

    // --- nodes
    // A new node under `parent`, or a root of the active scene (of the scene
    // being built during a load). Under a template node it joins the template.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Deferred to the end of the frame; the target reads as absent at once.
    void Destroy(Node* node, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    void KeepAcrossScenes(Node* node);

    // --- templates
    Template* CreateTemplate(std::string name);
    Node* Instantiate(const Template& original, Node* parent = nullptr);
    Node* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                      Node* parent = nullptr);
    // Clones a live node (or a template's node) the same way.
    Node* Instantiate(const Node& original, Node* parent = nullptr);
    Node* Instantiate(const Node& original, const glm::vec3& position, const glm::quat& rotation,
                      Node* parent = nullptr);

    // --- look-ups over live nodes
    Node* Find(std::string_view nameOrPath) const;  // active nodes only
    Node* FindWithTag(std::string_view tag) const;  // active nodes only
    void FindNodesWithTag(std::string_view tag, std::vector<Node*>& out) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachLiveNode([&](Node& n) {
            if (found || (!includeInactive && !n.activeInHierarchy())) return;
            found = n.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        ForEachLiveNode([&](Node& n) {
            if (includeInactive || n.activeInHierarchy()) n.GetComponents(out);
        });
    }
    // Visits every live node (scene, then persistent) depth first.
    template <class F>
    void ForEachLiveNode(F&& f) const {
        for (Node* r : scene_.roots) Walk(*r, f);
        for (Node* r : persistent_) Walk(*r, f);
    }

    // --- named messages
    // Calls the method of that name on every component of an active node
    // that has one; logs an error when none has and a receiver is required.
    bool SendMessage(Node& node, std::string_view method, const MessageArg& arg = {},
                     bool requireReceiver = true);
    void BroadcastMessage(Node& node, std::string_view method, const MessageArg& arg = {},
                          bool requireReceiver = true);

    // --- scenes
    // Scenes are registered in build-index order.
    void RegisterScene(std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    // Takes effect at the start of the next frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once, outside a frame (start-up, tests). False if refused.
    bool LoadSceneNow(std::string_view name);
    const Scene& activeScene() const { return scene_; }
    std::string_view SceneNameAt(int buildIndex) const;

    // --- behaviours' part (called through Node, Component and Behaviour)
    void BehaviourEnabled(Behaviour& b);
    // Every live behaviour in the order the frame's passes call them.
    const std::vector<Behaviour*>& behaviourOrder() { return order_.list(); }

  private:
    friend class Node;
    template <class F>
    static void Walk(Node& n, F& f) {
        f(n);
        for (std::size_t i = 0; i < n.children_.size(); ++i) Walk(*n.children_[i], f);
    }

    template <class F>
    void ForEachSystem(F&& f) {
        // Read slot by slot: a system made during the pass joins it if its rank is still ahead.
        for (std::size_t i = 0; i < systems_.size(); ++i)
            if (EngineSystem* s = systems_[i]) f(*s);
    }
    void AdvanceTime();
    void ApplyPendingLoad();
    bool ReplaceScene(std::string_view name);
    void RunStarts();
    void RunFixedSteps();
    template <class Call>
    void CallBehaviours(FrameCall which,
                        Call&& call);  // started, enabled behaviours of active nodes that override it
    template <class Call>
    void CallBehavioursAll(Call&& call);  // the same, started or not
    static void RunEndHooks(Component& c);
    void FlushDestroys();
    void MarkDestroyed(Node& node);
    void FreeNode(Node* node);
    void FreeComponent(Component* component);
    void DestroyNow(Node* node);
    Node* CloneTree(const Node& original, Node* parent, const glm::vec3* position, const glm::quat* rotation);
    void MakeLive(Node& root, NodeHome home);
    // The list a root of that home belongs to; null for a template's root,
    // which belongs to its template.
    std::vector<Node*>* RootsOf(NodeHome home);
    void ReportLiveObjects();
    int BuildIndexOf(std::string_view name) const;

    ObjectTable objects_;  // first in, last out: every other member may hold objects
    Time time_;
    std::unique_ptr<Clock> clock_;
    double scaledTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realTime_ = 0.0;
    // Fixed steps are counted, never summed: step n since the base is due
    // once the scaled time reaches stepBaseNanos_ + n x stepNanos_ (whole
    // nanoseconds), and fixed time is fixedTimeBase_ + n x fixedDeltaTime.
    // The base moves when fixedDeltaTime changes.
    std::int64_t stepNanos_ = 0;  // fixedDeltaTime in whole nanoseconds
    std::int64_t stepBaseNanos_ = 0;
    double fixedTimeBase_ = 0.0;
    std::int64_t fixedStepsAtBase_ = 0;
    Input input_;
    Application application_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<Reachability> reachability_;
    TypeRegistry types_;
    RoutineScheduler routines_;
    std::array<EngineSystem*, static_cast<std::size_t>(SystemRank::Count)> systems_{};
    struct ExtensionEntry {
        const std::type_info* type;
        std::unique_ptr<EngineExtension> extension;
    };
    std::vector<ExtensionEntry> extensions_;

    Scene scene_;
    std::vector<Node*> persistent_;
    std::vector<Node*> staged_;  // roots of a scene being built
    bool building_ = false;      // a scene is being built: new roots are staged
    std::vector<std::unique_ptr<Template>> templates_;

    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<BuildEntry> buildList_;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    std::vector<ObjectId> pendingStart_;               // behaviours waiting for Start, in creation order
    BehaviourOrder order_{scene_.roots, persistent_};  // live behaviours in scene order
    std::vector<Node*> destroyNodes_;
    std::vector<Component*> destroyComponents_;
    struct Delayed {
        ObjectId id;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<Node*> freeScratch_;
    std::vector<Component*> freeComponents_;
    std::vector<std::pair<ObjectId, ObjectId>> cloneMap_;
};

}  // namespace zd
