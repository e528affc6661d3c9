/*
 * Prepares a received score list for display: numbering edits the entries in place, pictures are
 * requested one per entry and reported by index, and a texture is wrapped whole as a sprite.
 */
#include "social/ScoreRows.h"

#include "platform/presentation/render/Sprite.h"
#include "social/FacebookManager.h"

void NumberEntries(const FacebookManager& fb, std::vector<Facebook::LeaderboardEntry>& list, int& entrycount,
                   int best) {
    for (Facebook::LeaderboardEntry& entry : list) {
        // With entrycount at 3, a list of two gets 3 and 4 and leaves 5 for the next list.
        entry.RankLoc = entrycount++;
        // The manager names the player's own row "me"; IsCurrentUser takes that or the user id.
        if (fb.IsCurrentUser(entry.Id()) && entry.Score() < best) entry.SetScore(best);
    }
}

void RequestEntryPictures(FacebookManager& fb, const std::vector<Facebook::LeaderboardEntry>& list,
                          const std::function<void(std::size_t, Facebook::Texture)>& onPicture) {
    // The callback carries only the index, not the list, so the receiver must check that it still
    // fits. A failed request is dropped silently.
    for (std::size_t i = 0; i < list.size(); ++i)
        fb.RequestPicture(
            list[i].Id(), kEntryPictureSize, kEntryPictureSize, false,
            [i, onPicture](Facebook::Texture picture) { onPicture(i, std::move(picture)); },
            [](std::string) {});
}

std::shared_ptr<zd::Sprite> WholeTextureSprite(const Facebook::Texture& texture) {
    if (!texture) return nullptr;
    const zd::Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()),
                         static_cast<float>(texture->height())};
    return zd::Sprite::Create(texture, whole, {0.5f, 0.5f});
}
