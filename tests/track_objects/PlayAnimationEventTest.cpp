/*
 * Checks that playing the event wakes each target and starts its clip with the right speed and
 * start time. The event's four lists are parallel: index i across target, clipName, playForward
 * and positionAtEnd describes one animation. Time is never advanced, so the values read after Play
 * are the ones it set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TrackTestEngine.h"
#include "platform/presentation/animation/Animation.h"
#include "track_objects/PlayAnimationEvent.h"

namespace {

using Corvane::PlayAnimationEvent;

// Builds a door that is inactive, disabled and not playing by itself, so whatever is active or
// playing later was started by the event or the test.
zd::Animation* MakeDoor(track_test::TestEngine& e, const char* name) {
    zd::Node* node = e->CreateNode(name);
    node->SetActive(false);
    auto* animation = node->AddComponent<zd::Animation>();
    animation->playAutomatically = false;
    animation->AddClip({"Open", 2.0f, zd::WrapMode::Once});
    animation->AddClip({"Idle", 1.0f, zd::WrapMode::Loop});
    animation->SetEnabled(false);
    return animation;
}

TEST(PlayAnimationEvent, EachTargetPlaysItsDirectionFromTheChosenEnd) {
    struct Case {
        bool forward;
        bool atEnd;
        float speed;
        float time;
    };
    // The end is meant in the direction of play. For the 2-second Open clip, backwards at the end
    // means time 0, and backwards from the beginning means time 2.
    const std::vector<Case> cases = {
        {true, false, 1.0f, 0.0f},
        {true, true, 1.0f, 2.0f},
        {false, true, -1.0f, 0.0f},
        {false, false, -1.0f, 2.0f},
    };
    track_test::TestEngine e;
    auto* event = e->CreateNode("Switch")->AddComponent<PlayAnimationEvent>();
    std::vector<zd::Animation*> doors;
    for (const Case& c : cases) {
        zd::Animation* door = MakeDoor(e, "Door");
        doors.push_back(door);
        event->target.emplace_back(door);
        event->clipName.push_back("Open");
        event->playForward.push_back(c.forward);
        event->positionAtEnd.push_back(c.atEnd);
    }
    // The other three doors stay inactive, so both a busy target and sleeping ones are covered.
    doors[0]->node().SetActive(true);
    doors[0]->SetEnabled(true);
    doors[0]->Play("Idle");  // a clip that was already running is stopped

    event->Play();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        zd::AnimationState* open = (*doors[i])["Open"];
        EXPECT_TRUE(doors[i]->node().activeSelf()) << i;
        EXPECT_TRUE(doors[i]->enabled()) << i;
        EXPECT_TRUE(doors[i]->IsPlaying("Open")) << i;
        EXPECT_FALSE(doors[i]->IsPlaying("Idle")) << i;
        EXPECT_EQ(open->speed, cases[i].speed) << i;
        EXPECT_EQ(open->time, cases[i].time) << i;
    }
    EXPECT_TRUE(e.log->Empty());
}

TEST(PlayAnimationEvent, UnevenListsPlayOnlyCompleteEntriesAndWarn) {
    track_test::TestEngine e;
    auto* event = e->CreateNode("Switch")->AddComponent<PlayAnimationEvent>();
    zd::Animation* first = MakeDoor(e, "First");
    zd::Animation* second = MakeDoor(e, "Second");
    event->target = {first, second};
    event->clipName = {"Open", "Open"};
    // One direction for two targets leaves index 1 incomplete: the second door must stay
    // untouched, with a single warning for the whole call.
    event->playForward = {true};
    event->positionAtEnd = {false, false};
    event->Play();
    EXPECT_TRUE(first->IsPlaying("Open"));
    EXPECT_FALSE(second->node().activeSelf());
    EXPECT_EQ(e.log->CountAt(zd::LogLevel::Warning), 1u);
}

}  // namespace
