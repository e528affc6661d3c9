#pragma once
// Runs the three mission tracks (score, coins in one run, runs played) and
// keeps the score multiplier that completed missions raise.
//
// So far it holds the multiplier (1 until missions are completed) and the
// end-of-run entry point the run controller calls; the tracks themselves,
// their stored progress and the in-run checks are not in yet.

#include "game/CallLog.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::Game {

class MissionManager : public zd::Behaviour {
    ZD_COMPONENT(MissionManager)
  public:
    static zd::Ref<MissionManager> instance;

    float scoreMultiplier = 1.0f;  // applied by DataManager::GetScore(true)
    CallLog* callLog = nullptr;    // test hook, see CallLog

    void OnCreate() override;

    float GetScoreMultiplier() const { return scoreMultiplier; }
    // The end of a run.
    void GameOver();
};

}  // namespace Corvane::Game
