/*
 * Blends two colours channel by channel through the scalar LerpUnclamped; the clamped form only
 * limits t beforehand.
 */
#include "platform/math/Color.h"

#include "platform/math/Scalar.h"

namespace zd {

Color Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

}  // namespace zd
