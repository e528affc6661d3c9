#pragma once
// The results panels' best-score keeping (the drive mode's Manager_Leaderboard
// and the tap-score screen's MockGiveResults):
//
//   run score <= stored best : the best text shows the stored best; nothing is stored
//   run score >  stored best : the best text shows the run's score, which is stored
//   then, when logged in and the player's social score < the best: the best is posted
//
// A run equal to the best keeps the stored value; with the social score not
// yet known (0), every positive best is posted.

#include <string>
#include <string_view>

namespace zd {
class Engine;
}

// Fills `scoreText` and `bestText` from the controller's `runScoreText`; returns the best shown.
int KeepBestScore(zd::Engine& engine, std::string_view runScoreText, std::string& scoreText,
                  std::string& bestText, int socialScore);
