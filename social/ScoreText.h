#pragma once
// Score texts: the game controllers write scores in plain decimal, and the
// social screens read them back.

#include <string_view>

// The whole number a score text shows; 0 for a text that is not one (a
// designer's placeholder before the first score) or that does not fit an int.
int ParseScoreText(std::string_view text);
