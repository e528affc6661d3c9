#pragma once
// The tap-score screen's friends' list drawn with the immediate-mode GUI: a
// scroll view in the middle of the screen with one row per entry (number,
// name, score, picture), scrolled by the first touch's vertical movement.
//
// Geometry, with W x H the screen in pixels, a = H / 100 and b = W / 100:
// the view at (18b, 35a, 50b, 30a) over content (0, 0, 700, 64 x entries);
// the row of an entry at y = 8a x RankLoc: number box (0, y, 64, 64), name
// box (12b, y, 400, 64), score box (44b, y, 64, 64), picture fitted into
// (5b, y, 8a, 8a). Pictures are read at every draw, so late ones show at once.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/presentation/gui/GuiStyle.h"
#include "social/LeaderboardEntry.h"

class MockGiveResults;

class ScrollView final : public zd::Behaviour {
    ZD_COMPONENT(ScrollView)
  public:
    static constexpr const char* kWaitingMessage = "downloading leaderboard from FB servers";

    glm::vec2 scrollPosition{0.0f};    // current scroll offset, GUI pixels
    zd::Touch touch;                   // copy of the frame's first touch
    zd::GuiSkin ScrollSkin;            // setting: skin drawn with
    zd::Ref<MockGiveResults> Results;  // setting: the results panel whose best-score text is read
    int entrycount = 0;                // next row position; never reset
    std::vector<Facebook::LeaderboardEntry> mLeaderboard;  // the last score list received

    void Visit(zd::Fields& f) override;
    void OnEnable() override;
    void Update() override;
    void OnImmediateGui() override;

    bool hasList() const { return hasList_; }

  private:
    void OnScores(std::vector<Facebook::LeaderboardEntry> list);

    bool hasList_ = false;
    bool waitingLogged_ = false;         // the waiting message is logged once per wait, not every frame
    std::uint32_t listGeneration_ = 0;   // pictures of an older list are not stored in a newer one
    std::vector<std::string> rowTexts_;  // number, name and score of each row, made when the list arrives
};
