/*
 * Checks that a template is an idle prototype which Instantiate copies into live nodes, and that
 * messages reach methods by name. A clone's settings are the fields its behaviour lists in Visit,
 * with references into the template turned to the clone's own nodes; members left out start at
 * their defaults. Message names come from Describe instead. Tests of refused calls read a captured
 * log as well as the state left behind.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/Engine.h"

namespace zd {
namespace {

// A behaviour with settings (one a reference to a sibling inside the
// template) and run state.
class Follower : public Behaviour {
    ZD_COMPONENT(Follower)
  public:
    float speed = 1.0f;      // setting
    std::vector<int> lanes;  // setting
    Ref<Node> target;        // setting: inside or outside the template
    Ref<Follower> peer;      // setting: a component reference
    int framesSeen = 0;      // run state

    // Leaving framesSeen out is what makes it run state: a clone does not receive it.
    void Visit(Fields& f) override {
        f.Field("speed", speed);
        f.Field("lanes", lanes);
        f.Field("target", target);
        f.Field("peer", peer);
    }
    void Update() override { ++framesSeen; }
};
ZD_DEFINE_COMPONENT(Follower)

TEST(Template, InstancesCopySettingsRemapInsideReferencesAndStartFresh) {
    Engine engine;
    Node* outside = engine.CreateNode("Outside");
    Template* t = engine.CreateTemplate("Car");
    Node* body = engine.CreateNode("Body", &t->root());
    Node* wheel = engine.CreateNode("Wheel", &t->root());
    auto* f = body->AddComponent<Follower>();
    f->speed = 7.5f;
    f->lanes = {-1, 0, 1};
    f->target = wheel;
    // Neither the default nor a count one Tick could reach, so both a wrongly copied value and an
    // Update on the prototype would show.
    f->framesSeen = 99;
    auto* outer = wheel->AddComponent<Follower>();
    outer->target = outside;
    // Body's Follower refers to Wheel and Wheel's Follower refers back to Body's, so remapping has
    // to work whichever of the two is copied first.
    outer->peer = f;

    EXPECT_FALSE(t->root().live());
    // glm::quat takes w first here, so this is no rotation.
    Node* a = engine.Instantiate(*t, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    Node* b = engine.Instantiate(*t);
    for (Node* clone : {a, b}) {
        auto* cf = clone->Find("Body")->GetComponent<Follower>();
        ASSERT_NE(cf, nullptr);
        EXPECT_EQ(cf->speed, 7.5f);
        EXPECT_EQ(cf->lanes, (std::vector<int>{-1, 0, 1}));
        EXPECT_EQ(cf->target.get(), clone->Find("Wheel"));  // its own sibling
        EXPECT_EQ(cf->framesSeen, 0);                       // run state is not copied
        auto* cw = clone->Find("Wheel")->GetComponent<Follower>();
        EXPECT_EQ(cw->target.get(), outside);  // outside references stay
        EXPECT_EQ(cw->peer.get(), cf);         // component references are remapped too
        EXPECT_TRUE(clone->live());
        EXPECT_EQ(clone->name, "Car(Clone)");
    }
    EXPECT_EQ(a->position(), glm::vec3(1, 2, 3));
    engine.Tick();
    EXPECT_EQ(f->framesSeen, 99);  // the prototype never runs
    // The clone's counter started at 0 and ran for the single Tick.
    EXPECT_EQ(a->Find("Body")->GetComponent<Follower>()->framesSeen, 1);
}

TEST(Template, InstantiatedUnderAParentKeepsItsLocalPose) {
    Engine engine;
    Node* parent = engine.CreateNode("Parent");
    parent->SetPosition({10, 0, 0});
    Template* t = engine.CreateTemplate("Piece");
    t->root().SetLocalPosition({0, 0, 5});
    Node* piece = engine.Instantiate(*t, parent);
    EXPECT_EQ(piece->parent(), parent);
    // The template root's local (0, 0, 5) is kept and added to the parent's (10, 0, 0).
    EXPECT_EQ(piece->position(), glm::vec3(10, 0, 5));
}

// A template's nodes stay in their template: one cannot become a root (it
// would belong to no list and never be freed), nor can the template's root
// move out (it would be freed twice).
TEST(Template, ItsNodesCannotBecomeRootsNorItsRootMoveOut) {
    CapturedLog* log = nullptr;
    Engine engine{test::EngineBuilder().Log(log).Options()};
    Template* t = engine.CreateTemplate("Car");
    Node* body = engine.CreateNode("Body", &t->root());
    Node* wheel = engine.CreateNode("Wheel", body);
    Node* scene = engine.CreateNode("Scene");
    struct Move {
        Node* node;
        Node* to;
        const char* error;
    };
    // The last move breaks two rules, since Car is a template's root and also an ancestor of
    // Wheel; the message about descendants is the one expected.
    const Move moves[] = {
        {wheel, nullptr, "SetParent: 'Wheel' belongs to a template and cannot become a root"},
        {body, nullptr, "SetParent: 'Body' belongs to a template and cannot become a root"},
        {&t->root(), scene, "SetParent: 'Car' is a template's root and stays one"},
        {&t->root(), wheel, "SetParent: a node cannot become a child of its own descendant (Car)"},
    };
    for (const Move& m : moves) {
        // Cleared before each move so that the count of one belongs to this move alone.
        log->Clear();
        Node* before = m.node->parent();
        m.node->SetParent(m.to);
        EXPECT_EQ(log->CountContaining(m.error), 1u) << m.error;
        EXPECT_EQ(m.node->parent(), before) << m.error;
    }
    // None of the refused moves slipped a template node into the scene's roots.
    EXPECT_EQ(engine.activeScene().roots, (std::vector<Node*>{scene}));
    wheel->SetParent(&t->root());  // within the template is fine
    EXPECT_EQ(wheel->parent(), &t->root());
    // Cloning after the refused moves and the allowed one shows that the template is still whole.
    Node* clone = engine.Instantiate(*t);
    EXPECT_NE(clone->Find("Body"), nullptr);
    EXPECT_NE(clone->Find("Wheel"), nullptr);
}

class Receiver : public Behaviour {
    ZD_COMPONENT(Receiver)
  public:
    int spawns = 0;
    float lastValue = 0.0f;
    // Ties the strings used by SendMessage and BroadcastMessage to the methods. A name not listed
    // here, such as "Nothing" in the test below, finds no receiver.
    static void Describe(TypeBuilder<Receiver>& t) {
        t.Method("OnSpawn", &Receiver::OnSpawn).Method("SetValue", &Receiver::SetValue);
    }
    void OnSpawn() { ++spawns; }
    void SetValue(float v) { lastValue = v; }
};
ZD_DEFINE_COMPONENT(Receiver)

TEST(Messages, SendAndBroadcastReachNamedMethodsOfActiveNodes) {
    CapturedLog* log = nullptr;
    Engine engine{test::EngineBuilder().Log(log).Options()};
    Node* root = engine.CreateNode("Root");
    auto* r1 = root->AddComponent<Receiver>();
    Node* child = engine.CreateNode("Child", root);
    auto* r2 = child->AddComponent<Receiver>();
    Node* hidden = engine.CreateNode("Hidden", root);
    auto* r3 = hidden->AddComponent<Receiver>();
    hidden->SetActive(false);

    EXPECT_TRUE(engine.SendMessage(*root, "OnSpawn"));
    EXPECT_EQ(r1->spawns, 1);
    EXPECT_EQ(r2->spawns, 0);
    // Reaches the root as well as its child, so r1 goes from 1 to 2 and r2 from 0 to 1. Hidden is
    // inactive and is passed over, which leaves r3 at 0.
    engine.BroadcastMessage(*root, "OnSpawn");
    EXPECT_EQ(r1->spawns, 2);
    EXPECT_EQ(r2->spawns, 1);
    EXPECT_EQ(r3->spawns, 0);
    engine.SendMessage(*child, "SetValue", 0.25f);
    EXPECT_EQ(r2->lastValue, 0.25f);

    // The last argument, false, silences the missing-receiver message; the result is false either
    // way. The shorter call below logs by default.
    EXPECT_FALSE(engine.SendMessage(*root, "Nothing", {}, false));
    EXPECT_EQ(log->Count("SendMessage Nothing has no receiver!"), 0u);
    EXPECT_FALSE(engine.SendMessage(*root, "Nothing"));
    EXPECT_EQ(log->Count("SendMessage Nothing has no receiver!"), 1u);
}

}  // namespace
}  // namespace zd
