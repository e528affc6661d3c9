// libFuzzer target for the sound files the front end plays (WAV and Ogg
// Vorbis), decoded as the front end decodes them (SoundDecoder.h) on SDL's
// silent audio driver. Checks, beyond the sanitizers: an accepted sound holds
// whole sample frames.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <span>

#include "FuzzCheck.h"
#include "platform/desktop/SoundDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }();
    if (!ready || size == 0) return 0;
    Mix_Chunk* chunk = zd::DecodeSound(std::span<const unsigned char>(data, size));
    if (chunk == nullptr) return 0;
    if (chunk->alen % 4 != 0)
        zd::fuzz::Fail("SoundDecoderFuzz", "a sound of part of a sample frame was accepted");
    Mix_FreeChunk(chunk);
    return 0;
}
