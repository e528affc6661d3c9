#pragma once
// One row of a world-space score list: name, score and picture.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "social/Texture.h"

namespace zd {
class SpriteRenderer;
class TextMesh;
}  // namespace zd

class LbEntry final : public zd::Behaviour {
    ZD_COMPONENT(LbEntry)
  public:
    zd::Ref<zd::TextMesh> playerName;    // setting: shows the name
    zd::Ref<zd::TextMesh> score;         // setting: shows the score in decimal
    zd::Ref<zd::SpriteRenderer> avatar;  // setting: shows the picture

    void Visit(zd::Fields& f) override;
    void Setup(std::string_view name, int value);
    // The picture's lower-left 64 x 64 pixels, pivot at the centre.
    void SetupAvatar(const Facebook::Texture& texture);
};
