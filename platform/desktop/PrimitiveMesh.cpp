/*
 * Builds each unit primitive from three pieces: flat rectangles, profiles revolved around the y
 * axis, and discs. BuildPrimitive picks the pieces for a type, and each helper appends its
 * vertices and triangles to the same MeshData. A helper takes the vertex count on entry as its
 * base and offsets its indices by it, so pieces can follow one another in any order. Indices are
 * 16-bit, so a mesh has to stay within 65536 vertices.
 */
#include "platform/desktop/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace zd {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A flat rectangle centred on `centre`, spanned by half-axes u and v, facing cross(u, v).
void AddQuad(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    // u and v are half-axes, so the sides are twice their length. Swapping them turns the face
    // round, because both the normal and the winding follow cross(u, v).
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners)
        m.vertices.push_back({centre + c.x * u + c.y * v, n, (c + 1.0f) * 0.5f});
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// The normal need not have unit length, as AddRevolution normalises it, but it must not be zero.
struct ProfilePoint {
    float radius;  // distance from the y axis
    float y;
    glm::vec2 normal;  // (radial, y)
};

// Revolves a profile (listed from the top down) around the y axis.
void AddRevolution(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    // Needs at least two profile points, since the texture's v divides by rings - 1.
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    const int rings = static_cast<int>(profile.size());
    for (int i = 0; i < rings; ++i) {
        const ProfilePoint& p = profile[static_cast<std::size_t>(i)];
        // The last column repeats the first one's position with u = 1 instead of 0; sharing a
        // single column would squeeze the whole texture backwards into the last segment.
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(phi), s = std::sin(phi);
            m.vertices.push_back({{p.radius * c, p.y, p.radius * s},
                                  glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)),
                                  {static_cast<float>(j) / static_cast<float>(segments),
                                   1.0f - static_cast<float>(i) / static_cast<float>(rings - 1)}});
        }
    }
    // With 24 segments a ring holds 25 vertices, so the vertex below number 3 is number 28.
    const int stride = segments + 1;
    for (int i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const auto a = static_cast<std::uint16_t>(base + i * stride + j);
            const auto b = static_cast<std::uint16_t>(a + stride);
            const auto c = static_cast<std::uint16_t>(b + 1);
            const auto d = static_cast<std::uint16_t>(a + 1);
            // Rings at the poles have zero radius: skip their empty triangles.
            if (profile[static_cast<std::size_t>(i)].radius > 0.0f)
                for (std::uint16_t k : {a, d, c}) m.indices.push_back(k);
            // The first triangle has its edge a-d on the upper ring and the second its edge b-c on
            // the lower one, so each is tested against its own ring's radius.
            if (profile[static_cast<std::size_t>(i + 1)].radius > 0.0f)
                for (std::uint16_t k : {a, c, b}) m.indices.push_back(k);
        }
}

// Appends steps + 1 points of a circle of radius 0.5, with theta measured from the +y pole. The
// sine of a float pi is not exactly zero, so tiny radii are snapped to put the pole's vertices on
// the axis.
void AddHemisphereRings(std::vector<ProfilePoint>& out, float centreY, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float theta = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float r = std::sin(theta), y = std::cos(theta);
        out.push_back({0.5f * (std::abs(r) < 1e-6f ? 0.0f : r), centreY + 0.5f * y, {r, y}});
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshData& m, float y, float facing, int segments) {
    // The rim gets vertices of its own rather than the side's, because its normals point along y
    // and the edge must stay sharp.
    const auto centre = static_cast<std::uint16_t>(m.vertices.size());
    const glm::vec3 n{0.0f, facing, 0.0f};
    m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        m.vertices.push_back({{0.5f * std::cos(phi), y, 0.5f * std::sin(phi)},
                              n,
                              {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)}});
    }
    for (int j = 0; j < segments; ++j) {
        const auto r0 = static_cast<std::uint16_t>(centre + 1 + j);
        const auto r1 = static_cast<std::uint16_t>(r0 + 1);
        // Growing phi goes from +x towards +z, which is clockwise seen from above, so the upward
        // disc takes the rim backwards.
        if (facing > 0.0f) {
            for (std::uint16_t k : {centre, r1, r0}) m.indices.push_back(k);
        } else {
            for (std::uint16_t k : {centre, r0, r1}) m.indices.push_back(k);
        }
    }
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type) {
    MeshData m;
    // Each vector serves both as a half-axis and as the offset of a cube face from the centre.
    const glm::vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    switch (type) {
        case PrimitiveType::Cube:
            AddQuad(m, x, y, z);
            AddQuad(m, -x, z, y);
            AddQuad(m, y, z, x);
            AddQuad(m, -y, x, z);
            AddQuad(m, z, x, y);
            AddQuad(m, -z, y, x);
            break;
        case PrimitiveType::Sphere: {
            std::vector<ProfilePoint> profile;
            AddHemisphereRings(profile, 0.0f, 0.0f, kPi, 16);
            AddRevolution(m, profile, 24);
            break;
        }
        case PrimitiveType::Capsule: {
            std::vector<ProfilePoint> profile;
            // Both halves include the equator, at y = 0.5 and y = -0.5. The band joining those two
            // rings is the straight wall, and the whole capsule is 2 high.
            AddHemisphereRings(profile, 0.5f, 0.0f, kPi * 0.5f, 8);
            AddHemisphereRings(profile, -0.5f, kPi * 0.5f, kPi, 8);
            AddRevolution(m, profile, 24);
            break;
        }
        case PrimitiveType::Cylinder:
            AddRevolution(m, {{0.5f, 1.0f, {1, 0}}, {0.5f, -1.0f, {1, 0}}}, 24);
            AddCap(m, 1.0f, 1.0f, 24);
            AddCap(m, -1.0f, -1.0f, 24);
            break;
        case PrimitiveType::Plane:
            // cross(z, x) is +y, so the plane faces up and measures 10 by 10.
            AddQuad(m, {0, 0, 0}, {0, 0, 5.0f}, {5.0f, 0, 0});
            break;
        case PrimitiveType::Quad:
            // cross(y, x) is -z, so the quad faces down the negative z axis.
            AddQuad(m, {0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0});
            break;
    }
    return m;
}

}  // namespace zd
