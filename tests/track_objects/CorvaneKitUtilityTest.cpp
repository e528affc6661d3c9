/*
 * Checks a walk that switches a whole node tree on or off, and the formula for a point on a
 * quadratic Bezier curve. The walk is watched through ActivityLog, whose enable and disable
 * callbacks write into one journal shared by the nodes, so that their order can be compared as a
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackTestEngine.h"
#include "track_objects/CorvaneKitUtility.h"

namespace {

using Corvane::CorvaneKitUtility;

class ActivityLog : public zd::Behaviour {
    ZD_COMPONENT(ActivityLog)
  public:
    // Null until the test sets it, which happens after AddComponent returns; a callback that runs
    // before then must find nothing to write to.
    std::vector<std::string>* journal = nullptr;
    void OnEnable() override {
        if (journal) journal->push_back(node().name + " on");
    }
    void OnDisable() override {
        if (journal) journal->push_back(node().name + " off");
    }
};
ZD_DEFINE_COMPONENT(ActivityLog)

TEST(CorvaneKitUtility, ActiveRecursivelyGoesChildrenFirstAndSetsEveryOwnFlag) {
    std::vector<std::string> journal;  // outlives the engine, whose teardown disables the nodes
    track_test::TestEngine e;
    zd::Node* root = e->CreateNode("Root");
    zd::Node* a = e->CreateNode("A", root);
    zd::Node* a1 = e->CreateNode("A1", a);
    zd::Node* b = e->CreateNode("B", root);
    for (zd::Node* n : {root, a, a1, b}) n->AddComponent<ActivityLog>()->journal = &journal;

    journal.clear();
    // Each node goes off while its parent is still on, so the journal shows the order of the walk
    // itself.
    CorvaneKitUtility::ActiveRecursively(*root, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"A1 off", "A off", "B off", "Root off"}));
    for (zd::Node* n : {root, a, a1, b}) EXPECT_FALSE(n->activeSelf()) << n->name;

    // Turning the nodes on children first, each waits for its parent.
    journal.clear();
    CorvaneKitUtility::ActiveRecursively(*root, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Root on", "A on", "A1 on", "B on"}));
    for (zd::Node* n : {root, a, a1, b}) EXPECT_TRUE(n->activeInHierarchy()) << n->name;
}

TEST(CorvaneKitUtility, QuadraticBezierPoints) {
    const glm::vec3 p0(0, 0, 0), p1(2, 4, 0), p2(4, 0, 8);
    struct Case {
        float t;
        glm::vec3 expected;
    };
    // The weights are (1-t)², 2t(1-t) and t². At 0.25 they are 0.5625, 0.375 and 0.0625, so x =
    // 0.375 * 2 + 0.0625 * 4 = 1, y = 0.375 * 4 = 1.5 and z = 0.0625 * 8 = 0.5.
    for (const Case& c :
         std::vector<Case>{{0.0f, p0}, {1.0f, p2}, {0.5f, {2, 2, 2}}, {0.25f, {1, 1.5f, 0.5f}}}) {
        track_test::ExpectNear(CorvaneKitUtility::CalculateBezierPoint(p0, p1, p2, c.t), c.expected,
                               "bezier");
    }
}

}  // namespace
