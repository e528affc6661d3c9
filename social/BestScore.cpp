/*
 * Settles a finished run against the stored best by way of the two text fields, so the number
 * posted and returned is the one read back from the text on show.
 */
#include "social/BestScore.h"

#include "platform/core/Engine.h"
#include "social/FacebookManager.h"
#include "social/SaveManager.h"
#include "social/ScoreText.h"

int KeepBestScore(zd::Engine& engine, std::string_view runScoreText, std::string& scoreText,
                  std::string& bestText, int socialScore) {
    scoreText.assign(runScoreText);
    if (SaveManager::GetBestScore() < ParseScoreText(scoreText)) {
        bestText = scoreText;
        SaveManager::SetBestScore(engine.settings(), ParseScoreText(bestText));
    } else {
        bestText = std::to_string(SaveManager::GetBestScore());
    }
    const int best = ParseScoreText(bestText);
    // Posting needs a logged-in player; the manager would refuse it otherwise.
    FacebookManager& fb = FacebookManager::Instance(engine);
    // With a best of 500, a social score of 300 posts 500 and one of 500 posts nothing. The empty
    // callbacks drop the outcome.
    if (fb.LoggedIn() && socialScore < best) fb.PostScore(best, {}, [](std::string) {});
    return best;
}
