/*
 * Tests nodes inside a real engine: how a world pose is built from the parents' poses, what
 * reparenting keeps, and which look-ups pass over inactive nodes. The pose test carries one child
 * through a chain of parents, so each step starts from the pose the last one left. The look-up
 * tests switch nodes off and compare the default search with the one that includes inactive nodes.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace zd {
namespace {

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b) {
    // Compares by distance, since turning by 90 degrees in floats leaves small rounding errors.
    if (glm::length(a - b) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST(Node, WorldPoseFollowsParentsAndReparentingKeepsItOrNot) {
    Engine engine;
    Node* parent = engine.CreateNode("Parent");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Euler({0, 90, 0}));  // +z turns to +x
    parent->SetLocalScale({2, 2, 2});
    Node* child = engine.CreateNode("Child", parent);
    child->SetLocalPosition({0, 0, 1});

    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and
    // moves by 10 to (12, 0, 0).
    EXPECT_TRUE(Near(child->position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child->right(), {0, 0, -1}));
    EXPECT_TRUE(Near(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(parent->TransformPoint(parent->InverseTransformPoint({3, 4, 5})), {3, 4, 5}));

    Node* other = engine.CreateNode("Other");
    other->SetPosition({0, 5, 0});
    child->SetParent(other);  // keeps the world pose
    EXPECT_TRUE(Near(child->position(), {12, 0, 0}));
    // Other is neither turned nor scaled, so the local position is the plain difference: (12, 0,
    // 0) - (0, 5, 0).
    EXPECT_TRUE(Near(child->localPosition(), {12, -5, 0}));
    EXPECT_TRUE(Near(child->lossyScale(), {2, 2, 2}));

    child->SetParent(parent, false);  // keeps the local pose
    EXPECT_TRUE(Near(child->localPosition(), {12, -5, 0}));
    // The same local numbers under the turned and doubled parent now give another world position,
    // (10, -10, -24).
    EXPECT_TRUE(Near(child->position(), parent->TransformPoint({12, -5, 0})));

    // Moving a parent moves the children it carries.
    parent->Translate({0, 1, 0}, true);
    EXPECT_TRUE(Near(child->position(), parent->TransformPoint({12, -5, 0})));

    // A node cannot be put under its own descendant.
    parent->SetParent(child);
    // The child is under the parent at this point, so the move is refused and the parent stays a
    // root.
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST(Node, LookUpsSkipInactiveNodesUnlessAsked) {
    Engine engine;
    Node* root = engine.CreateNode("Root");
    Node* a = engine.CreateNode("A", root);
    Node* b = engine.CreateNode("B", a);
    b->tag = "kocsi";
    // B's own flag stays set; it drops out of the engine's searches because its parent is
    // inactive.
    a->SetActive(false);
    EXPECT_EQ(engine.Find("B"), nullptr);
    EXPECT_EQ(engine.FindWithTag("kocsi"), nullptr);
    EXPECT_EQ(root->Find("A/B"), b);  // child paths see inactive nodes
    a->SetActive(true);
    EXPECT_EQ(engine.Find("B"), b);
    EXPECT_EQ(engine.Find("Root/A/B"), b);
    EXPECT_EQ(engine.FindWithTag("kocsi"), b);
    EXPECT_EQ(b->root(), root);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
}

class Marker : public Component {
    ZD_COMPONENT(Marker)
};
ZD_DEFINE_COMPONENT(Marker)

TEST(Node, GetComponentsInChildrenWithAndWithoutInactive) {
    Engine engine;
    Node* root = engine.CreateNode("Root");
    root->AddComponent<Marker>();
    Node* off = engine.CreateNode("Off", root);
    off->AddComponent<Marker>();
    off->SetActive(false);
    Node* on = engine.CreateNode("On", root);
    Marker* onMarker = on->AddComponent<Marker>();
    std::vector<Marker*> found;
    root->GetComponentsInChildren(found);
    // The search includes the node it starts from: Root and On, without Off.
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    root->GetComponentsInChildren(found, true);
    EXPECT_EQ(found.size(), 3u);
    // The search upwards also starts at the node itself, so it stops at On's marker before
    // reaching Root's.
    EXPECT_EQ(on->GetComponentInParent<Marker>(), onMarker);
    // Off is itself inactive, so even its own marker is passed over.
    EXPECT_EQ(off->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(off->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(engine.FindComponent<Marker>(), root->GetComponent<Marker>());
}

}  // namespace
}  // namespace zd
