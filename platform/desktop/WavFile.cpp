/*
 * Writes a 44-byte RIFF header and then the samples in a single pass, with no seeking back: the
 * size fields come from the sample count before anything is written. Put16 and Put32 split each
 * integer into bytes, lowest first, so the file is little-endian on any host.
 */
#include "platform/desktop/WavFile.h"

#include <fstream>

namespace zd {
namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(b, 2);
}

}  // namespace

bool WriteWav16(const std::filesystem::path& file, int sampleRate, int channels,
                std::span<const std::int16_t> samples) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 36 more header bytes plus the data, so 100 samples give 200
    // + 36 = 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

}  // namespace zd
