#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CallLog.h"
#include "TestEngine.h"
#include "platform/core/Ref.h"

namespace zd::test {
namespace {

// A component that is no behaviour: never in the order.
class Plain : public Component {
    ZD_COMPONENT(Plain)
};
ZD_DEFINE_COMPONENT(Plain)

// The order by definition: every behaviour of the live nodes, the scene's
// roots then the persistent ones, depth first, components in order.
std::vector<Behaviour*> FullWalk(const Engine& engine) {
    std::vector<Behaviour*> order;
    engine.ForEachLiveNode([&](Node& n) {
        for (const auto& c : n.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) order.push_back(b);
    });
    return order;
}

// Spawns, despawns, moves and component changes, chosen at random from a
// seed, some of them made inside a behaviour's Update (during a pass): the
// kept order equals a full walk after every one.
class Shuffle {
  public:
    explicit Shuffle(std::uint32_t seed) : random_(seed), engine_(EngineBuilder().Options()) {
        copy_ = engine_.CreateTemplate("Copy");
        copy_->root().AddComponent<Recorder>();
        Node* inner = engine_.CreateNode("Inner", &copy_->root());
        inner->AddComponent<Plain>();
        inner->AddComponent<Recorder>();
        engine_.CreateNode("Leaf", inner)->AddComponent<Recorder>();
        engine_.RegisterScene("Main", [](Engine& e) {
            e.CreateNode("First")->AddComponent<Recorder>();
            e.CreateNode("Empty");
            return true;
        });
        engine_.LoadSceneNow("Main");
    }

    // One change, or a frame with changes inside it; then the check.
    void Step(int step) {
        const int kind = Pick(12);
        if (kind == 9) {
            // Every host changes something during this frame's Update pass.
            Node* host = engine_.CreateNode("Host");
            auto* r = host->AddComponent<Recorder>();
            r->onUpdate = [this](Recorder& self) {
                if (self.time().frameCount == frame_ + 1) Change(Pick(9));
            };
            frame_ = engine_.time().frameCount;
            engine_.Tick();
        } else if (kind == 10) {
            engine_.LoadScene("Main");  // the next frame replaces the scene; persistent nodes stay
            engine_.Tick();
        } else if (kind == 11) {
            engine_.Tick();  // destroys are freed at the frame's end
        } else {
            Change(kind);
        }
        ASSERT_EQ(engine_.behaviourOrder(), FullWalk(engine_))
            << "after step " << step << " (kind " << kind << ")";
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // A live node, a template's node or none (a root), at random.
    Node* AnyNode(bool templates) {
        std::vector<Node*> nodes;
        engine_.ForEachLiveNode([&](Node& n) {
            if (!n.destroyed()) nodes.push_back(&n);
        });
        if (templates) nodes.push_back(copy_->root().GetChild(0));
        if (nodes.empty() || Pick(8) == 0) return nullptr;
        return nodes[static_cast<std::size_t>(Pick(static_cast<int>(nodes.size())))];
    }

    void Change(int kind) {
        Node* a = AnyNode(kind == 1);
        Node* b = AnyNode(false);
        switch (kind) {
            case 0: {  // a node, with behaviours and a plain component
                Node* n = engine_.CreateNode("N" + std::to_string(made_++), a);
                if (Pick(2)) n->AddComponent<Plain>();
                for (int i = Pick(3); i > 0; --i) n->AddComponent<Recorder>();
                break;
            }
            case 1:  // a behaviour on a node that may be a template's
                if (a) a->AddComponent<Recorder>();
                break;
            case 2:  // a spawn (a copy of the template)
                engine_.Instantiate(*copy_, a);
                break;
            case 3:  // a move (refused where it would make a cycle)
                if (a) a->SetParent(b, Pick(2) == 0);
                break;
            case 4:
                if (a) a->SetAsLastSibling();
                break;
            case 5:  // a despawn: freed at the frame's end
                if (a) engine_.Destroy(a);
                break;
            case 6:
                if (a)
                    if (auto* r = a->GetComponent<Recorder>()) engine_.Destroy(r);
                break;
            case 7:
                if (a) engine_.KeepAcrossScenes(a);
                break;
            case 8:
                if (a) a->SetActive(!a->activeSelf());
                break;
            default:
                break;
        }
    }

    std::mt19937 random_;
    Engine engine_;
    Template* copy_ = nullptr;
    int made_ = 0;
    int frame_ = 0;
};

TEST(BehaviourOrder, KeptOrderEqualsAFullWalkAfterSpawnsDespawnsAndMoves) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Shuffle shuffle(seed);
        for (int step = 0; step < 400; ++step) {
            shuffle.Step(step);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

// A change to the order during a pass is seen from the next pass on: the pass
// under way calls each behaviour once, in the order it began with.
TEST(BehaviourOrder, APassGoesOnInTheOrderItBegan) {
    CallLog log;
    Engine engine(EngineBuilder().Options());
    engine.RegisterScene("Main", [&](Engine& e) {
        for (const char* name : {"A", "B", "C"}) {
            auto* r = e.CreateNode(name)->AddComponent<Recorder>();
            r->label = name;
            r->log = &log;
        }
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    Node* c = engine.Find("C");
    auto* a = engine.Find("A")->GetComponent<Recorder>();
    a->onUpdate = [&](Recorder& self) {
        if (self.time().frameCount == 2) self.node().SetParent(c);              // A moves under C: B, C, A
        if (self.time().frameCount == 3) engine.Find("B")->SetAsLastSibling();  // C, A, B
    };
    const std::vector<CallLog> updates = {{"A", "B", "C"}, {"A", "B", "C"}, {"B", "C", "A"}, {"C", "A", "B"}};
    for (const CallLog& expected : updates) {
        log.clear();
        engine.Tick();
        CallLog called;
        for (const std::string& entry : log)
            if (entry.ends_with(":Update")) called.push_back(entry.substr(0, entry.find(':')));
        EXPECT_EQ(called, expected) << "frame " << engine.time().frameCount;
    }
}

}  // namespace
}  // namespace zd::test
