/*
 * Keeps a run's counters in memory and the lasting economy in the engine's settings, and answers
 * questions about characters, power-ups and missions from the designer's tables. EnsureLoaded has
 * to come first: it finds the collaborators, reads balances and levels, and subscribes to the
 * start of a run. Pickups then change only the run's counters, until RecordRun adds the part not
 * yet banked to the balances. Revive and ResetValues keep the banked counts in step with this.
 * When a collaborator is missing, its screen updates are skipped or a default is returned.
 */
#include "game/DataManager.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "game/GameManager.h"
#include "game/Missions.h"
#include "game/Screens.h"
#include "game/StaticData.h"
#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/audio/AudioSource.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(DataManager, "Corvane.Game.DataManager")

zd::Ref<DataManager> DataManager::instance;

namespace {

// The text getters return references, so the text for missing tables must outlive the call; a
// temporary would dangle.
const std::string kNoText;

// What the designer's tables say, or `absent` while the scene has none.
template <class R, class... Params, class... Args>
R FromTables(const zd::Ref<StaticData>& tables, R (StaticData::*read)(Params...) const,
             std::type_identity_t<R> absent, const Args&... args) {
    // R is deduced from the getter alone, since type_identity keeps `absent` out of deduction.
    // That lets callers pass nullptr or 0 and have it converted to the getter's return type.
    const StaticData* sd = tables.get();
    return sd ? (sd->*read)(args...) : absent;
}

}  // namespace

std::string DataManager::PowerUpKey(int powerUpType) {
    return "PowerUp" + std::to_string(powerUpType);
}

std::string DataManager::CharacterPurchasedKey(int character) {
    return "CharacterPurchased" + std::to_string(character);
}

void DataManager::Visit(zd::Fields& f) {
    f.Field("scoreMult", scoreMult);
    f.Field("buy", buy);
}

void DataManager::OnCreate() {
    instance = this;
}

void DataManager::Start() {
    EnsureLoaded();
}

void DataManager::OnDestroy() {
    // Undoes the subscription made in EnsureLoaded, so that the event does not call a destroyed
    // object. If the game manager is already gone there is nothing to undo.
    if (GameManager* gm = GameManager::instance.get())
        gm->OnStartGame.Unsubscribe(this, &DataManager::RunStarted);
}

void DataManager::EnsureLoaded() {
    // Later calls return here, including the one from Start. Without this, Start could wipe
    // counters and subscribe a second time after the run controller had already loaded the data.
    if (loaded_) return;
    loaded_ = true;
    guiManager = engine().FindComponent<Screens>();
    missionManager = engine().FindComponent<Missions>();
    // Copied once: if the tables are not registered by the first load, every lookup through
    // FromTables keeps giving its default.
    staticData = StaticData::instance;

    score = 0.0f;
    levelCoins = 0;
    levelSecondaryCoins = 0;
    collisions = 0;
    hasBeenRevived = false;
    runStarted_ = false;
    runCounted_ = false;
    bankedCoins_ = 0;
    bankedSecondaryCoins_ = 0;

    zd::Settings& s = engine().settings();
    totalCoins = s.GetInt(kCoinsKey);
    totalSecondaryCoins = s.GetInt(kSecondaryCoinsKey);

    const GameManager* gm = GameManager::instance.get();
    const bool allPowerUps = gm && gm->enableAllPowerUps;
    for (int i = 0; i < 4; ++i) {
        int level = s.GetInt(PowerUpKey(i));
        // Only a level of 0 is raised; a stored 2 stays 2.
        if (level == 0 && allPowerUps) level = 1;  // in memory only
        currentPowerupLevel[static_cast<std::size_t>(i)] = level;
    }
    // The first character is always owned.
    s.SetInt(CharacterPurchasedKey(0), 1);

    // RunStarted is what lets RecordRun work: without a game manager here, runStarted_ stays false
    // and nothing is banked.
    if (GameManager* g = GameManager::instance.get())
        g->OnStartGame.Subscribe(this, &DataManager::RunStarted);
}

void DataManager::RunStarted() {
    runStarted_ = true;
}

// --- the run's numbers

void DataManager::AddToScore(float amount) {
    // The sum stays a float and only the shown number is rounded. With a factor of 1, three steps
    // of 0.4 make 1.2 and show 1; rounding each step would leave 0.
    score += scoreMult * amount;
    if (Screens* gui = guiManager.get()) gui->SetInGameScore(zd::RoundToInt(score));
}

