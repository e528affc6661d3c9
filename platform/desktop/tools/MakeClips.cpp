// Writes the short clips shipped in assets/audio: a music loop and the
// game's sound effects, synthesised so that no recording is needed.
//
//   zd_make_clips <assets/audio folder>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <numbers>
#include <vector>

#include "platform/desktop/WavFile.h"

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

using Voice = std::function<float(float t)>;  // seconds -> sample in [-1, 1]

// Samples the voice at i / kRate seconds for each index, in rising order: 0.5 s gives 11025
// samples. The order matters to voices that draw on Noise, whose state moves on with each call.
std::vector<std::int16_t> Render(float seconds, const Voice& voice) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Voices may overshoot: crash can reach 0.8 + 0.4 = 1.2. Clamping first bounds the result
        // to 32000, which fits in 16 bits, where an unclamped 1.2 would give 38400.
        const float v = std::clamp(voice(t), -1.0f, 1.0f);
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(v * 32000.0f));
    }
    return out;
}

// Rises in a line from 0 to 1 over `attack`, then falls in a line to 0 at `length` and stays
// there. With 0.01 and 0.25, t = 0.13 gives 1 - 0.12 / 0.24 = 0.5. `length` must be greater than
// `attack`.
float Envelope(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::max(0.0f, 1.0f - (t - attack) / (length - attack));
}

// The state lives across calls and starts from a fixed seed, so each run of the tool yields the
// same sequence. Unsigned overflow wraps by definition; the top 24 bits are scaled to -1 up to
// just below 1.
float Noise() {
    static std::uint32_t s = 12345u;
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// Equal temperament: 12 semitones double the frequency, so 0 gives 440 Hz, 12 gives 880 and -12
// gives 220.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zd_make_clips <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // An output stream does not create missing folders, so this must come before the first clip is
    // written.
    std::filesystem::create_directories(folder);

    // Music: four bars of a soft arpeggio over a bass, looping cleanly (every
    // note ends inside its beat).
    const int arpeggio[16] = {0, 4, 7, 12, -3, 0, 4, 9, -7, -3, 0, 5, -5, -1, 2, 7};
    const int bass[4] = {-24, -27, -31, -29};
    const float beat = 0.25f;
    const Voice music = [&](float t) {
        // Steps last a quarter of a second and wrap after 16. At t = 1.3 the step is 5 and the bar
        // is 1, so the lead plays offset 0 over a bass of -27.
        const int step = static_cast<int>(t / beat) % 16;
        const float local = std::fmod(t, beat);
        // The sine runs on t rather than on the time within the note, so a note may begin at any
        // phase; the envelope is 0 at each boundary and hides the jump.
        const float lead = std::sin(kTau * Note(arpeggio[step]) * t) * Envelope(local, 0.01f, beat) * 0.35f;
        const int bar = step / 4;
        const float barLocal = std::fmod(t, beat * 4.0f);
        const float low =
            std::sin(kTau * Note(bass[bar]) * t) * Envelope(barLocal, 0.02f, beat * 4.0f) * 0.3f;
        return lead + low;
    };
    const Voice coin = [](float t) {
        const float f = t < 0.06f ? Note(14) : Note(19);
        // Taking only the sign of the sine makes a square wave; the pitch jumps up five semitones
        // after 0.06 s.
        return (std::sin(kTau * f * t) > 0.0f ? 0.5f : -0.5f) * Envelope(t, 0.005f, 0.25f);
    };
    const Voice powerUp = [](float t) {
        // Because f itself grows with t, the pitch heard is the slope of f * t, 300 + 3000 * t: it
        // sweeps from 300 Hz to 1800 Hz over the half second, not to 1050.
        const float f = 300.0f + 1500.0f * t;
        return std::sin(kTau * f * t) * Envelope(t, 0.02f, 0.5f) * 0.6f;
    };
    const Voice crash = [](float t) {
        return (Noise() * 0.8f + std::sin(kTau * 60.0f * t) * 0.4f) * std::exp(-5.0f * t);
    };
    const Voice gameOver = [](float t) {
        // The cap keeps the index inside the three notes even if t / 0.3 reaches 3.
        const int step = std::min(2, static_cast<int>(t / 0.3f));
        const int notes[3] = {0, -4, -9};
        return std::sin(kTau * Note(notes[step]) * t) * Envelope(std::fmod(t, 0.3f), 0.01f, 0.3f) * 0.5f;
    };
    const Voice tap = [](float t) { return std::sin(kTau * 1200.0f * t) * std::exp(-60.0f * t) * 0.7f; };
    // An engine's drone for a second, looping cleanly: firing at 45 Hz (490
    // samples a stroke, 45 strokes), a rasp of noise at each stroke that is
    // the same every stroke, and a 15 Hz rumble. Played with a pitch that
    // follows the engine speed.
    const Voice engine = [](float t) {
        // The harmonics and the 15 Hz rumble all complete whole cycles in one second, so the
        // clip's end meets its start. Another base frequency must keep that, and the stroke length
        // of 490 has to change with it.
        const float f0 = 45.0f;
        const float tone = 0.45f * std::sin(kTau * f0 * t) + 0.3f * std::sin(kTau * 2.0f * f0 * t + 0.5f) +
                           0.2f * std::sin(kTau * 3.0f * f0 * t + 1.1f) +
                           0.12f * std::sin(kTau * 4.0f * f0 * t);
        // Recovers the sample index from t. Rounding is needed because i / kRate is inexact in
        // float, and truncation could land one sample short.
        const int sample = static_cast<int>(std::lround(t * kRate));
        const int inStroke = sample % 490;
        // Hashes the position in the stroke instead of calling Noise, whose running state would
        // make each stroke differ.
        std::uint32_t h = static_cast<std::uint32_t>(inStroke) * 2654435761u;
        h ^= h >> 15;
        const float noise = static_cast<float>(h & 0xffffu) / 32768.0f - 1.0f;
        const float rasp = noise * std::exp(-8.0f * static_cast<float>(inStroke) / 490.0f) * 0.25f;
        return (tone + rasp) * (0.85f + 0.15f * std::sin(kTau * 15.0f * t)) * 0.8f;
    };

    // Holds a pointer to the voice, not a copy, so the voices above must outlive the table.
    struct Clip {
        const char* name;
        float seconds;
        const Voice* voice;
    };
    const Clip clips[] = {{"music", 16 * beat, &music},  {"coin", 0.25f, &coin},
                          {"powerup", 0.5f, &powerUp},   {"crash", 0.8f, &crash},
                          {"gameover", 0.9f, &gameOver}, {"tap", 0.08f, &tap},
                          {"engine", 1.0f, &engine}};
    for (const Clip& c : clips) {
        const auto samples = Render(c.seconds, *c.voice);
        const auto file = folder / (std::string(c.name) + ".wav");
        // The first failure ends the run with code 1; clips already written stay in the folder.
        if (!zd::WriteWav16(file, kRate, 1, samples)) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
        std::cout << file.string() << ": " << c.seconds << " s\n";
    }
    return 0;
}
