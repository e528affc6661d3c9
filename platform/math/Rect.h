#pragma once

// Axis-aligned 2D rectangle given by its corner (x, y) and size, as used for
// screen-space layout.

#include <glm/vec2.hpp>

namespace zd {

struct Rect {
    float x = 0.0f;       // left edge, units of the owning space, default 0
    float y = 0.0f;       // bottom (or top, in y-down screen space) edge, default 0
    float width = 0.0f;   // extent along x, >= 0 for a non-empty rect, default 0
    float height = 0.0f;  // extent along y, >= 0 for a non-empty rect, default 0

    static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax);

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open: the min edges are inside, the max edges are not, so rects
    // tiling a space claim each point exactly once. A rect with negative size
    // contains nothing.
    bool Contains(glm::vec2 point) const;
    // True when the interiors share area (touching edges do not overlap).
    bool Overlaps(const Rect& other) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace zd
