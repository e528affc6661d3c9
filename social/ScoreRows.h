#pragma once
// What the friends' score screens (Manager_Leaderboard, ScrollView) do with a
// score list when it arrives.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "social/LeaderboardEntry.h"
#include "social/Texture.h"

class FacebookManager;

namespace zd {
class Sprite;
}

// The size the screens ask pictures in.
inline constexpr int kEntryPictureSize = 64;

// Gives each entry its row position, counting on from `entrycount` (which
// is never reset, so a second list continues after the first), and shows
// the player's own row with `best` when its score is lower.
void NumberEntries(const FacebookManager& fb, std::vector<Facebook::LeaderboardEntry>& list, int& entrycount,
                   int best);

// Asks for every entry's picture; `onPicture(index, picture)` as each arrives.
void RequestEntryPictures(FacebookManager& fb, const std::vector<Facebook::LeaderboardEntry>& list,
                          const std::function<void(std::size_t, Facebook::Texture)>& onPicture);

// A sprite of the whole texture with its pivot at the centre; null without a texture.
std::shared_ptr<zd::Sprite> WholeTextureSprite(const Facebook::Texture& texture);
