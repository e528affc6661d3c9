#include "platform/desktop/SoundDecoder.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace zd {

namespace {

std::uint32_t Read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Whether every chunk of a RIFF WAVE file fits in the file (true for other formats).
bool WavChunksFit(std::span<const unsigned char> b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return true;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint64_t length = Read32(b.data() + at + 4);
        if (length > b.size() - at - 8) return false;
        at += 8 + static_cast<std::size_t>(length) + (length & 1);  // chunks are padded to even lengths
    }
    return true;
}

// The formats the front end ships sounds in (it looks for .wav and .ogg
// files). SDL_mixer would read others by their content too, FLAC among them,
// whose reader leaks what it allocated for some damaged files.
bool ShippedFormat(std::span<const unsigned char> b) {
    const bool wav =
        b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
    const bool ogg = b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
    return wav || ogg;
}

}  // namespace

Mix_Chunk* DecodeSound(std::span<const unsigned char> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX) || !ShippedFormat(bytes) ||
        !WavChunksFit(bytes))
        return nullptr;
    // The source is closed here, not by the mixer: SDL_mixer 2.6 leaks it when it refuses some files.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    return chunk;
}

}  // namespace zd
