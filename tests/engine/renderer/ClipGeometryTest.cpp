/*
 * Clips one textured square against convex shapes and builds a polygon for a circle. Clipped
 * results are judged by their area and by whether texture coordinates still follow position, so
 * the tests do not depend on which vertex comes first or on the winding.
 */
#include "engine/renderer/ClipGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ClipPolygon;
using engine::Vec2;
using engine::Vertex;

Vertex vert(float x, float y, float u, float v) {
  return Vertex::at(Vec2(x, y), engine::Color4B::WHITE, u, v);
}

// The shoelace formula, with j trailing i by one and starting at the last point to close the
// outline. The absolute value makes both windings count alike.
double area(const ClipPolygon& p) {
  double a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::fabs(a) / 2;
}

// A 10 x 10 square whose texture coordinates follow x and y (u = x / 10).
ClipPolygon square() { return {vert(0, 0, 0, 0), vert(10, 0, 1, 0), vert(10, 10, 1, 1), vert(0, 10, 0, 1)}; }

TEST(ClipGeometry, TheInsideOfAConvexShapeKeepsInterpolatedTextureCoordinates) {
  struct Case {
    const char* what;
    std::vector<Vec2> shape;
    double area;
  };
  // The overlapping shape shares x 5..10 and y 0..5 with the square, so 25. The diamond reaches 15
  // from (5, 5) in |x| + |y| and the square's corners lie at 10, so all 100 remain.
  const Case cases[] = {
      {"inner square", {Vec2(2, 2), Vec2(6, 2), Vec2(6, 6), Vec2(2, 6)}, 16},
      {"clockwise", {Vec2(2, 2), Vec2(2, 6), Vec2(6, 6), Vec2(6, 2)}, 16},
      {"overlapping the edge", {Vec2(5, -5), Vec2(20, -5), Vec2(20, 5), Vec2(5, 5)}, 25},
      {"a diamond around", {Vec2(5, -10), Vec2(20, 5), Vec2(5, 20), Vec2(-10, 5)}, 100},
      {"apart", {Vec2(20, 20), Vec2(30, 20), Vec2(30, 30)}, 0},
      {"degenerate", {Vec2(1, 1), Vec2(2, 2), Vec2(3, 3)}, 0},
  };
  for (const Case& c : cases) {
    ClipPolygon inside = engine::clipToConvex(square(), c.shape);
    EXPECT_NEAR(inside.empty() ? 0 : area(inside), c.area, 1e-4) << c.what;
    for (const Vertex& v : inside) {
      EXPECT_NEAR(v.u, v.x / 10, 1e-5) << c.what;
      EXPECT_NEAR(v.v, v.y / 10, 1e-5) << c.what;
    }
  }
}

TEST(ClipGeometry, ACirclePolygonHasItsPointsOnTheCircle) {
  std::vector<Vec2> circle = engine::circlePolygon(Vec2(3, 4), 5, 24);
  ASSERT_EQ(circle.size(), 24u);
  for (const Vec2& p : circle) EXPECT_NEAR(p.distance(Vec2(3, 4)), 5, 1e-4);
  // A request for one segment is raised to three, the fewest that enclose an area.
  EXPECT_EQ(engine::circlePolygon(Vec2(), 1, 1).size(), 3u);
}

}  // namespace
