#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "game/shared/Event.h"
#include "platform/core/Engine.h"

namespace Corvane::Game::test {
namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void Paused(bool p) { out->push_back(name + (p ? "+" : "-")); }
    void Other(bool p) { out->push_back(name + "/other" + (p ? "+" : "-")); }
};

class ListenerBehaviour : public zd::Behaviour {
    ZD_COMPONENT(ListenerBehaviour)
  public:
    std::vector<std::string>* out = nullptr;
    void Started() { out->push_back("behaviour"); }
};
ZD_DEFINE_COMPONENT(ListenerBehaviour)

// Subscribing appends (the same handler may be registered twice); removing
// takes out the most recent registration of that target and method only;
// raising calls in subscription order.
TEST(Event, OrderAndRemovalOfTheMostRecentRegistration) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<void(bool)> e;
    e.Subscribe(&a, &Listener::Paused);
    e.Subscribe(&b, &Listener::Paused);
    e.Subscribe(&a, &Listener::Other);
    e.Subscribe(&a, &Listener::Paused);
    e.Raise(true);
    EXPECT_EQ(out, (std::vector<std::string>{"a+", "b+", "a/other+", "a+"}));

    out.clear();
    e.Unsubscribe(&a, &Listener::Paused);  // the last one, not the first
    e.Unsubscribe(&b, &Listener::Other);   // never registered: nothing changes
    e.Raise(false);
    EXPECT_EQ(out, (std::vector<std::string>{"a-", "b-", "a/other-"}));
    EXPECT_EQ(e.Count(), 3);
}

// A handler that unsubscribes itself and another during a raise: the raise in
// progress still calls everyone it began with; the next one does not.
TEST(Event, ChangesDuringARaiseTakeEffectAfterIt) {
    std::vector<std::string> out;
    Event<void()> e;
    struct Remover {
        Event<void()>* e;
        std::vector<std::string>* out;
        void Run() {
            out->push_back("remover");
            e->Unsubscribe(this, &Remover::Run);
            e->Subscribe(this, &Remover::Late);
        }
        void Late() { out->push_back("late"); }
    } r{&e, &out};
    e.Subscribe(&r, &Remover::Run);
    e.Subscribe(&r, &Remover::Late);
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"remover", "late"}));
    out.clear();
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"late", "late"}));
}

// Raising and clearing calls everyone once, whatever the handlers change
// while it runs, and leaves no subscriber; the event takes new ones after.
TEST(Event, RaiseAndClearCallsEveryoneOnceAndEndsEmpty) {
    std::vector<std::string> out;
    Event<void()> e;
    struct Leaver {
        Event<void()>* e;
        std::vector<std::string>* out;
        std::string name;
        Leaver* other = nullptr;
        void Gone() {
            out->push_back(name);
            e->Unsubscribe(this, &Leaver::Gone);
            if (other) e->Unsubscribe(other, &Leaver::Gone);
            e->Subscribe(this, &Leaver::Gone);  // dropped with the rest
        }
    } a{&e, &out, "a"}, b{&e, &out, "b"};
    a.other = &b;
    e.Subscribe(&a, &Leaver::Gone);
    e.Subscribe(&b, &Leaver::Gone);
    e.RaiseAndClear();
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.Count(), 0);
    e.RaiseAndClear();
    EXPECT_EQ(out.size(), 2u);

    a.other = nullptr;
    e.Subscribe(&a, &Leaver::Gone);
    e.Raise();
    EXPECT_EQ(out.back(), "a");
    EXPECT_EQ(e.Count(), 1);
}

// A behaviour destroyed without unsubscribing is skipped, not called.
TEST(Event, DestroyedBehaviourIsSkipped) {
    std::vector<std::string> out;
    zd::Engine engine{zd::test::EngineBuilder().Options()};
    auto* l = engine.CreateNode("L")->AddComponent<ListenerBehaviour>();
    l->out = &out;
    Event<void()> e;
    e.Subscribe(l, &ListenerBehaviour::Started);
    e.Raise();
    engine.Destroy(&l->node());
    e.Raise();
    engine.Tick();
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"behaviour"}));
}

}  // namespace
}  // namespace Corvane::Game::test
