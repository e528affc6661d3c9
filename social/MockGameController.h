#pragma once
// The tap-score screen: every tap on its collider scores a point, the next
// friend to beat is shown while playing, and Die opens the results panel.

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "social/LeaderboardEntry.h"

class MockGiveResults;

namespace zd {
class SpriteRenderer;
class TextMesh;
}  // namespace zd

class MockGameController final : public zd::Behaviour {
    ZD_COMPONENT(MockGameController)
  public:
    zd::Ref<zd::Node> MainMenu;              // setting: the menu, hidden when play begins
    zd::Ref<zd::Node> ScoreCount;            // setting: the score display, shown when play begins
    zd::Ref<zd::TextMesh> KillButton;        // setting: the end-of-play button's text, disabled at the end
    zd::Ref<MockGiveResults> Scores;         // setting: the results panel
    int score = 0;                           // taps counted
    int FBUserscore = 0;                     // the player's social score; 0 until known
    zd::Ref<zd::TextMesh> ScoreWhite;        // setting: shows score
    zd::Ref<zd::SpriteRenderer> nextPlayer;  // setting: picture of the next friend to beat
    zd::Ref<zd::TextMesh> nextPlayerText;    // setting: that friend's score
    // The last score list; none until one arrives.
    std::optional<std::vector<Facebook::LeaderboardEntry>> mLeaderboard;
    const Facebook::LeaderboardEntry* currentNext = nullptr;  // entry of mLeaderboard shown as next to beat

    static void Describe(zd::TypeBuilder<MockGameController>& t);
    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnPointerDown() override;

    void LoadGame();
    void Die();
    void ClosestOpponent();
    void ShowNextPlayer();
    void HideNextPlayer();

  private:
    void OnScores(std::vector<Facebook::LeaderboardEntry> list);
    bool Playing() const;
};
