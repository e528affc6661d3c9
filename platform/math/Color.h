#pragma once

// Linear RGBA colour with float channels, nominally in [0, 1].

namespace zd {

struct Color {
    float r = 0.0f;  // red, [0, 1], default 0
    float g = 0.0f;  // green, [0, 1], default 0
    float b = 0.0f;  // blue, [0, 1], default 0
    float a = 1.0f;  // alpha (opacity), [0, 1], default 1

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color clear;  // transparent black

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// Per channel, alpha included. t clamped to [0, 1].
Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);

}  // namespace zd
