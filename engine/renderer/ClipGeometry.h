// Clipping of convex polygons of vertices against convex shapes, for
// renderers whose device has no stencil (the SDL backend). Vertex colours
// and texture coordinates are interpolated along cut edges, so a clipped
// sprite shows exactly the pixels it would have shown. Pure functions.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/renderer/RenderDevice.h"

namespace engine {

using ClipPolygon = std::vector<Vertex>;

// The part of the convex `poly` inside the convex `shape` (either winding);
// empty when they do not overlap.
ClipPolygon clipToConvex(const ClipPolygon& poly, const std::vector<Vec2>& shape);
// Points of a circle as a convex polygon.
std::vector<Vec2> circlePolygon(const Vec2& centre, float radius, int segments);

}  // namespace engine
