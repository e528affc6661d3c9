#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace zd {
namespace {

class Tally : public Behaviour {
    ZD_COMPONENT(Tally)
  public:
    Ref<Node> target;  // setting: a reference inside the template
    int updates = 0;   // run state

    void Visit(Fields& f) override { f.Field("target", target); }
    void Update() override { ++updates; }
};
ZD_DEFINE_COMPONENT(Tally)

// An object kept by someone outside the engine's tree.
class Loose final : public Object {
  public:
    explicit Loose(ObjectTable& table) : Object(table) {}
};

// Forwards to a log that outlives the engine, so a test can read what
// the engine said while it was being destroyed.
class ForwardLog final : public Log {
  public:
    explicit ForwardLog(CapturedLog& to) : to_(to) {}
    void Write(LogLevel level, std::string_view text) override { to_.Write(level, text); }

  private:
    CapturedLog& to_;
};

TEST(ObjectTable, TwoEnginesNeitherShareNorSeeEachOthersObjects) {
    auto a = test::EngineBuilder().Make();
    auto b = test::EngineBuilder().Make();
    Node* na = a->CreateNode("Same");
    Node* nb = b->CreateNode("Same");
    Tally* ta = na->AddComponent<Tally>();
    Tally* tb = nb->AddComponent<Tally>();

    // Each table numbers from the start, so runs in one process see the same ids.
    EXPECT_EQ(na->Id().index, nb->Id().index);
    EXPECT_EQ(ta->Id().index, tb->Id().index);
    EXPECT_NE(na->Id(), nb->Id());
    EXPECT_EQ(a->objects().FindOwn(na->Id()), na);
    EXPECT_EQ(a->objects().FindOwn(nb->Id()), nullptr);
    EXPECT_EQ(b->objects().FindOwn(na->Id()), nullptr);
    EXPECT_EQ(a->objects().TakenCount(), 2u);
    EXPECT_EQ(b->objects().TakenCount(), 2u);
    EXPECT_EQ(a->FindComponent<Tally>(), ta);
    EXPECT_EQ(b->FindComponent<Tally>(), tb);

    Ref<Tally> ra = ta;
    Ref<Tally> rb = tb;
    EXPECT_EQ(ra.get(), ta);
    EXPECT_EQ(rb.get(), tb);
    a->Tick();
    EXPECT_EQ(ta->updates, 1);
    EXPECT_EQ(tb->updates, 0);

    // Destroying one engine leaves the other's objects and ids alone.
    a.reset();
    EXPECT_FALSE(ra);
    EXPECT_EQ(rb.get(), tb);
    b->Tick();
    EXPECT_EQ(tb->updates, 1);
}

// A handle kept in a static outlives its engine: it must read as absent,
// also once a later engine takes the same directory entry and has an
// object in the same slot.
TEST(ObjectTable, AHandleOutlivingItsEngineReadsAbsentForGood) {
    static Ref<Tally> instance;  // as the single-instance slots keep theirs
    ObjectId first;
    {
        auto engine = test::EngineBuilder().Make();
        instance = engine->CreateNode("Manager")->AddComponent<Tally>();
        first = instance.Id();
        ASSERT_TRUE(instance);
    }
    EXPECT_FALSE(instance);
    EXPECT_EQ(ObjectTable::Find(first), nullptr);

    // Go round every directory entry so that the handle's own comes back into use.
    bool sameSlotSeen = false;
    for (std::uint32_t i = 0; i < detail::kTableKeys + 1; ++i) {
        auto engine = test::EngineBuilder().Make();
        Tally* t = engine->CreateNode("Manager")->AddComponent<Tally>();
        if (t->Id().index == first.index && t->Id().generation == first.generation &&
            t->Id().table % detail::kTableKeys == first.table % detail::kTableKeys)
            sameSlotSeen = true;
        EXPECT_FALSE(instance) << "engine " << i;
    }
    EXPECT_TRUE(sameSlotSeen) << "the test should reach the handle's directory entry again";
    instance.Reset();
}

TEST(ObjectTable, DestroyingAnEngineReportsObjectsStillLive) {
    CapturedLog said;
    auto options = test::EngineBuilder().Options();
    options.services.log = std::make_unique<ForwardLog>(said);
    auto engine = std::make_unique<Engine>(std::move(options));
    engine->CreateNode("Tree")->AddComponent<Tally>();  // the engine's own: freed, not reported
    auto kept = std::make_unique<Loose>(engine->objects());
    auto alsoKept = std::make_unique<Loose>(engine->objects());
    const ObjectId keptId = kept->Id();
    ASSERT_TRUE(kept->Alive());

    engine.reset();
    ASSERT_EQ(said.CountAt(LogLevel::Error), 1u);
    EXPECT_NE(said.Last()->text.find("Engine destroyed with 2 objects still live: 2 "), std::string::npos)
        << said.Last()->text;
    EXPECT_NE(said.Last()->text.find("Loose"), std::string::npos) << said.Last()->text;
    EXPECT_FALSE(kept->Alive());
    EXPECT_EQ(ObjectTable::Find(keptId), nullptr);
    kept.reset();  // after its table is gone: nothing to touch, nothing to fail
    alsoKept.reset();

    CapturedLog quiet;
    auto clean = test::EngineBuilder().Options();
    clean.services.log = std::make_unique<ForwardLog>(quiet);
    {
        Engine tidy(std::move(clean));
        tidy.CreateNode("Root")->AddComponent<Tally>();
        tidy.CreateTemplate("Piece")->root().AddComponent<Tally>();
    }
    EXPECT_TRUE(quiet.Empty());
}

#ifndef NDEBUG
TEST(ObjectTableDeathTest, AHandleToASlotOfAnotherTypeStopsInDebugBuilds) {
    auto engine = test::EngineBuilder().Make();
    Node* n = engine->CreateNode("NotATally");
    Ref<Tally> wrong;
    wrong.SetId(n->Id());
    EXPECT_DEATH(wrong.get(), "Ref<zd::.*Tally>: the slot holds a zd::Node");
}
#endif

// Engines made, run and destroyed on two threads at once, each with its
// handles, templates and a static-like handle that outlives it. Run under
// the thread sanitizer to check for races; under the others it checks that
// nothing crosses over.
TEST(ObjectTable, EnginesOnTwoThreadsAtOnce) {
    auto work = [](int seed, int& failures) {
        for (int round = 0; round < 40; ++round) {
            Ref<Tally> outlives;
            {
                auto engine = test::EngineBuilder().Seed(static_cast<std::uint32_t>(seed + round)).Make();
                Template* piece = engine->CreateTemplate("Piece");
                Node* inner = engine->CreateNode("Inner", &piece->root());
                piece->root().AddComponent<Tally>()->target = inner;
                std::vector<Ref<Tally>> refs;
                for (int i = 0; i < 20; ++i) {
                    Node* made = engine->Instantiate(*piece);
                    refs.emplace_back(made->GetComponent<Tally>());
                    if (refs.back()->target.get() != made->Find("Inner")) ++failures;
                }
                engine->RunFrames(3);
                for (std::size_t i = 0; i < refs.size(); i += 2) engine->Destroy(&refs[i]->node());
                engine->Tick();
                for (std::size_t i = 0; i < refs.size(); ++i) {
                    const bool live = static_cast<bool>(refs[i]);
                    if (live != (i % 2 == 1)) ++failures;
                    if (live && refs[i]->updates != 4) ++failures;
                }
                outlives = refs[1];
            }
            if (outlives) ++failures;
        }
    };
    int failuresA = 0;
    int failuresB = 0;
    std::thread a(work, 1, std::ref(failuresA));
    std::thread b(work, 1000, std::ref(failuresB));
    a.join();
    b.join();
    EXPECT_EQ(failuresA, 0);
    EXPECT_EQ(failuresB, 0);
}

}  // namespace
}  // namespace zd
