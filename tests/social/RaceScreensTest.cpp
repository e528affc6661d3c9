// The race scenes' results panel, friends' list and world scores screen, as
// a player meets them in the scene files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/presentation/ui/Text.h"
#include "tests/social/RaceScreenFixture.h"

namespace social_test {
namespace {

constexpr const char* kRows = "Canvas/Leaderboard/Friends/Panel_ScrollView";
constexpr const char* kView = "Canvas/Leaderboard/Friends";

std::vector<std::string> Texts(zd::Node* row) {
    std::vector<zd::Text*> texts;
    row->GetComponentsInChildren(texts);
    std::vector<std::string> out;
    for (zd::Text* t : texts) out.push_back(t->text);
    return out;
}

TEST_F(RaceScreenFixture, TwelveFriendsGetTwelveOrderedSeparateRowsThatScrollIntoView) {
    ASSERT_NO_FATAL_FAILURE(Load("RaceCar2"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CrashAndWaitForRows());
    zd::Node* list = At(kRows);
    ASSERT_EQ(list->childCount(), 12);
    const zd::Rect view = ScreenRect(kView);
    std::vector<zd::Rect> rects;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        zd::Node* row = list->GetChild(i);
        EXPECT_EQ(Texts(row).at(0), std::to_string(i + 1));
        const zd::Rect r = row->GetComponent<zd::RectTransform>()->screenRect();
        EXPECT_GT(r.height, 20.0f);
        EXPECT_GE(r.xMin(), view.xMin());
        EXPECT_LE(r.xMax(), view.xMax());
        for (std::size_t j = 0; j < rects.size(); ++j) {
            EXPECT_FALSE(r.Overlaps(rects[j])) << "row " << j + 1;
            EXPECT_LE(r.yMax(), rects[j].yMin()) << "below row " << j + 1;
        }
        rects.push_back(r);
    }
    // The first rows fill the view from its top; the last lies below it until the list is dragged up.
    EXPECT_NEAR(rects[0].yMax(), view.yMax(), 10.0f);
    EXPECT_LT(rects[11].yMax(), view.yMin());
    Drag({view.x + 4.0f, view.y + 10.0f}, {0.0f, 2000.0f});
    const zd::Rect last = list->GetChild(11)->GetComponent<zd::RectTransform>()->screenRect();
    EXPECT_GE(last.yMin(), view.yMin());
    EXPECT_LE(last.yMax(), view.yMax());
    EXPECT_EQ(Texts(list->GetChild(11)), (std::vector<std::string>{"12", "Bea Kovacs", "40"}));
    EXPECT_EQ(Problems(), 0u) << Logged();
}

}  // namespace
}  // namespace social_test
