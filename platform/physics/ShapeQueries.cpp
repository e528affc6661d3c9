#include "platform/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zd {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Entry of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(const glm::vec3& centre, float radius, const glm::vec3& o, const glm::vec3& d, float& t) {
    const glm::vec3 m = o - centre;
    const float b = glm::dot(m, d);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return false;  // inside or on the surface
    if (b > 0.0f) return false;   // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool InsideCapsule(const glm::vec3& p, float radius, float halfHeight, int axis) {
    glm::vec3 s{0.0f};
    s[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
    const glm::vec3 v = p - s;
    return glm::dot(v, v) <= radius * radius;
}

// Capsule centred at the origin along `axis`, in its own frame.
bool RayCapsuleLocal(float radius, float halfHeight, int axis, const glm::vec3& o, const glm::vec3& d,
                     float& t, glm::vec3& normal) {
    if (InsideCapsule(o, radius, halfHeight, axis)) return false;
    float best = kInf;
    glm::vec3 bestNormal{0.0f};
    // The side: the infinite cylinder, kept where the hit lies between the caps.
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const float a = d[u] * d[u] + d[v] * d[v];
    if (a > 1e-12f) {
        const float b = o[u] * d[u] + o[v] * d[v];
        const float c = o[u] * o[u] + o[v] * o[v] - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float tc = (-b - std::sqrt(disc)) / a;
            if (tc >= 0.0f) {
                const glm::vec3 p = o + d * tc;
                if (p[axis] >= -halfHeight && p[axis] <= halfHeight) {
                    best = tc;
                    bestNormal = p;
                    bestNormal[axis] = 0.0f;
                }
            }
        }
    }
    // The caps.
    for (float sign : {-1.0f, 1.0f}) {
        glm::vec3 centre{0.0f};
        centre[axis] = sign * halfHeight;
        float ts = 0.0f;
        if (RaySphere(centre, radius, o, d, ts) && ts < best) {
            best = ts;
            bestNormal = o + d * ts - centre;
        }
    }
    if (best == kInf) return false;
    t = best;
    const float len = glm::length(bestNormal);
    normal = len > 0.0f ? bestNormal / len : glm::vec3(0.0f, 1.0f, 0.0f);
    return true;
}

bool RayBoxLocal(const glm::vec3& h, const glm::vec3& o, const glm::vec3& d, float& t, glm::vec3& normal) {
    float tNear = -kInf;
    float tFar = kInf;
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv;
        float t2 = (h[i] - o[i]) * inv;
        float sign = -1.0f;  // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (nearAxis < 0 || tNear < 0.0f) return false;  // starts inside (or the box is behind)
    t = tNear;
    normal = glm::vec3(0.0f);
    normal[nearAxis] = nearSign;
    return true;
}

}  // namespace

bool RayShape(const ShapeDesc& s, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
              float& distance, glm::vec3& normal) {
    float t = 0.0f;
    glm::vec3 n{0.0f};
    if (s.kind == ShapeDesc::Kind::Sphere) {
        if (!RaySphere(s.position, s.radius, origin, direction, t)) return false;
        n = glm::normalize(origin + direction * t - s.position);
    } else {
        const glm::quat inv = glm::conjugate(s.rotation);
        const glm::vec3 o = inv * (origin - s.position);
        const glm::vec3 d = inv * direction;
        const bool hit = s.kind == ShapeDesc::Kind::Box
                             ? RayBoxLocal(s.halfExtents, o, d, t, n)
                             : RayCapsuleLocal(s.radius, s.halfHeight, s.axis, o, d, t, n);
        if (!hit) return false;
        n = s.rotation * n;
    }
    if (t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

glm::vec3 ClosestPointOnShape(const ShapeDesc& s, const glm::vec3& point) {
    if (s.kind == ShapeDesc::Kind::Sphere) {
        const glm::vec3 v = point - s.position;
        const float len2 = glm::dot(v, v);
        if (len2 <= s.radius * s.radius) return point;
        return s.position + v * (s.radius / std::sqrt(len2));
    }
    const glm::quat inv = glm::conjugate(s.rotation);
    const glm::vec3 p = inv * (point - s.position);
    glm::vec3 q;
    if (s.kind == ShapeDesc::Kind::Box) {
        q = glm::clamp(p, -s.halfExtents, s.halfExtents);
        if (q == p) return point;
    } else {
        glm::vec3 seg{0.0f};
        seg[s.axis] = std::clamp(p[s.axis], -s.halfHeight, s.halfHeight);
        const glm::vec3 v = p - seg;
        const float len2 = glm::dot(v, v);
        if (len2 <= s.radius * s.radius) return point;
        q = seg + v * (s.radius / std::sqrt(len2));
    }
    return s.position + s.rotation * q;
}

Bounds ShapeBounds(const ShapeDesc& s) {
    if (s.kind == ShapeDesc::Kind::Sphere) return Bounds{s.position, glm::vec3(s.radius)};
    const glm::mat3 r = glm::mat3_cast(s.rotation);
    glm::vec3 extents{0.0f};
    if (s.kind == ShapeDesc::Kind::Box) {
        for (int i = 0; i < 3; ++i)
            extents[i] = std::abs(r[0][i]) * s.halfExtents.x + std::abs(r[1][i]) * s.halfExtents.y +
                         std::abs(r[2][i]) * s.halfExtents.z;
    } else {
        const glm::vec3 axis = r[s.axis];
        extents = glm::abs(axis) * s.halfHeight + glm::vec3(s.radius);
    }
    return Bounds{s.position, extents};
}

float ShapeReach(const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeDesc::Kind::Box:
            return glm::length(s.halfExtents);
        case ShapeDesc::Kind::Sphere:
            return s.radius;
        case ShapeDesc::Kind::Capsule:
            return s.radius + s.halfHeight;
    }
    return 0.0f;
}

}  // namespace zd
