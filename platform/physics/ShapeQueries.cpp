/*
 * Answers ray, nearest-point, bounds and overlap queries on boxes, spheres and capsules with
 * closed formulas and no state. Ray and nearest-point queries on boxes and capsules move the input
 * into the shape's own frame, solve there and turn the result back. Overlap tests reduce a sphere
 * to its centre and a capsule to its middle segment, then compare squared distances with squared
 * radii; two boxes use separating axes instead. The formulas rely on unit ray directions and on
 * pose axes that are perpendicular and of unit length.
 */
#include "platform/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zd {

namespace {

// Stands for no hit or no distance found yet; any real value is smaller.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Entry of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(const glm::vec3& centre, float radius, const glm::vec3& o, const glm::vec3& d, float& t) {
    const glm::vec3 m = o - centre;
    // With a unit direction the hit solves t*t + 2*b*t + c = 0, and the smaller root is the entry.
    // From (0, 0, -5) along +z at a unit sphere on the origin, b is -5, c is 24 and disc is 1, so
    // t is 4.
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
    // The nearest point of the middle segment decides: the capsule is everything within radius of
    // that segment.
    s[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
    const glm::vec3 v = p - s;
    return glm::dot(v, v) <= radius * radius;
}

// Capsule centred at the origin along `axis`, in its own frame.
bool RayCapsuleLocal(float radius, float halfHeight, int axis, const glm::vec3& o, const glm::vec3& d,
                     float& t, glm::vec3& normal) {
    // Must come before the partial tests. A point in the middle of a long capsule lies outside
    // both cap spheres, and a ray from there would otherwise report a cap's hidden inner surface.
    if (InsideCapsule(o, radius, halfHeight, axis)) return false;
    float best = kInf;
    glm::vec3 bestNormal{0.0f};
    // The side: the infinite cylinder, kept where the hit lies between the caps.
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    // Squared length of the direction across the axis. When it is almost zero the ray runs along
    // the axis and can enter only through a cap, and dividing by it would be meaningless.
    const float a = d[u] * d[u] + d[v] * d[v];
    if (a > 1e-12f) {
        const float b = o[u] * d[u] + o[v] * d[v];
        const float c = o[u] * o[u] + o[v] * o[v] - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float tc = (-b - std::sqrt(disc)) / a;
            if (tc >= 0.0f) {
                const glm::vec3 p = o + d * tc;
                // Beyond the segment's ends the surface belongs to the caps, so a cylinder hit
                // there is discarded.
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
        // The origin is outside every part, so the smallest entry distance is the entry into the
        // whole capsule. The cylinder's flat ends need no test because they lie inside the cap
        // spheres.
        if (RaySphere(centre, radius, o, d, ts) && ts < best) {
            best = ts;
            bestNormal = o + d * ts - centre;
        }
    }
    if (best == kInf) return false;
    t = best;
    const float len = glm::length(bestNormal);
    // A capsule of zero radius leaves no direction to normalise, so a fixed unit vector is
    // returned instead of NaN.
    normal = len > 0.0f ? bestNormal / len : glm::vec3(0.0f, 1.0f, 0.0f);
    return true;
}

// Intersects the ray with three slabs, one per axis: it is inside the box from the latest entry to
// the earliest exit. For half extents of 1 and a ray from (0, 5, 0) straight down, y gives 6 and
// 4, swapped to enter at 4 through the high face, so the normal is (0, 1, 0).
bool RayBoxLocal(const glm::vec3& h, const glm::vec3& o, const glm::vec3& d, float& t, glm::vec3& normal) {
    float tNear = -kInf;
    float tFar = kInf;
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its planes: it misses if it starts outside,
        // otherwise the axis sets no limit. Skipping it also avoids a division by zero.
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
        // Strictly greater, so when the ray enters exactly at an edge the lower axis gives the
        // normal.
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
    return RayShape(s, ShapePose{s.position, glm::mat3_cast(s.rotation)}, origin, direction, maxDistance,
                    distance, normal);
}

// Reads the kind and sizes from s but takes the place from pose alone. The outputs are written
// only on a hit, and a hit exactly at maxDistance counts.
bool RayShape(const ShapeDesc& s, const ShapePose& pose, const glm::vec3& origin, const glm::vec3& direction,
              float maxDistance, float& distance, glm::vec3& normal) {
    float t = 0.0f;
    glm::vec3 n{0.0f};
    if (s.kind == ShapeDesc::Kind::Sphere) {
        if (!RaySphere(pose.centre, s.radius, origin, direction, t)) return false;
        n = glm::normalize(origin + direction * t - pose.centre);
    } else {
        // For perpendicular unit axes the transpose is the inverse. Lengths are kept, so t found
        // in the local frame is also the world distance.
        const glm::mat3 toLocal = glm::transpose(pose.axes);
        const glm::vec3 o = toLocal * (origin - pose.centre);
        const glm::vec3 d = toLocal * direction;
        const bool hit = s.kind == ShapeDesc::Kind::Box
                             ? RayBoxLocal(s.halfExtents, o, d, t, n)
                             : RayCapsuleLocal(s.radius, s.halfHeight, s.axis, o, d, t, n);
        if (!hit) return false;
        n = pose.axes * n;
    }
    if (t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

// A point inside or on the shape is returned unchanged. Otherwise the offset is shortened to the
// surface: for a sphere of radius 2 at the origin, (0, 6, 0) is scaled by 2/6 to (0, 2, 0).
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
        // Clamping changed nothing, so the point is inside; returning the input avoids rounding
        // from the trip through the local frame.
        if (q == p) return point;
    } else {
        // The nearest point on the middle segment acts as the centre of a sphere, and the rest
        // follows the sphere case.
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
        // Each box axis adds the size of its share along world axis i, whatever its sign. A box
        // with half extents of 1 turned 45 degrees about y reaches about 1.414 along x and z.
        for (int i = 0; i < 3; ++i)
            extents[i] = std::abs(r[0][i]) * s.halfExtents.x + std::abs(r[1][i]) * s.halfExtents.y +
                         std::abs(r[2][i]) * s.halfExtents.z;
    } else {
        const glm::vec3 axis = r[s.axis];
        // The segment's tip plus the radius on every axis: half height 2 along (0.6, 0.8, 0) with
        // radius 0.5 gives (1.7, 2.1, 0.5).
        extents = glm::abs(axis) * s.halfHeight + glm::vec3(s.radius);
    }
    return Bounds{s.position, extents};
}

float ShapeReach(const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeDesc::Kind::Box:
            // A corner is the farthest point: half extents (2, 3, 6) give 7.
            return glm::length(s.halfExtents);
        case ShapeDesc::Kind::Sphere:
            return s.radius;
        case ShapeDesc::Kind::Capsule:
            return s.radius + s.halfHeight;
    }
    return 0.0f;
}

// --- overlap -------------------------------------------------------------------

namespace {

// The ends may coincide, as they do for a capsule with halfHeight 0; the distance functions below
// handle that without dividing by zero.
struct Segment {
    glm::vec3 a;
    glm::vec3 b;
};

// A capsule's middle segment in the world.
Segment CoreSegment(const ShapeDesc& s, const ShapePose& p) {
    const glm::vec3 half = p.axes[s.axis] * s.halfHeight;
    return {p.centre - half, p.centre + half};
}

float PointSegmentDistanceSq(const glm::vec3& p, const Segment& s) {
    const glm::vec3 d = s.b - s.a;
    const float len2 = glm::dot(d, d);
    // Projects the point on the segment's line and clamps to its ends. A segment of zero length
    // uses its single point.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - s.a, d) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 v = s.a + d * t - p;
    return glm::dot(v, v);
}

// The closest points of the two segments: the pair of parameters that
// minimises the distance, clamped onto both segments in turn.
float SegmentSegmentDistanceSq(const Segment& s1, const Segment& s2) {
    const glm::vec3 d1 = s1.b - s1.a;
    const glm::vec3 d2 = s2.b - s2.a;
    const glm::vec3 r = s1.a - s2.a;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a > 0.0f && e > 0.0f) {
        const float b = glm::dot(d1, d2);
        const float c = glm::dot(d1, r);
        const float denom = a * e - b * b;  // 0 for parallel segments: any s will do
        // Best s on the endless lines, clamped to the first segment; t is then the best match for
        // that s. For parallel lines s starts at 0 and the clamping of t below corrects it where
        // needed.
        s = denom > 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
        t = (b * s + f) / e;
        if (t < 0.0f) {
            t = 0.0f;
            // Pinning t to an end changes the best s, so it is solved again for that end. For
            // (0,0,0)-(2,0,0) and (5,1,0)-(5,3,0), s is 1 and t falls from -0.5 to 0, giving 9 + 1
            // = 10.
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else if (t > 1.0f) {
            t = 1.0f;
            s = std::clamp((b - c) / a, 0.0f, 1.0f);
        }
    } else if (a > 0.0f) {
        // Here the second segment is a point, and in the next branch the first is. If both are
        // points, s and t stay 0.
        s = std::clamp(-glm::dot(d1, r) / a, 0.0f, 1.0f);
    } else if (e > 0.0f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    }
    const glm::vec3 v = (s1.a + d1 * s) - (s2.a + d2 * t);
    return glm::dot(v, v);
}

// Box centred at the origin, along the axes, with half extents h.
float PointBoxDistanceSq(const glm::vec3& p, const glm::vec3& h) {
    // Clamping gives the nearest point of the box, so a point inside has distance 0.
    const glm::vec3 v = p - glm::clamp(p, -h, h);
    return glm::dot(v, v);
}

// The squared distance to the box along the segment p0 + t (p1 - p0) is
// convex in t, and between the points where the segment crosses a face plane
// it is one quadratic (each axis is below, inside or above the box there):
// the least of the pieces' minima is exact.
float SegmentBoxDistanceSq(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& h) {
    const glm::vec3 d = p1 - p0;
    // Room for both ends and at most two face crossings on each of three axes.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (const float face : {-h[i], h[i]}) {
            const float t = (face - p0[i]) / d[i];
            if (!(t > 0.0f && t < 1.0f)) continue;
            int k = n++;  // kept in order as they come: at most eight
            // Insertion sort; the 0 in the first place is below every accepted t, so it never
            // moves.
            for (; k > 0 && cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
            cuts[k] = t;
        }
    }
    cuts[n++] = 1.0f;
    float best = kInf;
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k];
        const float t1 = cuts[k + 1];
        // The middle of the piece tells which side of each face the whole piece is on; its ends
        // may lie on a plane, where that is unclear.
        const float mid = 0.5f * (t0 + t1);
        float a = 0.0f;
        float b = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float m = p0[i] + d[i] * mid;
            if (m >= -h[i] && m <= h[i]) continue;
            const float bound = m < -h[i] ? -h[i] : h[i];
            // Sums the terms of a*t*t + 2*b*t, least at -b/a. With half extents of 1 and a segment
            // from (-4, 3, 0) to (4, 3, 0), the first piece has a = 64 and b = -24, so t is 0.375
            // at (-1, 3, 0), a squared distance of 4.
            a += d[i] * d[i];
            b += d[i] * (p0[i] - bound);
        }
        // If a is 0 the distance is constant over the piece, and any point of it will do.
        const float t = a > 0.0f ? std::clamp(-b / a, t0, t1) : t0;
        best = std::min(best, PointBoxDistanceSq(p0 + d * t, h));
        if (best == 0.0f) break;
    }
    return best;
}

