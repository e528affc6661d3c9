/*
 * Pairs enum values with their names and looks a name up by value. The numbers repeat those of the
 * enumerations by hand, so a changed or added value has to be entered in both places.
 */
#pragma once
// Names of the shared enumerations, for designer data and for messages.

#include <span>
#include <string_view>

#include "game/shared/SharedEnums.h"
#include "platform/core/Fields.h"

namespace Corvane::Game {

inline constexpr zd::EnumName kGUIStateNames[] = {
    {"MainMenu", 0}, {"InGame", 1},   {"EndGame", 2}, {"Store", 3},          {"Stats", 4},    {"Pause", 5},
    {"Tutorial", 6}, {"Missions", 7}, {"Revive", 8},  {"InGameMissions", 9}, {"Inactive", 10}};

inline constexpr zd::EnumName kGameOverTypeNames[] = {
    {"Wall", 0}, {"JumpObstacle", 1}, {"DuckObstacle", 2}, {"Pit", 3}, {"Quit", 4}};

// None is listed like the others, so an idle power-up state reads as "None" and not as "?".
inline constexpr zd::EnumName kPowerUpTypesNames[] = {
    {"DoubleCoin", 0}, {"CoinMagnet", 1}, {"Invincibility", 2}, {"SpeedIncrease", 3}, {"None", 4}};

inline constexpr zd::EnumName kSoundEffectsNames[] = {{"ObstacleCollisionSoundEffect", 0},
                                                      {"CoinSoundEffect", 1},
                                                      {"PowerUpSoundEffect", 2},
                                                      {"GameOverSoundEffect", 3},
                                                      {"GUITapSoundEffect", 4}};

inline constexpr zd::EnumName kTutorialTypeNames[] = {{"Jump", 0},   {"Slide", 1}, {"Strafe", 2},
                                                      {"Attack", 3}, {"Turn", 4},  {"GoodLuck", 5}};

// The numbers have gaps, so a position in this list is not the click type's value: Facebook is the
// entry at index 10 but has value 18.
inline constexpr zd::EnumName kClickTypeNames[] = {
    {"StartGame", 0}, {"Stats", 1},      {"EndGame", 2},         {"Restart", 3}, {"Restart2", 4},
    {"Restart3", 5},  {"MainMenu", 6},   {"MainMenuRestart", 7}, {"Pause", 8},   {"Resume", 9},
    {"Facebook", 18}, {"creditski", 20}, {"kocsi2", 22},         {"kocsi1", 23}, {"Mute", 24},
    {"pro", 25},      {"Restart4", 27},  {"Restart5", 28}};

inline constexpr zd::EnumName kAttackTypeNames[] = {{"None", 0}, {"Fixed", 1}, {"Projectile", 2}};

// The name of `value` in `names`, or "?" for a value the list does not hold.
template <class E>
std::string_view NameOf(E value, std::span<const zd::EnumName> names) {
    // Compares values instead of indexing, which also works for lists with gaps. For ClickType, 18
    // finds "Facebook", while 10 matches no entry and falls through to "?".
    for (const auto& n : names)
        if (n.value == static_cast<int>(value)) return n.name;
    return "?";
}

// These overloads choose the matching list for the caller; an enumeration without one needs the
// two-argument form with its list.
inline std::string_view NameOf(GUIState v) {
    return NameOf(v, kGUIStateNames);
}
inline std::string_view NameOf(GameOverType v) {
    return NameOf(v, kGameOverTypeNames);
}
inline std::string_view NameOf(PowerUpTypes v) {
    return NameOf(v, kPowerUpTypesNames);
}

}  // namespace Corvane::Game
