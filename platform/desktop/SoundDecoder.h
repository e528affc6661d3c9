#pragma once
// Sound files (WAV and Ogg Vorbis, the formats the front end ships) decoded
// into the open mixer's format.

#include <SDL2/SDL_mixer.h>

#include <span>

namespace zd {

// The decoded sound, or null for bytes that are not a WAV or Ogg file. A WAV file
// whose chunks claim more bytes than the file holds is refused before the
// mixer sees it: SDL would allocate what the header claims (gigabytes for a
// few damaged bytes).
Mix_Chunk* DecodeSound(std::span<const unsigned char> bytes);

}  // namespace zd