int DataManager::GetScore(bool withMultiplier) const {
    float m = 1.0f;
    if (withMultiplier)
        if (const Missions* mm = missionManager.get()) m = mm->GetScoreMultiplier();
    // The multiplier is applied before rounding: 10.4 times 2 gives 21, not 20. Without a mission
    // manager it is 1.
    return zd::RoundToInt(score * m);
}

void DataManager::AddToCoins(int amount, bool primaryCoin) {
    int& count = primaryCoin ? levelCoins : levelSecondaryCoins;
    count += amount;
    if (Screens* gui = guiManager.get()) gui->SetInGameCoinCount(count, primaryCoin);
}

// --- balances and records

void DataManager::AdjustTotalCoins(int amount, bool primaryCoin) {
    int& total = primaryCoin ? totalCoins : totalSecondaryCoins;
    // A negative amount spends. The new total is stored at once, so memory and settings stay
    // equal.
    total += amount;
    engine().settings().SetInt(primaryCoin ? kCoinsKey : kSecondaryCoinsKey, total);
}

int DataManager::GetHighScore() const {
    return engine().settings().GetInt(kHighScoreKey);
}

int DataManager::GetPlayCount() const {
    return engine().settings().GetInt(kPlayCountKey);
}

// --- revive

int DataManager::GetReviveCost() const {
    const StaticData* sd = staticData.get();
    return sd ? sd->reviveSecondaryCoinCost : 0;
}

bool DataManager::CanPurchaseRevive() const {
    // Run coins already banked are in the balance as well; count them once.
    const int unbanked = levelSecondaryCoins - bankedSecondaryCoins_;
    // With 5 stored, 3 picked up and 2 of those already banked, 5 + 1 = 6 can be spent.
    return totalSecondaryCoins + unbanked >= GetReviveCost();
}

void DataManager::Revive() {
    const int cost = GetReviveCost();
    // Example with a cost of 5, 3 run coins and 10 stored: 3 come from the run and 2 from the
    // balance, leaving 8. Had the 3 been banked first, the balance would be 13, lose 2 here and 3
    // below, and also end at 8.
    const int taken = std::min(levelSecondaryCoins, cost);
    levelSecondaryCoins -= taken;
    if (cost - taken >= 1) AdjustTotalCoins(-(cost - taken), false);
    // Run coins taken that had already been banked are paid from the balance.
    if (bankedSecondaryCoins_ > levelSecondaryCoins) {
        AdjustTotalCoins(-(bankedSecondaryCoins_ - levelSecondaryCoins), false);
        // The banked count may not exceed the run's count, or the next RecordRun would see a
        // negative difference and charge the coins again.
        bankedSecondaryCoins_ = levelSecondaryCoins;
    }
    if (Screens* gui = guiManager.get()) gui->SetInGameCoinCount(levelSecondaryCoins, false);
    collisions = 0;
    hasBeenRevived = true;
}

// --- run boundaries

void DataManager::RecordRun() {
    // ResetValues calls this even when no run has begun; the check keeps that from raising the
    // play count.
    if (!runStarted_) return;
    // Only the difference is banked: 10 coins at the first game over, then 14 at a second one
    // after a revive, adds 10 and then 4.
    if (levelCoins != bankedCoins_) AdjustTotalCoins(levelCoins - bankedCoins_, true);
    bankedCoins_ = levelCoins;
    if (levelSecondaryCoins != bankedSecondaryCoins_)
        AdjustTotalCoins(levelSecondaryCoins - bankedSecondaryCoins_, false);
    bankedSecondaryCoins_ = levelSecondaryCoins;

    zd::Settings& s = engine().settings();
    const int finalScore = GetScore(true);
    if (finalScore > s.GetInt(kHighScoreKey)) s.SetInt(kHighScoreKey, finalScore);
    // Stays set through a revive, so a run that ends twice is counted once; ResetValues clears it.
    if (!runCounted_) {
        s.SetInt(kPlayCountKey, s.GetInt(kPlayCountKey) + 1);
        runCounted_ = true;
    }
}

void DataManager::GameOver() {
    RecordRun();
}

void DataManager::ResetValues() {
    // Must come before the counters are cleared, since it banks from them and needs runStarted_
    // still set.
    RecordRun();
    score = 0.0f;
    levelCoins = 0;
    levelSecondaryCoins = 0;
    collisions = 0;
    hasBeenRevived = false;
    runStarted_ = false;
    runCounted_ = false;
    bankedCoins_ = 0;
    bankedSecondaryCoins_ = 0;
    if (Screens* gui = guiManager.get()) {
        gui->SetInGameScore(0);
        gui->SetInGameCoinCount(0, true);
        gui->SetInGameCoinCount(0, false);
    }
}