// Separating axes: the three faces of each box and the nine cross products of
// their edges, in a's frame. The cross-product tests get a little slack so
// that nearly parallel edges (whose cross product is noise) never separate.
bool BoxesOverlap(const glm::vec3& ha, const ShapePose& pa, const glm::vec3& hb, const ShapePose& pb) {
    constexpr float kParallelSlack = 1e-6f;
    const glm::mat3 toA = glm::transpose(pa.axes);
    const glm::mat3 rot = toA * pb.axes;  // rot[j][i]: b's axis j along a's axis i
    const glm::vec3 t = toA * (pb.centre - pa.centre);
    float r[3][3];
    float ar[3][3];  // |r|
    float as[3][3];  // |r| with the slack, for the cross products
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // glm indexes columns first; swapping here makes r[i][j] the share of b's axis j along
            // a's axis i.
            r[i][j] = rot[j][i];
            ar[i][j] = std::abs(r[i][j]);
            as[i][j] = ar[i][j] + kParallelSlack;
        }
    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2];
        // Separated when the centres are at least as far apart on this axis as both half widths
        // together. Equality counts as separated: aligned boxes with half extents of 1 and centres
        // 2 apart only touch.
        if (std::abs(t[i]) >= ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >= ra + hb[j]) return false;
    }
    constexpr int kNext[3] = {1, 2, 0};
    constexpr int kPrev[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const int i1 = kNext[i];
        const int i2 = kPrev[i];
        for (int j = 0; j < 3; ++j) {
            const int j1 = kNext[j];
            const int j2 = kPrev[j];
            // The cross product is not normalised, which is fine because both sides scale alike.
            // For aligned boxes with half extents of 1 and i equal to j, the left side is 0 and
            // the slack makes the right side about 4e-6; without it, 0 >= 0 would report a gap.
            const float ra = ha[i1] * as[i2][j] + ha[i2] * as[i1][j];
            const float rb = hb[j1] * as[i][j2] + hb[j2] * as[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

glm::vec3 ToBoxFrame(const ShapePose& box, const glm::vec3& p) {
    return glm::transpose(box.axes) * (p - box.centre);
}

}  // namespace

bool ShapesOverlap(const ShapeDesc& a, const ShapePose& pa, const ShapeDesc& b, const ShapePose& pb) {
    using Kind = ShapeDesc::Kind;
    // In the order box, sphere, capsule.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return ShapesOverlap(b, pb, a, pa);
    // The swap above relies on the declared order of Kind, so with a box in the pair, a is the
    // box. Equal kinds are not swapped, which keeps the recursion to one level.
    if (a.kind == Kind::Box) {
        switch (b.kind) {
            case Kind::Box:
                return BoxesOverlap(a.halfExtents, pa, b.halfExtents, pb);
            case Kind::Sphere:
                return PointBoxDistanceSq(ToBoxFrame(pa, pb.centre), a.halfExtents) < b.radius * b.radius;
            case Kind::Capsule: {
                const Segment s = CoreSegment(b, pb);
                // The capsule overlaps the box when its middle segment comes nearer than its
                // radius. Both ends are moved into the box's frame first, where the box is aligned
                // with the axes.
                return SegmentBoxDistanceSq(ToBoxFrame(pa, s.a), ToBoxFrame(pa, s.b), a.halfExtents) <
                       b.radius * b.radius;
            }
        }
    }
    // Round shapes overlap when their centres or segments are nearer than the summed radii. The
    // strict comparison leaves out touching: radii 1 and 2 with centres 3 apart compare 9 < 9,
    // which is false.
    const float reach = a.radius + b.radius;
    if (a.kind == Kind::Sphere) {
        if (b.kind == Kind::Sphere) {
            const glm::vec3 v = pb.centre - pa.centre;
            return glm::dot(v, v) < reach * reach;
        }
        return PointSegmentDistanceSq(pa.centre, CoreSegment(b, pb)) < reach * reach;
    }
    return SegmentSegmentDistanceSq(CoreSegment(a, pa), CoreSegment(b, pb)) < reach * reach;
}

}  // namespace zd
