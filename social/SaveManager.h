#pragma once
// The best drive score: held for the program run in `bestScore` and kept in
// the stored settings under "Best Score". The drive game reads it at the end
// of a run; the results screens here keep it (BestScore.h). Static members
// only; it is a behaviour class so that scenes may name it, but no instance
// does anything.

#include "platform/core/Behaviour.h"

namespace zd {
class Settings;
}

class SaveManager final : public zd::Behaviour {
    ZD_COMPONENT(SaveManager)
  public:
    static inline int bestScore = 0;  // best run score this program run; 0 at start

    static constexpr const char* kBestScoreKey = "Best Score";

    // LoadData when "Best Score" exists, else CreateData.
    static void CreateAndLoadData(zd::Settings& settings);
    static void LoadData(zd::Settings& settings);
    // Stores 0 under "Best Score"; bestScore is left as it is.
    static void CreateData(zd::Settings& settings);
    static int GetBestScore() { return bestScore; }
    // Keeps the score and writes the settings to disk at once.
    static void SetBestScore(zd::Settings& settings, int score);
};
