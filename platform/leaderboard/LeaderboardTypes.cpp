/*
 * Registers the client class with the type registry the caller passes in.
 */
#include "platform/leaderboard/LeaderboardTypes.h"

#include "platform/core/TypeInfo.h"
#include "platform/leaderboard/LeaderboardClient.h"

namespace zd {

void RegisterLeaderboardTypes(TypeRegistry& registry) {
    registry.Add<LeaderboardClient>();
}

}  // namespace zd
