#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/CachedComponent.h"
#include "platform/core/Engine.h"

namespace zd {
namespace {

class Gauge : public Behaviour {
    ZD_COMPONENT(Gauge)
};
ZD_DEFINE_COMPONENT(Gauge)

// The cache answers what GetComponent would at every turn: the first live
// one, another node's own, none, and one added later.
TEST(CachedComponent, AnswersAsTheLookUpWouldAsComponentsComeAndGo) {
    Engine engine{test::EngineBuilder().Options()};
    Node* a = engine.CreateNode("a");
    Node* b = engine.CreateNode("b");
    auto* first = a->AddComponent<Gauge>();
    auto* second = a->AddComponent<Gauge>();
    auto* onB = b->AddComponent<Gauge>();
    CachedComponent<Gauge> cache;

    EXPECT_EQ(cache.Get(*a), first);
    EXPECT_EQ(cache.Get(*a), first);
    EXPECT_EQ(cache.Get(*b), onB);  // asked about another node: that node's
    EXPECT_EQ(cache.Get(*a), first);

    engine.Destroy(first);  // absent at once, freed at the end of the frame
    EXPECT_EQ(cache.Get(*a), second);
    engine.Tick();
    EXPECT_EQ(cache.Get(*a), second);

    engine.Destroy(second);
    engine.Tick();
    EXPECT_EQ(cache.Get(*a), nullptr);
    auto* later = a->AddComponent<Gauge>();
    EXPECT_EQ(cache.Get(*a), later);

    // Holding b's, asked about a node that has none, after b is gone.
    EXPECT_EQ(cache.Get(*b), onB);
    engine.Destroy(b);
    engine.Tick();
    Node* c = engine.CreateNode("c");
    EXPECT_EQ(cache.Get(*c), nullptr);
}

}  // namespace
}  // namespace zd
