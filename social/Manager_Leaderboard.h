#pragma once
// The drive mode's results panel: shows this run's score and the best score
// (keeping the best, see BestScore.h), posts the best to the social network
// when it beats the player's social score, and fills a list of friends'
// scores: rows copied from `templateEntry` under the node "Panel_ScrollView",
// 1.9 s after the list was asked for, each with its row number, name, score
// and picture. A panel showing while the player logs in ("OnFacebookLogin")
// asks for the list then, unless it already has.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "social/LeaderboardEntry.h"
#include "social/ScoredRun.h"

namespace zd {
class Text;
}

class Manager_Leaderboard final : public zd::Behaviour {
    ZD_COMPONENT(Manager_Leaderboard)
  public:
    static constexpr const char* kRowParent = "Panel_ScrollView";
    static constexpr float kRowsDelay = 1.9f;  // game seconds from asking for the list to building the rows
    static constexpr const char* kNoListError =
        "leaderboard still not loaded from FB servers. Edit WaitForSeconds above to longer period.";

    zd::Ref<ScoredRun> GC;        // setting: the drive game controller read for the score texts
    zd::Ref<zd::Text> Score;      // setting: shows this run's score
    zd::Ref<zd::Text> ScoreBest;  // setting: shows the best score
    std::vector<Facebook::LeaderboardEntry> mLeaderboard;  // the last score list received
    zd::Ref<zd::Node> instantiatedEntry;                   // the row made last
    int entrycount = 0;                                    // next row position; never reset
    zd::Ref<zd::Node> templateEntry;  // setting: one row (three UI texts and a UI image among its children)

    static void Describe(zd::TypeBuilder<Manager_Leaderboard>& t);
    void Visit(zd::Fields& f) override;
    void Start() override;
    void CallLeaderboard();
    // The named message "OnFacebookLogin".
    void OnFacebookLogin();

  private:
    zd::Routine LoadEntries();
    void OnScores(std::vector<Facebook::LeaderboardEntry> list);
    int BestShown() const;

    std::uint32_t listGeneration_ = 0;  // pictures of an older list are not stored in a newer one
    bool asked_ = false;                // a list has been asked for
};
