#pragma once
// Names of the track objects' enumerations, for designer data.

#include "game/shared/SharedEnums.h"
#include "platform/core/Fields.h"

namespace Corvane::InfiniteObjects {

inline constexpr zd::EnumName kObjectTypeNames[] = {{"Platform", 0}, {"Scene", 1}, {"Obstacle", 2},
                                                    {"PowerUp", 3},  {"Coin", 4},  {"Last", 5}};

inline constexpr zd::EnumName kCoinTypeNames[] = {{"Primary", 0}, {"Secondary", 1}};

inline constexpr zd::EnumName kPlatformSlopeNames[] = {{"None", 0}, {"Up", 1}, {"Down", 2}};

}  // namespace Corvane::InfiniteObjects
