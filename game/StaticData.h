#pragma once
// The designer's tables of the runner: revive cost, power-up titles,
// descriptions, store previews, durations and upgrade prices, characters,
// mission goals and texts, and the chasing object. Read-only at run time.
//
// The two power-up tables have different strides: durations hold one entry
// per level including level 0 (totalPowerUpLevels + 1 per power-up), prices
// one entry per level that can still be bought (totalPowerUpLevels per
// power-up, the price of going from that level to the next).
//
// Indices outside a table read as the empty value (an empty text, 0, no
// template, -1 for a power-up price, kUnbuyable for a character price)
// instead of reading past the table.

#include <limits>
#include <string>
#include <vector>

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::Game {

class StaticData : public zd::Behaviour {
    ZD_COMPONENT(StaticData)
  public:
    static zd::Ref<StaticData> instance;
    // The price of a character the tables do not hold: no balance reaches it.
    static constexpr int kUnbuyable = std::numeric_limits<int>::max();

    int reviveSecondaryCoinCost = 0;                 // secondary coins per revive, >= 0, default 0
    int totalPowerUpLevels = 0;                      // upgrade levels above level 0, >= 0, default 0
    std::vector<std::string> powerUpTitle;           // by power-up type
    std::vector<std::string> powerUpDescription;     // by power-up type
    std::vector<zd::TemplateRef> powerUpTemplate;    // store preview, by power-up type
    std::vector<float> powerUpLength;                // seconds; entry level + type * (totalPowerUpLevels + 1)
    std::vector<int> powerUpCost;                    // primary coins; entry level + type * totalPowerUpLevels
    int characterCount = 0;                          // characters in the store, default 0
    std::vector<std::string> characterTitle;         // by character
    std::vector<std::string> characterDescription;   // by character
    std::vector<int> characterCost;                  // primary coins, by character
    std::vector<zd::TemplateRef> characterTemplate;  // the playable character, by character
    std::vector<std::string> missionDescription;     // by mission type
    std::vector<std::string> missionCompleteText;    // by mission type
    std::vector<int> missionGoal;                    // score, coins or play count, by mission type
    zd::TemplateRef chaseObjectTemplate;             // the chasing object; may be empty

    void Visit(zd::Fields& f) override;
    void OnCreate() override;

    const std::string& GetPowerUpTitle(PowerUpTypes powerUpType) const;
    const std::string& GetPowerUpDescription(PowerUpTypes powerUpType) const;
    const zd::Template* GetPowerUpTemplate(PowerUpTypes powerUpType) const;
    // Duration in seconds at `level` (0 .. totalPowerUpLevels).
    float GetPowerUpLength(PowerUpTypes powerUpType, int level) const;
    // Price of going from `level` to level + 1; -1 at the top level.
    int GetPowerUpCost(PowerUpTypes powerUpType, int level) const;
    int GetTotalPowerUpLevels() const { return totalPowerUpLevels; }
    const std::string& GetCharacterTitle(int character) const;
    const std::string& GetCharacterDescription(int character) const;
    int GetCharacterCost(int character) const;
    const zd::Template* GetCharacterTemplate(int character) const;
    int GetMissionGoal(MissionType missionType) const;
    const std::string& GetMissionDescription(MissionType missionType) const;
    const std::string& GetMissionCompleteText(MissionType missionType) const;
    const zd::Template* GetChaseObjectTemplate() const { return chaseObjectTemplate.target.get(); }
};

}  // namespace Corvane::Game
