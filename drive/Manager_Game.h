#pragma once
// Runs one drive scene from start to results: counts the run's score (10 per
// traffic car passed), shows it and the next friend to beat, gives the
// rewarded head start, ends the run when the car crashes, banks the score
// into the coin balance, announces newly reached car unlocks and opens the
// results panel.
//
// Game-over timeline, from the first crash contact (Die) at t = 0: the
// balance is stored at once; at t = 1 s the notices, the results panel, the
// disabled pause button and the best-score offer; the crash reaction on the
// car freezes time and sound at t = 3 s.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "social/LeaderboardEntry.h"
#include "social/ScoredRun.h"

namespace zd {
struct GraphResult;
class Image;
class Text;
}  // namespace zd

class Manager_Game final : public ScoredRun {
    ZD_COMPONENT(Manager_Game)
  public:
    int score = 0;        // this run's score, in steps of 10
    int FBUserscore = 0;  // the player's own social score; 0 until a list arrives
    // Friends' scores; none until they arrive.
    std::optional<std::vector<Facebook::LeaderboardEntry>> mLeaderboard;
    const Facebook::LeaderboardEntry* currentNext = nullptr;  // entry of mLeaderboard shown as next to beat
    zd::Ref<zd::Node> ScoreCount;                  // setting: in-run score display, hidden at the end
    zd::Ref<zd::Node> Leaderboard;                 // setting: results panel, shown at the end
    zd::Ref<zd::Node> pause;                       // setting: pause button; its Button is disabled at the end
    zd::Ref<zd::Text> ScoreText;                   // setting: shows score
    zd::Ref<zd::Text> nextPlayerText;              // setting: next friend's score
    zd::Ref<zd::Image> nextPlayer;                 // setting: next friend's picture
    zd::Ref<zd::Node> car;                         // the node tagged "kocsi", found before the first frame
    int szoroz = 0;                                // stored "multi" as read before the first frame
    int coins = 0;                                 // stored "coin" before the first frame, again at the end
    static inline zd::Ref<Manager_Game> instance;  // the live instance, set when it comes alive
    zd::Ref<zd::Node> unlockchev;                  // setting: notice for "blokk1"
    zd::Ref<zd::Node> unlockf1;                    // setting: notice for "blokkf1"
    zd::Ref<zd::Node> unlocklama;                  // setting: notice for "blokklama"
    zd::Ref<zd::Node> unlocknascar;                // setting: notice for "blokknascar"
    zd::Ref<zd::Node> post;                        // setting: best-score offer, shown when the run beat it
    int blokk1 = 0;                                // stored "blokk1" before the first frame
    int blokkf1 = 0;                               // stored "blokkf1" before the first frame
    int blokklama = 0;                             // stored "blokklama" before the first frame
    int blokknascar = 0;                           // stored "blokknascar" before the first frame
    std::string get_data;                          // raw text of the name response
    std::string fname = "No_FB";                   // player's first name
    std::string fname2 = "Login";                  // player's last name
    int totalScore = 0;                            // not read

    static void Describe(zd::TypeBuilder<Manager_Game>& t);
    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;

    void AddOnePoint();
    void Die();
    void ClosestOpponent();
    void ShowNextPlayer();
    void HideNextPlayer();
    void UserCallBack(const zd::GraphResult& result);
    // The score list arrived.
    void OnScores(std::vector<Facebook::LeaderboardEntry> list);

    // Whether the run has ended (the first crash contact came; the score no longer changes).
    bool ended() const { return ended_; }

    // What the social screens read.
    int RunScore() const override { return score; }
    std::string RunScoreText() const override;
    int SocialScore() const override { return FBUserscore; }
    const std::string& FirstName() const override { return fname; }
    const std::string& LastName() const override { return fname2; }

  private:
    zd::Routine var();

    bool ended_ = false;  // the first crash contact came; the score is fixed
};
