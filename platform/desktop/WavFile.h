#pragma once
// 16-bit PCM WAV files: the generated clips and the audio tests write them.

#include <cstdint>
#include <filesystem>
#include <span>

namespace zd {

// Interleaved samples, `channels` per frame.
bool WriteWav16(const std::filesystem::path& file, int sampleRate, int channels,
                std::span<const std::int16_t> samples);

}  // namespace zd
