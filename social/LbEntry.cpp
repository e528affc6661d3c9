/*
 * Fills one row's texts and picture from values the caller passes in, skipping whichever part has
 * no reference set.
 */
#include "social/LbEntry.h"

#include <string>

#include "platform/presentation/render/Sprite.h"
#include "platform/presentation/render/SpriteRenderer.h"
#include "platform/presentation/render/TextMesh.h"

ZD_DEFINE_COMPONENT(LbEntry)

void LbEntry::Visit(zd::Fields& f) {
    f.Field("playerName", playerName);
    f.Field("score", score);
    f.Field("avatar", avatar);
}

void LbEntry::Setup(std::string_view name, int value) {
    if (playerName) playerName->text = std::string(name);
    if (score) score->text = std::to_string(value);
}

void LbEntry::SetupAvatar(const Facebook::Texture& texture) {
    // An empty texture leaves the sprite already on the row in place, so a row can keep a default
    // picture.
    if (!avatar || !texture) return;
    avatar->sprite = zd::Sprite::Create(texture, zd::Rect{0.0f, 0.0f, 64.0f, 64.0f}, {0.5f, 0.5f});
}