// --- characters

int DataManager::GetCharacterCount() const {
    const StaticData* sd = staticData.get();
    return sd ? sd->characterCount : 0;
}

const std::string& DataManager::GetCharacterTitle(int character) const {
    return FromTables(staticData, &StaticData::GetCharacterTitle, kNoText, character);
}

const std::string& DataManager::GetCharacterDescription(int character) const {
    return FromTables(staticData, &StaticData::GetCharacterDescription, kNoText, character);
}

const zd::Template* DataManager::GetCharacterTemplate(int character) const {
    return FromTables(staticData, &StaticData::GetCharacterTemplate, nullptr, character);
}

bool DataManager::Owned(int character) const {
    return engine().settings().GetInt(CharacterPurchasedKey(character)) == 1;
}

int DataManager::GetCharacterCost(int character) const {
    // Ownership is checked first, so an owned character gives -1 even without tables; one not
    // owned then gives kUnbuyable.
    if (Owned(character)) return -1;
    return FromTables(staticData, &StaticData::GetCharacterCost, StaticData::kUnbuyable, character);
}

void DataManager::PurchaseCharacter(int character) {
    engine().settings().SetInt(CharacterPurchasedKey(character), 1);
}

void DataManager::SetSelectedCharacter(int character) {
    // A character that is not owned is ignored without a message, and the earlier choice stays
    // stored.
    if (Owned(character)) engine().settings().SetInt(kSelectedCharacterKey, character);
}

int DataManager::GetSelectedCharacter() const {
    return engine().settings().GetInt(kSelectedCharacterKey);
}

const zd::Template* DataManager::GetChaseObjectTemplate() const {
    return FromTables(staticData, &StaticData::GetChaseObjectTemplate, nullptr);
}

// --- power-ups

const std::string& DataManager::GetPowerUpTitle(PowerUpTypes powerUpType) const {
    return FromTables(staticData, &StaticData::GetPowerUpTitle, kNoText, powerUpType);
}

const std::string& DataManager::GetPowerUpDescription(PowerUpTypes powerUpType) const {
    return FromTables(staticData, &StaticData::GetPowerUpDescription, kNoText, powerUpType);
}

const zd::Template* DataManager::GetPowerUpTemplate(PowerUpTypes powerUpType) const {
    return FromTables(staticData, &StaticData::GetPowerUpTemplate, nullptr, powerUpType);
}

int DataManager::GetPowerUpLevel(PowerUpTypes powerUpType) const {
    // The range check comes before the cast, because a negative type would turn into a huge index.
    return ValidPowerUp(powerUpType) ? currentPowerupLevel[static_cast<std::size_t>(powerUpType)] : 0;
}

float DataManager::GetPowerUpLength(PowerUpTypes powerUpType) const {
    return FromTables(staticData, &StaticData::GetPowerUpLength, 0.0f, powerUpType,
                      GetPowerUpLevel(powerUpType));
}

int DataManager::GetPowerUpCost(PowerUpTypes powerUpType) const {
    if (!ValidPowerUp(powerUpType)) return -1;
    // The price is looked up by the current level, so it changes as soon as UpgradePowerUp runs;
    // read and charge it before upgrading.
    return FromTables(staticData, &StaticData::GetPowerUpCost, -1, powerUpType, GetPowerUpLevel(powerUpType));
}

void DataManager::UpgradePowerUp(PowerUpTypes powerUpType) {
    if (!ValidPowerUp(powerUpType)) return;
    int& level = currentPowerupLevel[static_cast<std::size_t>(powerUpType)];
    ++level;
    engine().settings().SetInt(PowerUpKey(static_cast<int>(powerUpType)), level);
    PlayBuySound();
}

void DataManager::PlayBuySound() {
    // The sound is optional: with no node, or no audio source on it, the upgrade is silent.
    if (zd::Node* node = buy.get())
        if (auto* source = node->GetComponent<zd::AudioSource>()) source->Play();
}

// --- missions

int DataManager::GetMissionGoal(MissionType missionType) const {
    // Without tables the goal is 0 and the two mission texts below are empty.
    return FromTables(staticData, &StaticData::GetMissionGoal, 0, missionType);
}

const std::string& DataManager::GetMissionDescription(MissionType missionType) const {
    return FromTables(staticData, &StaticData::GetMissionDescription, kNoText, missionType);
}

const std::string& DataManager::GetMissionCompleteText(MissionType missionType) const {
    return FromTables(staticData, &StaticData::GetMissionCompleteText, kNoText, missionType);
}

}  // namespace Corvane::Game
