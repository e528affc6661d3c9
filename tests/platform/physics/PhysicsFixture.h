/*
 * Gives physics tests an engine of their own, short ways to build nodes in it, and a text record
 * of the callbacks those nodes receive. Probe attaches a recorder and points it at the fixture's
 * list; as frames run, its hooks append entries such as a:down, and the test compares the list or
 * counts an entry. Probes made this way share one list, so it also shows the order of calls across
 * nodes.
 */
#pragma once
// A deterministic engine with one fixed step per frame, and a behaviour that
// writes the trigger and pointer calls it gets to a shared log.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"

namespace zd::test {

using CallList = std::vector<std::string>;

class PhysicsProbe : public Behaviour {
    ZD_COMPONENT(PhysicsProbe)
  public:
    std::string label = "?";
    CallList* calls = nullptr;  // run state: not copied with templates

    void Visit(Fields& f) override { f.Field("label", label); }
    void OnVolumeEnter(Collider& other) override { Add("enter", other); }
    void OnVolumeExit(Collider& other) override { Add("exit", other); }
    void OnPointerDown() override { Add("down"); }
    void OnPointerRelease() override { Add("up"); }

    void Add(const char* what, Collider& other) {
        // Without a list the call is dropped silently, so a probe added directly records nothing
        // until calls is set.
        if (calls) calls->push_back(label + ":" + what + ":" + other.node().name);
    }
    void Add(const char* what) {
        if (calls) calls->push_back(label + ":" + what);
    }
};

inline EngineOptions StepPerFrame() {
    return EngineBuilder().FrameTime(0.02).Options();  // one fixed step of 0.02 s per frame
}

class PhysicsTest : public ::testing::Test {
  protected:
    Engine engine{StepPerFrame()};
    // Must stay declared after engine: members are initialised in order of declaration, and this
    // reference comes from it.
    PhysicsWorld& world = engine.Get<PhysicsWorld>();
    CallList calls;

    Node* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
              bool trigger = false) {
        Node* n = engine.CreateNode(name);
        n->SetPosition(position);
        auto* c = n->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return n;
    }
    PhysicsProbe* Probe(Node* n, std::string label = {}) {
        auto* p = n->AddComponent<PhysicsProbe>();
        // An empty label falls back to the node's name.
        p->label = label.empty() ? n->name : label;
        p->calls = &calls;
        return p;
    }
    Rigidbody* Kinematic(Node* n) {
        auto* rb = n->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        return rb;
    }
    std::size_t Count(const std::string& entry) const {
        std::size_t k = 0;
        // Only whole entries match: a:enter does not count a:enter:b.
        for (const auto& c : calls) k += c == entry ? 1 : 0;
        return k;
    }
};

}  // namespace zd::test
