/*
 * Records shapes in a list and replays that list each time the node is drawn. The draw calls only
 * append a DrawPrimitive, so they need no renderer, and the shapes stay until clear(). draw()
 * breaks circles and lines down into filled polygons, while containsPoint() and getDrawnBounds()
 * work from the recorded numbers. All three read the same fields, so a new kind of primitive has
 * to fill in radius, borderWidth and filled to suit each of them.
 */
#include "engine/core/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Console.h"
#include "engine/renderer/ClipGeometry.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {

// Projects p onto the line through a and b and clamps the result to the segment. For a (0,0), b
// (10,0) and p (13,4), t is 1.3, clamped to 1, and the distance to b is 5. When a equals b, t is
// 0, which avoids dividing by zero and gives the distance to a.
float distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
  Vec2 ab = b - a;
  float len2 = ab.lengthSquared();
  float t = len2 > 0.f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0.f;
  return p.distance(a + ab * t);
}

// Even-odd rule.
bool insidePolygon(const Vec2& p, const std::vector<Vec2>& poly) {
  // Flips once for each edge crossed by a ray from p towards larger x; an odd number of crossings
  // means inside.
  bool inside = false;
  // j trails i and starts at the last vertex, so the closing edge is included. For an empty
  // polygon j wraps around, but the loop body never runs.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[j];
    // The first test passes only if the edge's ends lie on different sides of p.y, so b.y - a.y
    // can't be zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Width reaches to both sides of each edge, the closing one included, and a point exactly at that
// distance counts.
bool nearOutline(const Vec2& p, const std::vector<Vec2>& poly, float width) {
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if (distanceToSegment(p, poly[j], poly[i]) <= width) return true;
  }
  return false;
}

// Listed around the perimeter, as outline() and insidePolygon() join neighbouring points. From
// (0,0) and (4,2) come (0,0), (4,0), (4,2), (0,2).
std::vector<Vec2> rectCorners(const Vec2& o, const Vec2& d) { return {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)}; }

Color4B toBytes(const Color4F& c) {
  // Clamped before scaling, as a value above 1 would overflow the byte. 0.5 gives 127.5, which
  // rounds to 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Segments enough for a smooth edge at the circle's size on screen.
int segmentsFor(float radius, float scale) { return std::clamp(static_cast<int>(radius * scale), 16, 96); }

void thickLine(Renderer& r, const Vec2& a, const Vec2& b, float halfWidth, const Color4B& color) {
  Vec2 d = b - a;
  float len = d.length();
  // Also keeps the division by len below from seeing zero when both ends coincide.
  if (len <= 0.f || halfWidth <= 0.f) return;
  // The line's direction turned by 90 degrees and scaled to halfWidth. From (0,0) to (10,0) with
  // 0.5 it is (0,0.5), so the quad spans y from -0.5 to 0.5.
  Vec2 n(-d.y / len * halfWidth, d.x / len * halfWidth);
  const Vec2 quad[4] = {a + n, a - n, b - n, b + n};
  r.drawSolidPolygon(quad, 4, color);
}

// One quad per edge, centred on it, so the border is twice halfWidth thick, half inside the shape
// and half outside.
void outline(Renderer& r, const std::vector<Vec2>& points, float halfWidth, const Color4B& color) {
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    thickLine(r, points[j], points[i], halfWidth, color);
  }
}

}  // namespace

void DrawNode::draw() {
  Renderer* r = Renderer::active();
  if (!r || primitives_.empty()) return;
  const float scale = r->getContentScale();
  // Colours are resolved at draw time from the recorded value and this node, so nothing has to be
  // recorded again when the node's own colour state changes.
  auto tint = [this](const Color4F& c) { return Renderer::colorOf(this, Fill::Solid, toBytes(c)); };
  for (const DrawPrimitive& p : primitives_) {
    switch (p.kind) {
      case DrawPrimitive::Kind::Dot:
      case DrawPrimitive::Kind::SolidCircle: {
        // The edge count follows the size on screen: radius 5 at scale 2 gives 10, raised to 16,
        // and radius 100 gives 200, cut to 96.
        auto circle = circlePolygon(p.points[0], p.radius, segmentsFor(p.radius, scale));
        r->drawSolidPolygon(circle.data(), circle.size(), tint(p.fill));
        break;
      }
      case DrawPrimitive::Kind::Circle:
        outline(*r, circlePolygon(p.points[0], p.radius, segmentsFor(p.radius, scale)), p.borderWidth,
                tint(p.border));
        break;
      case DrawPrimitive::Kind::Segment: {
        Color4B c = tint(p.border);
        thickLine(*r, p.points[0], p.points[1], p.radius, c);
        // When both ends coincide thickLine() draws nothing, but the caps still show a disc.
        for (const Vec2& end : p.points) {  // round caps
          auto cap = circlePolygon(end, p.radius, segmentsFor(p.radius, scale));
          r->drawSolidPolygon(cap.data(), cap.size(), c);
        }
        break;
      }
      case DrawPrimitive::Kind::Line:
        thickLine(*r, p.points[0], p.points[1], p.borderWidth, tint(p.border));
        break;
      case DrawPrimitive::Kind::Rect:
        outline(*r, p.points, p.borderWidth, tint(p.border));
        break;
      case DrawPrimitive::Kind::SolidRect:
      case DrawPrimitive::Kind::Triangle:
        r->drawSolidPolygon(p.points.data(), p.points.size(), tint(p.fill));
        break;
      case DrawPrimitive::Kind::Polygon:
        if (p.filled) r->drawSolidPolygon(p.points.data(), p.points.size(), tint(p.fill));
        // Drawn after the fill so that the border's inner half lies on top of it.
        if (p.borderWidth > 0.f && p.border.a > 0.f) outline(*r, p.points, p.borderWidth, tint(p.border));
        break;
    }
  }
}

