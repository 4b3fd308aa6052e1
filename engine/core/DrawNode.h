// A node that draws vector primitives (dots, segments, rectangles, polygons,
// circles). Every call is recorded in order, so tests and stencil hit tests
// can read what is drawn; with a renderer the primitives are drawn in that
// order (polygons are filled as convex fans). Main thread only.
#pragma once

#include <vector>

#include "engine/core/Node.h"

namespace engine {

struct DrawPrimitive {
  enum class Kind { Dot, Segment, Line, Rect, SolidRect, Polygon, Circle, SolidCircle, Triangle };
  Kind kind;
  std::vector<Vec2> points;  // corners, ends or the centre
  float radius = 0.f;        // dots, segments (half width), circles
  float borderWidth = 0.f;
  Color4F fill{};
  Color4F border{};
  bool filled = false;  // covers its inside (for hit tests)
};

class DrawNode : public Node {
 public:
  static DrawNode* create();

  void drawDot(const Vec2& position, float radius, const Color4F& color);
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
  // Outline of the axis-aligned rectangle between two corners.
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                   const Color4F& border);
  void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                   const Color4F& border);
  void drawSolidPoly(const std::vector<Vec2>& vertices, const Color4F& color);
  void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
  void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  const Color4F& color);
  void drawSolidCircle(const Vec2& center, float radius, const Color4F& color);
  void clear();

  const std::vector<DrawPrimitive>& getPrimitives() const { return primitives_; }
  // True when a filled primitive covers the point (node space) or an outline
  // passes within its width of it.
  bool containsPoint(const Vec2& localPoint) const;
  // Bounds of everything drawn (node space); Rect::ZERO when empty.
  Rect getDrawnBounds() const;

  void draw() override;

 protected:
  DrawNode() = default;

 private:
  std::vector<DrawPrimitive> primitives_;
};

}  // namespace engine
