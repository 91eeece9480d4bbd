#pragma once
// Filling a simple polygon (one outline that does not cross itself, either way round) with
// triangles, for a canvas's triangles(). Main thread or any: no state.

#include <span>
#include <vector>

#include "engine/math.h"

namespace engine {

// Indices into `outline`, three for each triangle, that cover the polygon exactly (ear
// clipping). Points in a straight line with their neighbours are kept out of any triangle of
// their own. Fewer than three points, or an outline that crosses itself, fill what they can.
std::vector<int> triangulate(std::span<const Vec2> outline);

}  // namespace engine