DrawNode* DrawNode::create() { return finishCreate(new DrawNode(), &DrawNode::init); }

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  DrawPrimitive p{DrawPrimitive::Kind::Dot, {position}};
  p.radius = radius;
  p.fill = color;
  p.filled = true;
  primitives_.push_back(std::move(p));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  DrawPrimitive p{DrawPrimitive::Kind::Segment, {from, to}};
  // The half width is stored twice: draw() reads radius and containsPoint() reads borderWidth, so
  // the two must stay equal.
  p.radius = radius;
  p.border = color;
  p.borderWidth = radius;
  primitives_.push_back(std::move(p));
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
  DrawPrimitive p{DrawPrimitive::Kind::Line, {from, to}};
  p.border = color;
  // A half width, so the line is one unit thick in node space and is hit up to 0.5 away.
  p.borderWidth = 0.5f;
  primitives_.push_back(std::move(p));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  DrawPrimitive p{DrawPrimitive::Kind::Rect, rectCorners(origin, destination)};
  p.border = color;
  p.borderWidth = 0.5f;
  primitives_.push_back(std::move(p));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  DrawPrimitive p{DrawPrimitive::Kind::SolidRect, rectCorners(origin, destination)};
  p.fill = color;
  // draw() fills this kind whatever the flag says; containsPoint() needs it to accept points in
  // the interior.
  p.filled = true;
  primitives_.push_back(std::move(p));
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
  if (!vertices || count < 3) {
    log("DrawNode::drawPolygon: needs at least 3 vertices, got %d", count);
    return;
  }
  // The vertices are copied, so the caller's array may go away after the call.
  DrawPrimitive p{DrawPrimitive::Kind::Polygon, std::vector<Vec2>(vertices, vertices + count)};
  p.fill = fill;
  p.border = border;
  p.borderWidth = borderWidth;
  // With a fully transparent fill the polygon is an outline only: its inside is neither drawn nor
  // hit.
  p.filled = fill.a > 0.f;
  primitives_.push_back(std::move(p));
}

void DrawNode::drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
  // An empty vector arrives as count 0 and is turned away with the log message.
  drawPolygon(vertices.data(), static_cast<int>(vertices.size()), fill, borderWidth, border);
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& vertices, const Color4F& color) {
  // Border width 0 makes both draw() and containsPoint() skip the outline.
  drawPolygon(vertices, color, 0.f, color);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
  DrawPrimitive p{DrawPrimitive::Kind::Triangle, {a, b, c}};
  p.fill = color;
  p.filled = true;
  primitives_.push_back(std::move(p));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color) {
  (void)angle;
  (void)segments;
  (void)drawLineToCenter;
  DrawPrimitive p{DrawPrimitive::Kind::Circle, {center}};
  p.radius = radius;
  p.border = color;
  p.borderWidth = 0.5f;
  primitives_.push_back(std::move(p));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, const Color4F& color) {
  DrawPrimitive p{DrawPrimitive::Kind::SolidCircle, {center}};
  p.radius = radius;
  p.fill = color;
  p.filled = true;
  primitives_.push_back(std::move(p));
}

void DrawNode::clear() { primitives_.clear(); }

bool DrawNode::containsPoint(const Vec2& q) const {
  for (const auto& p : primitives_) {
    switch (p.kind) {
      case DrawPrimitive::Kind::Dot:
      case DrawPrimitive::Kind::SolidCircle:
        if (q.distance(p.points[0]) <= p.radius) return true;
        break;
      case DrawPrimitive::Kind::Circle:
        // Hits a ring around the exact circle, not the polygon that is drawn. With radius 10 and
        // width 0.5 it runs from 9.5 to 10.5, and the centre is a miss.
        if (std::fabs(q.distance(p.points[0]) - p.radius) <= p.borderWidth) return true;
        break;
      case DrawPrimitive::Kind::Segment:
      case DrawPrimitive::Kind::Line:
        // Distance to the nearest point of the segment gives rounded ends, which match the caps
        // drawn for Segment.
        if (distanceToSegment(q, p.points[0], p.points[1]) <= p.borderWidth) return true;
        break;
      case DrawPrimitive::Kind::Rect:
      case DrawPrimitive::Kind::SolidRect:
      case DrawPrimitive::Kind::Polygon:
      case DrawPrimitive::Kind::Triangle:
        if (p.filled && insidePolygon(q, p.points)) return true;
        // Lets a border be hit on its outer half as well, where the inside test fails.
        if (p.borderWidth > 0.f && nearOutline(q, p.points, p.borderWidth)) return true;
        break;
    }
  }
  return false;
}

Rect DrawNode::getDrawnBounds() const {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const auto& p : primitives_) {
    // A segment holds the same half width in both fields, so the maximum counts it once. A dot at
    // (5,5) with radius 2 gives the rectangle at (3,3), 4 wide and 4 high.
    float pad = std::max(p.radius, p.borderWidth);
    for (const auto& v : p.points) {
      // The first point sets all four limits; starting from the zeros above would pull the origin
      // into the bounds.
      if (!any) {
        minX = v.x - pad, maxX = v.x + pad, minY = v.y - pad, maxY = v.y + pad;
        any = true;
      }
      minX = std::min(minX, v.x - pad);
      maxX = std::max(maxX, v.x + pad);
      minY = std::min(minY, v.y - pad);
      maxY = std::max(maxY, v.y + pad);
    }
  }
  return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

}  // namespace engine
