#pragma once
// What the panel of a social network's dialog says: an invite's title and
// message with the friends it offers in columns, and a share's headline
// once (with a caption only when it says more than the headline), its
// description and its link.

#include <array>
#include <string>
#include <string_view>

#include "platform/social/SocialNetwork.h"

namespace zd {

struct DialogText {
    std::string title;
    std::string body;
    std::string control;                 // the panel's one control: "OK", or "Send" for an invite to friends
    std::array<std::string, 3> columns;  // an invite's friends, down the first column, then the next
};

// Fills `out` for `dialog`, reusing its storage.
void ComposeDialogText(const SocialDialog& dialog, DialogText& out);

// Whether `text` has a word (letters and digits, in any case) that `in` lacks.
bool HasWordNotIn(std::string_view text, std::string_view in);

}  // namespace zd
