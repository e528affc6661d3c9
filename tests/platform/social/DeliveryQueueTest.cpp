/*
 * Pins the timing rules of the frame-counted delivery queue, where each Pump is one frame and runs
 * what has come due, and the character and length rules for ids placed in graph paths. The queue
 * tests post handlers that write to locals, then pump and look at what ran.
 */
#include "platform/social/DeliveryQueue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/social/GraphPath.h"

namespace zd {
namespace {

TEST(DeliveryQueue, RunsEachItemOnItsFrameInPostOrder) {
    DeliveryQueue q;
    std::vector<std::string> ran;
    q.Post(3, [&] { ran.push_back("c@3"); });
    q.Post(1, [&] { ran.push_back("a@1"); });
    // A delay of 0 counts as 1, so this runs in the first pump, after a@1 which was posted
    // earlier.
    q.Post(0, [&] { ran.push_back("b@1"); });  // the next frame is the soonest
    q.Post(2, [&] { ran.push_back("d@2"); });
    q.Post(3, [&] { ran.push_back("e@3"); });

    q.Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"a@1", "b@1"}));
    q.Pump();
    EXPECT_EQ(ran.back(), "d@2");
    q.Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"a@1", "b@1", "d@2", "c@3", "e@3"}));
    EXPECT_TRUE(q.empty());
}

TEST(DeliveryQueue, ItemsPostedWhileDeliveringWaitForALaterPump) {
    DeliveryQueue q;
    int chained = 0;
    q.Post(1, [&] {
        // Due one frame after the pump that is running, so a handler that reposts itself cannot
        // keep a single Pump going forever.
        q.Post(1, [&] { ++chained; });  // a handler that asks again
    });
    q.Pump();
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(q.size(), 1u);
    q.Pump();
    EXPECT_EQ(chained, 1);
}

TEST(DeliveryQueue, ClearWhileDeliveringDropsOnlyWhatWaits) {
    DeliveryQueue q;
    int ran = 0;
    q.Post(1, [&] {
        ++ran;
        q.Clear();
    });
    q.Post(1, [&] { ++ran; });  // due in the same pump: already taken out, still runs
    q.Post(3, [&] { ran += 100; });
    q.Pump();
    EXPECT_EQ(ran, 2);
    for (int i = 0; i < 5; ++i) q.Pump();
    EXPECT_EQ(ran, 2);
}

TEST(GraphPath, IdsCannotAddPathSegmentsOrParameters) {
    struct Case {
        const char* id;
        bool ok;
    };
    const Case cases[] = {
        {"100001", true}, {"abc_DEF-9", true}, {"me", true},          {"", false},   {"..", false},
        {"1/2", false},   {"1?x=2", false},    {"1&height=9", false}, {"1#", false}, {"a b", false},
        {"%2F", false},   {"é", false},        {"1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsGraphId(c.id), c.ok);
    }
    // 64 characters is the longest id accepted.
    EXPECT_TRUE(IsGraphId(std::string(64, '7')));
    EXPECT_FALSE(IsGraphId(std::string(65, '7')));
    // The length of 2 keeps the NUL inside the view, so it is judged as a character of the id.
    EXPECT_FALSE(IsGraphId(std::string_view("1\0", 2)));
}

}  // namespace
}  // namespace zd
