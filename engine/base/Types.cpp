/*
 * Holds the named constants of the value types and the arithmetic too long for the header. The
 * constants are built from literals by constexpr constructors or default member values, so they
 * are constant-initialised and can be read by other static initialisers in any order. The
 * functions are pure: they read their operands, return a new value and share no state.
 */
#include "engine/base/Types.h"

#include <algorithm>
#include <cmath>

namespace engine {

const Vec2 Vec2::ZERO{0.f, 0.f};
const Vec2 Vec2::ONE{1.f, 1.f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.f, 0.f};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0.f, 1.f};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.f, 0.f};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1.f, 1.f};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.f};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.f};
const Size Size::ZERO{0.f, 0.f};
const Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::MAGENTA{255, 0, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::RED{255, 0, 0, 255};
const Color4B Color4B::GREEN{0, 255, 0, 255};
const Color4B Color4B::BLUE{0, 0, 255, 255};
const Color4F Color4F::WHITE{1.f, 1.f, 1.f, 1.f};
const Color4F Color4F::BLACK{0.f, 0.f, 0.f, 1.f};
const Color4F Color4F::RED{1.f, 0.f, 0.f, 1.f};
const Color4F Color4F::GREEN{0.f, 1.f, 0.f, 1.f};
const AffineTransform AffineTransform::IDENTITY{};

bool Vec2::fuzzyEquals(const Vec2& o, float epsilon) const {
  return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
}

float Vec2::length() const { return std::sqrt(x * x + y * y); }

// A zero vector comes back unchanged instead of being divided by zero; (3, 4) has length 5 and
// gives (0.6, 0.8).
Vec2 Vec2::getNormalized() const {
  float len = length();
  return len > 0.f ? Vec2(x / len, y / len) : *this;
}

bool Rect::containsPoint(const Vec2& p) const {
  return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// Two rectangles are apart when one ends strictly before the other begins on either axis; the
// result is the negation of that.
bool Rect::intersectsRect(const Rect& o) const {
  return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
           o.getMaxY() < getMinY());
}

// An empty rectangle still counts with its origin: Rect::ZERO united with (10, 10, 5, 5) gives (0,
// 0, 15, 15).
Rect Rect::unionWithRect(const Rect& o) const {
  float minX = std::min(getMinX(), o.getMinX());
  float minY = std::min(getMinY(), o.getMinY());
  float maxX = std::max(getMaxX(), o.getMaxX());
  float maxY = std::max(getMaxY(), o.getMaxY());
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

Color4F::Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}

// Needs the four corners, since a rotation or a negative scale can make any of them the extreme
// one. Scaling (0, 0, 2, 1) by (-1, 1) gives (-2, 0, 2, 1).
Rect AffineTransform::applyToRect(const Rect& r) const {
  Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
               apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const auto& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Order matters: translation(10, 0).concat(scale(2, 2)) scales first and takes (1, 1) to (12, 2).
AffineTransform AffineTransform::concat(const AffineTransform& f) const {
  // this ∘ f
  return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
          b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

// For scale 2 with tx = 10, det is 4 and the result has scale 0.5 with tx = -5, so 12 maps back to
// 1.
AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  if (det == 0.f) return IDENTITY;  // degenerate (zero scale): nothing maps back
  float inv = 1.f / det;
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
