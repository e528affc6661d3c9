/*
 * Turns a state's running time into the clip position for a pose: loops and ping-pongs are folded,
 * other modes clamped, and an empty clip gives 0.
 */
#include "platform/presentation/animation/AnimationState.h"

#include <algorithm>

#include "platform/math/Scalar.h"

namespace zd {

float AnimationState::sampledTime() const {
    if (length <= 0.0f) return 0.0f;
    switch (effectiveWrap_) {
        case WrapMode::Loop:
            return Repeat(time, length);
        case WrapMode::PingPong:
            return PingPong(time, length);
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, length);
}

}  // namespace zd
