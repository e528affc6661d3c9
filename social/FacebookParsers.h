#pragma once
// Graph answers read into the social records. A member that is missing, or
// of the wrong kind, reads as empty text or 0; a text that is not JSON gives
// an empty record or list.

#include <string>
#include <string_view>
#include <vector>

#include "social/LeaderboardEntry.h"
#include "social/Profile.h"

namespace Facebook {

// "id", "first_name", "last_name" of the top-level object.
Profile DeserializeProfile(std::string_view text);
// The profiles of "friends" -> "data", in answer order.
std::vector<Profile> DeserializeFriendProfiles(std::string_view text);
// The entries of "data" in answer order ("user" -> "id", "user" -> "name",
// "score"); the entry whose id is currentUserId gets the id "me".
std::vector<LeaderboardEntry> DeserializeScores(std::string_view text, std::string_view currentUserId);
// Every member name of every element of "data", in order.
std::vector<std::string> DeserializePermissions(std::string_view text);

}  // namespace Facebook
