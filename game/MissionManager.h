#pragma once
// Runs the three mission tracks (score, coins in one run, runs played) and
// keeps the score multiplier that completed missions raise.
//
// So far it holds the multiplier (1 until missions are completed) and the
// end-of-run entry point the run controller calls; the tracks themselves,
// their stored progress and the in-run checks are not in yet.

#include "game/Missions.h"
#include "platform/core/Ref.h"

namespace Corvane::Game {

class MissionManager : public Missions {
    ZD_COMPONENT(MissionManager)
  public:
    static zd::Ref<MissionManager> instance;

    float scoreMultiplier = 1.0f;  // applied by DataManager::GetScore(true); 1 until missions are completed

    void OnCreate() override;

    float GetScoreMultiplier() const override { return scoreMultiplier; }
    // The end of a run: nothing to check until the tracks are in.
    void GameOver() override {}
};

}  // namespace Corvane::Game
