#include "platform/math/Quaternion.h"

#include <cmath>
#include <limits>

#include <glm/mat3x3.hpp>

#include "platform/math/Scalar.h"
#include "platform/math/Vector.h"

namespace zd {

namespace {

// Within this of a pole (about 1e-3 degrees of pitch) the roll is reported as 0
// and folded into the yaw; the float quaternion cannot tell them apart closer in.
constexpr float kPoleEpsilon = 1e-5f;
// Above this |dot| two unit quaternions are close enough for linear interpolation.
constexpr float kSlerpLinearDot = 0.9995f;
// Below this |cross| of two unit vectors they count as parallel or opposite.
constexpr float kParallelSin = 1e-6f;

glm::quat NormalizeOrIdentity(glm::quat q) {
    const float sqr = glm::dot(q, q);
    if (!(sqr > std::numeric_limits<float>::min())) return kIdentityRotation;
    return q * (1.0f / std::sqrt(sqr));
}

float WrapDegrees(float radians) {
    return Repeat(radians * Rad2Deg, 360.0f);
}

}  // namespace

// Y * X * Z multiplied out, from the half angles' sines and cosines.
glm::quat Euler(glm::vec3 degrees) {
    const glm::vec3 half = degrees * (Deg2Rad * 0.5f);
    const float cx = std::cos(half.x), sx = std::sin(half.x);
    const float cy = std::cos(half.y), sy = std::sin(half.y);
    const float cz = std::cos(half.z), sz = std::sin(half.z);
    return {cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
            cx * cy * sz - sx * sy * cz};
}

glm::quat Euler(float x, float y, float z) {
    return Euler(glm::vec3(x, y, z));
}

// For q = Y * X * Z with half angles (cX, sX) of the pitch:
//   (w + x, y - z) = (cX + sX) * (cos, sin) of (yaw - roll) / 2
//   (w - x, y + z) = (cX - sX) * (cos, sin) of (yaw + roll) / 2
// Near a pole one of the two pairs shrinks to noise, but its angle then only
// moves yaw and roll together, which is the combination the rotation no longer
// depends on, so the read-back rotation stays accurate right up to the pole.
glm::vec3 EulerAngles(glm::quat q) {
    q = NormalizeOrIdentity(q);
    const float wPlusX = q.w + q.x, yMinusZ = q.y - q.z;
    const float wMinusX = q.w - q.x, yPlusZ = q.y + q.z;
    const float p = std::hypot(wPlusX, yMinusZ);  // sqrt(2) sin(pitch / 2 + 45 deg)
    const float m = std::hypot(wMinusX, yPlusZ);  // sqrt(2) cos(pitch / 2 + 45 deg)
    const float pitch = 2.0f * std::atan2(p, m) - 0.5f * PI;

    const float halfDiff = std::atan2(yMinusZ, wPlusX);  // (yaw - roll) / 2
    const float halfSum = std::atan2(yPlusZ, wMinusX);   // (yaw + roll) / 2
    float yaw = halfSum + halfDiff;
    float roll = halfSum - halfDiff;
    if (m < kPoleEpsilon) {  // pitch +90: only yaw - roll is defined
        yaw = 2.0f * halfDiff;
        roll = 0.0f;
    } else if (p < kPoleEpsilon) {  // pitch -90: only yaw + roll is defined
        yaw = 2.0f * halfSum;
        roll = 0.0f;
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const glm::vec3 n = Normalized(axis);
    if (n == glm::vec3(0.0f)) return kIdentityRotation;
    const float half = degrees * Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 f = Normalized(forward);
    if (f == glm::vec3(0.0f)) return kIdentityRotation;
    const glm::vec3 right = Cross(Normalized(up), f);
    const float rightLength = Magnitude(right);
    if (rightLength < kVectorEpsilon) return FromToRotation(kForward, f);
    const glm::vec3 r = right / rightLength;
    const glm::vec3 u = Cross(f, r);
    return NormalizeOrIdentity(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 f = Normalized(from);
    const glm::vec3 t = Normalized(to);
    if (f == glm::vec3(0.0f) || t == glm::vec3(0.0f)) return kIdentityRotation;
    const glm::vec3 c = Cross(f, t);
    const float sinAngle = Magnitude(c);
    const float d = Dot(f, t);
    if (sinAngle < kParallelSin) {
        if (d > 0.0f) return kIdentityRotation;
        glm::vec3 axis = Normalized(ProjectOnPlane(kUp, f));
        if (axis == glm::vec3(0.0f)) axis = Normalized(ProjectOnPlane(kRight, f));
        return {0.0f, axis.x, axis.y, axis.z};
    }
    // The angle comes from atan2 rather than the dot product: near 180 degrees the
    // dot rounds to -1 while the cross product still carries the deviation.
    const float half = 0.5f * std::atan2(sinAngle, d);
    const glm::vec3 axis = c * (std::sin(half) / sinAngle);
    return {std::cos(half), axis.x, axis.y, axis.z};
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

glm::quat SlerpUnclamped(glm::quat a, glm::quat b, float t) {
    a = NormalizeOrIdentity(a);
    b = NormalizeOrIdentity(b);
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > kSlerpLinearDot) return NormalizeOrIdentity(a * (1.0f - t) + b * t);
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return NormalizeOrIdentity(a * wa + b * wb);
}

glm::quat Lerp(glm::quat a, glm::quat b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

glm::quat LerpUnclamped(glm::quat a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    return NormalizeOrIdentity(a * (1.0f - t) + b * t);
}

// 2 atan2(|v|, |w|) of the relative rotation stays precise for small angles,
// where 2 acos(|dot|) does not.
float Angle(glm::quat a, glm::quat b) {
    const glm::quat rel = glm::conjugate(NormalizeOrIdentity(a)) * NormalizeOrIdentity(b);
    const float v = Magnitude(glm::vec3(rel.x, rel.y, rel.z));
    return 2.0f * std::atan2(v, std::fabs(rel.w)) * Rad2Deg;
}

glm::quat Inverse(glm::quat q) {
    const float sqr = glm::dot(q, q);
    if (!(sqr > std::numeric_limits<float>::min())) return kIdentityRotation;
    return glm::conjugate(q) * (1.0f / sqr);
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace zd
