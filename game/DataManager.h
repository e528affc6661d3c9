#pragma once
// The runner's player data: the numbers of the current run (score, coins
// picked up, obstacle collisions) and the persistent economy (coin balances,
// power-up levels, owned and selected character), kept in the stored
// settings under "Coins", "SecondaryCoins", "PowerUp{i}",
// "CharacterPurchased{i}", "SelectedCharacter", "HighScore" and "PlayCount".
// Everything else asks this class rather than the stored settings.
//
// Primary coins are spent in the store; secondary coins ("defibs") pay for
// revives. Purchases are recorded here; the caller checks and charges the
// price through AdjustTotalCoins.
//
// A run is recorded once it is over: its coins are banked into the balances,
// the score (with the mission multiplier) is kept as the high score when it
// beats it, and the run is counted in the play count. Recording happens at
// GameOver and, for a run that was left without one (a declined revive), at
// ResetValues; it is idempotent, so a second game over banks only what was
// picked up since the first.

#include <array>
#include <string>

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace zd {
class Node;
class Template;
}  // namespace zd

namespace Corvane::Game {

class Missions;
class Screens;
class StaticData;

class DataManager : public zd::Behaviour {
    ZD_COMPONENT(DataManager)
  public:
    static zd::Ref<DataManager> instance;

    float scoreMult = 1.0f;  // factor on every score increment, default 1
    zd::Ref<zd::Node> buy;   // node whose audio source sounds an upgrade; may be empty

    float score = 0.0f;                        // this run, before the mission multiplier
    int totalCoins = 0;                        // stored primary balance
    int levelCoins = 0;                        // primary coins picked up in this run
    int totalSecondaryCoins = 0;               // stored secondary balance
    int levelSecondaryCoins = 0;               // secondary coins picked up in this run
    int collisions = 0;                        // obstacle collisions in this run
    bool hasBeenRevived = false;               // this run has used its revive
    std::array<int, 4> currentPowerupLevel{};  // by power-up type 0..3
    zd::Ref<Screens> guiManager;               // the GUI manager, shows the in-game counters
    zd::Ref<Missions> missionManager;          // the mission manager, gives the score multiplier
    zd::Ref<StaticData> staticData;            // the designer's tables

    static constexpr const char* kCoinsKey = "Coins";
    static constexpr const char* kSecondaryCoinsKey = "SecondaryCoins";
    static constexpr const char* kSelectedCharacterKey = "SelectedCharacter";
    static constexpr const char* kHighScoreKey = "HighScore";
    static constexpr const char* kPlayCountKey = "PlayCount";
    static std::string PowerUpKey(int powerUpType);           // "PowerUp{i}"
    static std::string CharacterPurchasedKey(int character);  // "CharacterPurchased{i}"

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    // The data load. Runs once, before the first frame; the run controller
    // calls it before it reads templates, whatever the scene's order.
    void EnsureLoaded();

    // --- the run's numbers
    void AddToScore(float amount);
    int GetScore() const { return GetScore(false); }
    // Rounded to the nearest integer, halves to even.
    int GetScore(bool withMultiplier) const;
    void ObstacleCollision() { ++collisions; }
    int GetCollisionCount() const { return collisions; }
    void AddToCoins(int amount, bool primaryCoin);
    int GetLevelCoins(bool primaryCoin) const { return primaryCoin ? levelCoins : levelSecondaryCoins; }

    // --- balances and records
    void AdjustTotalCoins(int amount, bool primaryCoin);
    int GetTotalCoins(bool primaryCoin) const { return primaryCoin ? totalCoins : totalSecondaryCoins; }
    int GetHighScore() const;
    int GetPlayCount() const;

    // --- revive
    bool CanRevive() const { return !hasBeenRevived; }
    bool CanPurchaseRevive() const;
    int GetReviveCost() const;
    // Charges one revive, run coins first, and marks the run as revived.
    void Revive();

    // --- run boundaries
    void GameOver();
    void ResetValues();

    // --- characters
    int GetCharacterCount() const;
    const std::string& GetCharacterTitle(int character) const;
    const std::string& GetCharacterDescription(int character) const;
    const zd::Template* GetCharacterTemplate(int character) const;
    // -1 when owned.
    int GetCharacterCost(int character) const;
    void PurchaseCharacter(int character);
    // Only an owned character can be selected.
    void SetSelectedCharacter(int character);
    int GetSelectedCharacter() const;
    const zd::Template* GetChaseObjectTemplate() const;

    // --- power-ups
    const std::string& GetPowerUpTitle(PowerUpTypes powerUpType) const;
    const std::string& GetPowerUpDescription(PowerUpTypes powerUpType) const;
    const zd::Template* GetPowerUpTemplate(PowerUpTypes powerUpType) const;
    int GetPowerUpLevel(PowerUpTypes powerUpType) const;
    float GetPowerUpLength(PowerUpTypes powerUpType) const;
    // -1 at the top level.
    int GetPowerUpCost(PowerUpTypes powerUpType) const;
    void UpgradePowerUp(PowerUpTypes powerUpType);

    // --- missions
    int GetMissionGoal(MissionType missionType) const;
    const std::string& GetMissionDescription(MissionType missionType) const;
    const std::string& GetMissionCompleteText(MissionType missionType) const;

  private:
    void RunStarted();
    void PlayBuySound();
    void RecordRun();
    bool Owned(int character) const;
    static bool ValidPowerUp(PowerUpTypes t) { return static_cast<int>(t) >= 0 && static_cast<int>(t) < 4; }

    bool loaded_ = false;
    bool runStarted_ = false;       // a run began since the last reset
    bool runCounted_ = false;       // this run is in the play count
    int bankedCoins_ = 0;           // part of levelCoins already in totalCoins
    int bankedSecondaryCoins_ = 0;  // part of levelSecondaryCoins already in totalSecondaryCoins
};

}  // namespace Corvane::Game
