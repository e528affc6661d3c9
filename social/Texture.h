#pragma once
// A user's picture as the social records hold it: a texture shared by the
// manager's cache, the score lists and the screens that draw it.

#include <memory>
#include <string_view>

#include "platform/presentation/render/Texture2D.h"

namespace zd {
struct SocialPicture;
}

namespace Facebook {

using Texture = std::shared_ptr<zd::Texture2D>;

// The network's picture as a texture named "picture <id>" (the network's
// rows run from the top, a texture's from the bottom).
Texture TextureFromPicture(const zd::SocialPicture& picture, std::string_view id);

}  // namespace Facebook
