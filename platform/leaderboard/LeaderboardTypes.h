#pragma once

namespace zd {
class TypeRegistry;

// The leaderboard client, so that scene files can place it by name.
void RegisterLeaderboardTypes(TypeRegistry& registry);
}  // namespace zd
