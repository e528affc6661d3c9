#pragma once
// The next friend to beat, shown by the drive game and by the tap-score
// screen's controller alike.

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "social/FacebookManager.h"
#include "social/LeaderboardEntry.h"
#include "social/ScoreRows.h"

namespace Facebook {

// Among the entries scoring strictly more than `score`, the one with the
// lowest score; on equal scores the earlier entry.
inline const LeaderboardEntry* NextToBeat(const std::vector<LeaderboardEntry>& entries, int score) {
    const LeaderboardEntry* chosen = nullptr;
    for (const auto& entry : entries)
        if (entry.Score() > score && (!chosen || entry.Score() < chosen->Score())) chosen = &entry;
    return chosen;
}

// Refreshes `c`'s next-friend display (its picture `nextPlayer`, its score
// text `nextPlayerText`) for its `score`: hidden when not logged in, before
// a score list arrives and when nobody is ahead; a new choice shows its
// score at once and its picture when it arrives.
template <class Controller>
void ShowClosestOpponent(Controller& c) {
    FacebookManager& fb = FacebookManager::Instance(c.engine());
    if (!fb.LoggedIn() || !c.mLeaderboard) {
        c.HideNextPlayer();
        return;
    }
    c.ShowNextPlayer();
    const LeaderboardEntry* chosen = NextToBeat(*c.mLeaderboard, c.score);
    if (!chosen) {
        c.HideNextPlayer();
        return;
    }
    if (chosen == c.currentNext) return;
    if (c.nextPlayerText) c.nextPlayerText->text = std::to_string(chosen->Score());
    c.currentNext = chosen;
    const zd::Ref<Controller> self(&c);
    fb.RequestPicture(
        chosen->Id(), kEntryPictureSize, kEntryPictureSize, false,
        [self](Texture picture) {
            // A late picture still replaces the shown one, whichever entry it was for.
            if (self && self->nextPlayer && picture) self->nextPlayer->sprite = WholeTextureSprite(picture);
        },
        [](std::string) {});
}

// Shows or hides both parts of a next-friend display.
template <class Picture, class Label>
void SetNextPlayerShown(const zd::Ref<Picture>& picture, const zd::Ref<Label>& label, bool shown) {
    if (picture) picture->node().SetActive(shown);
    if (label) label->node().SetActive(shown);
}

}  // namespace Facebook
