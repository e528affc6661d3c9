/*
 * Checks what a Ref reports once its target is destroyed. Each test takes handles while the
 * objects live, calls Destroy, reads the handles before the next Tick, then ticks once and checks
 * what has really gone.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace zd {
namespace {

class Marker : public Behaviour {
    ZD_COMPONENT(Marker)
  public:
    bool* destroyedFlag = nullptr;
    void OnDestroy() override {
        // The flag belongs to the test, not the component, so it can still be read after the
        // component is gone.
        if (destroyedFlag) *destroyedFlag = true;
    }
};
ZD_DEFINE_COMPONENT(Marker)

TEST(Ref, DestroyedTargetsReadAbsentAtOnceAndGoAtTheEndOfTheFrame) {
    Engine engine;
    Node* n = engine.CreateNode("N");
    Node* child = engine.CreateNode("Child", n);
    Marker* m = child->AddComponent<Marker>();
    bool gone = false;
    m->destroyedFlag = &gone;
    Ref<Node> nodeRef = n;
    Ref<Node> childRef = child;
    Ref<Marker> markerRef = m;
    ASSERT_TRUE(nodeRef && childRef && markerRef);

    engine.Destroy(n);
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(gone);  // still there until the end of the frame
    // Destroy leaves N in the list of roots, so the count stays 1 until Tick takes it out.
    EXPECT_EQ(engine.activeScene().roots.size(), 1u);
    EXPECT_EQ(engine.Find("N"), nullptr);  // but no longer found

    engine.Tick();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(engine.activeScene().roots.empty());

    // A new object in the freed slot does not revive the old handle.
    Node* again = engine.CreateNode("Again");
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(Ref<Node>(again).get(), again);
}

TEST(Ref, DestroyingAComponentLeavesItsNode) {
    Engine engine;
    Node* n = engine.CreateNode("N");
    Ref<Marker> m = n->AddComponent<Marker>();
    engine.Destroy(m.get());
    EXPECT_FALSE(m);
    // The lookup agrees with the handle at once; components() is checked only after the Tick.
    EXPECT_EQ(n->GetComponent<Marker>(), nullptr);
    engine.Tick();
    EXPECT_TRUE(n->components().empty());
    EXPECT_TRUE(Ref<Node>(n));
}

}  // namespace
}  // namespace zd
