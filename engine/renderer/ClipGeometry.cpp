/*
 * Cuts a convex polygon down to a convex shape by trimming it against the shape's edges one after
 * another, each pass taking the previous pass's output. The shape's winding decides which side of
 * its edges is inside, so both directions work.
 */
#include "engine/renderer/ClipGeometry.h"

#include <cmath>

namespace engine {
namespace {

// Positive when the point lies on the counter-clockwise side of a→b, zero on the line, and
// proportional to the distance from it.
float cross(const Vec2& a, const Vec2& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// +1 counter-clockwise (in the shape's own axes), -1 clockwise, 0 degenerate.
float windingOf(const std::vector<Vec2>& shape) {
  // Twice the signed area, summed in double so large coordinates don't blur the sign.
  double area = 0;
  for (size_t i = 0, j = shape.size() - 1; i < shape.size(); j = i++) {
    area += static_cast<double>(shape[j].x) * shape[i].y - static_cast<double>(shape[i].x) * shape[j].y;
  }
  return area > 0 ? 1.f : area < 0 ? -1.f : 0.f;
}

Vertex lerp(const Vertex& p, const Vertex& q, float t) {
  auto mix = [t](uint8_t a, uint8_t b) {
    // Rounds to nearest: halfway from 0 to 255 is 127.5, giving 128.
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
  };
  Vertex v;
  v.x = p.x + (q.x - p.x) * t;
  v.y = p.y + (q.y - p.y) * t;
  v.u = p.u + (q.u - p.u) * t;
  v.v = p.v + (q.v - p.v) * t;
  v.r = mix(p.r, q.r);
  v.g = mix(p.g, q.g);
  v.b = mix(p.b, q.b);
  v.a = mix(p.a, q.a);
  return v;
}

// Keeps the side of the line a→b where `sign` * cross >= 0.
ClipPolygon halfPlane(const ClipPolygon& in, const Vec2& a, const Vec2& b, float sign) {
  ClipPolygon out;
  if (in.empty()) return out;
  out.reserve(in.size() + 2);
  for (size_t i = 0; i < in.size(); ++i) {
    const Vertex& p = in[i];
    const Vertex& q = in[(i + 1) % in.size()];
    float dp = sign * cross(a, b, p.x, p.y);
    float dq = sign * cross(a, b, q.x, q.y);
    if (dp >= 0) out.push_back(p);
    // The edge crosses the line, so dp and dq differ and the divisor isn't zero. With dp = 3 and
    // dq = -1, t = 0.75.
    if ((dp >= 0) != (dq >= 0)) out.push_back(lerp(p, q, dp / (dp - dq)));
  }
  // Fewer than three points enclose no area; the empty result also ends the loop in
  // clipToConvex().
  if (out.size() < 3) out.clear();
  return out;
}

}  // namespace

ClipPolygon clipToConvex(const ClipPolygon& poly, const std::vector<Vec2>& shape) {
  float winding = shape.size() >= 3 ? windingOf(shape) : 0.f;
  // Shapes with under three points or no area have no inside, so nothing survives.
  if (winding == 0.f) return {};
  ClipPolygon piece = poly;
  for (size_t i = 0; i < shape.size() && !piece.empty(); ++i) {
    piece = halfPlane(piece, shape[i], shape[(i + 1) % shape.size()], winding);
  }
  return piece;
}

std::vector<Vec2> circlePolygon(const Vec2& centre, float radius, int segments) {
  std::vector<Vec2> points;
  if (segments < 3) segments = 3;
  points.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    double a = 2 * 3.14159265358979323846 * i / segments;
    points.emplace_back(centre.x + static_cast<float>(radius * std::cos(a)),
                        centre.y + static_cast<float>(radius * std::sin(a)));
  }
  return points;
}

}  // namespace engine
