/*
 * Answers lookups in the designer's tables by turning an enum value or character number into an
 * index. The getters that read a table go through Entry, which checks the index against the
 * table's real size, and each picks its own fallback for a miss. The two power-up tables are flat,
 * so their getters also check the level before they compute an index.
 */
#include "game/StaticData.h"

#include <cstddef>
#include <limits>

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(StaticData, "Corvane.Game.StaticData")

zd::Ref<StaticData> StaticData::instance;

namespace {

// The text getters return references, so the fallback has to outlive the call.
const std::string kNoText;

// Null for an index outside the table. The result points into the vector and lasts only as long as
// its storage. The wide index lets callers multiply type by stride without int overflow.
template <class T>
const T* Entry(const std::vector<T>& table, long long index) {
    if (index < 0 || index >= static_cast<long long>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

const std::string& TextAt(const std::vector<std::string>& table, long long index) {
    const std::string* s = Entry(table, index);
    return s ? *s : kNoText;
}

// Null both for an index outside the table and for an entry whose reference is empty, so callers
// can't tell the two apart.
const zd::Template* TemplateAt(const std::vector<zd::TemplateRef>& table, long long index) {
    const zd::TemplateRef* t = Entry(table, index);
    return t ? t->target.get() : nullptr;
}

}  // namespace

void StaticData::Visit(zd::Fields& f) {
    f.Field("reviveSecondaryCoinCost", reviveSecondaryCoinCost);
    f.Field("totalPowerUpLevels", totalPowerUpLevels);
    f.Field("powerUpTitle", powerUpTitle);
    f.Field("powerUpDescription", powerUpDescription);
    f.Field("powerUpTemplate", powerUpTemplate);
    f.Field("powerUpLength", powerUpLength);
    f.Field("powerUpCost", powerUpCost);
    f.Field("characterCount", characterCount);
    f.Field("characterTitle", characterTitle);
    f.Field("characterDescription", characterDescription);
    f.Field("characterCost", characterCost);
    f.Field("characterTemplate", characterTemplate);
    f.Field("missionDescription", missionDescription);
    f.Field("missionCompleteText", missionCompleteText);
    f.Field("missionGoal", missionGoal);
    f.Field("chaseObjectTemplate", chaseObjectTemplate);
}

void StaticData::OnCreate() {
    instance = this;
}

const std::string& StaticData::GetPowerUpTitle(PowerUpTypes powerUpType) const {
    return TextAt(powerUpTitle, static_cast<int>(powerUpType));
}

const std::string& StaticData::GetPowerUpDescription(PowerUpTypes powerUpType) const {
    return TextAt(powerUpDescription, static_cast<int>(powerUpType));
}

const zd::Template* StaticData::GetPowerUpTemplate(PowerUpTypes powerUpType) const {
    return TemplateAt(powerUpTemplate, static_cast<int>(powerUpType));
}

float StaticData::GetPowerUpLength(PowerUpTypes powerUpType, int level) const {
    // Without this check a level too high would read the next power-up's entry. With
    // totalPowerUpLevels 3, level 4 of DoubleCoin would land on entry 4, which is level 0 of
    // CoinMagnet.
    if (level < 0 || level > totalPowerUpLevels) return 0.0f;
    const long long stride = static_cast<long long>(totalPowerUpLevels) + 1;
    // With 3 levels the stride is 4, so CoinMagnet (1) at level 2 reads entry 2 + 1 * 4 = 6.
    const float* v = Entry(powerUpLength, level + static_cast<int>(powerUpType) * stride);
    return v ? *v : 0.0f;
}

int StaticData::GetPowerUpCost(PowerUpTypes powerUpType, int level) const {
    // The top level is refused here, unlike in GetPowerUpLength, because nothing is left to buy.
    // With 3 levels, CoinMagnet at level 2 reads entry 5, its last price, and level 3 gives -1.
    if (level < 0 || level >= totalPowerUpLevels) return -1;
    const long long stride = totalPowerUpLevels;
    const int* v = Entry(powerUpCost, level + static_cast<int>(powerUpType) * stride);
    return v ? *v : -1;
}

const std::string& StaticData::GetCharacterTitle(int character) const {
    return TextAt(characterTitle, character);
}

const std::string& StaticData::GetCharacterDescription(int character) const {
    return TextAt(characterDescription, character);
}

int StaticData::GetCharacterCost(int character) const {
    const int* v = Entry(characterCost, character);
    // A missing price must not read as 0, which would make the character free.
    return v ? *v : kUnbuyable;
}

const zd::Template* StaticData::GetCharacterTemplate(int character) const {
    return TemplateAt(characterTemplate, character);
}

int StaticData::GetMissionGoal(MissionType missionType) const {
    const int* v = Entry(missionGoal, static_cast<int>(missionType));
    return v ? *v : 0;
}

const std::string& StaticData::GetMissionDescription(MissionType missionType) const {
    return TextAt(missionDescription, static_cast<int>(missionType));
}

const std::string& StaticData::GetMissionCompleteText(MissionType missionType) const {
    return TextAt(missionCompleteText, static_cast<int>(missionType));
}

}  // namespace Corvane::Game
