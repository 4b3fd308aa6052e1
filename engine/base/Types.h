// Value types of the engine: points, sizes, rectangles, colours and 2D
// affine transforms. Plain values, no allocation; y points up, angles in
// degrees clockwise.
#pragma once

#include <cstdint>

namespace engine {

// Serves both as a point and as a displacement; a default one is (0, 0).
struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison. Coordinates that went through arithmetic may differ in the last bit, so
  // compare those with fuzzyEquals().
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
  // Equal within `epsilon` on each axis.
  bool fuzzyEquals(const Vec2& o, float epsilon) const;
  float length() const;
  // Spares the square root; enough for comparing two distances, or one with a squared limit.
  float lengthSquared() const { return x * x + y * y; }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  Vec2 getNormalized() const;

  static const Vec2 ZERO;
  static const Vec2 ONE;
  // Anchors are fractions of a box: (0, 0) is its bottom left corner and (1, 1) its top right,
  // because y points up.
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
  static const Vec2 ANCHOR_TOP_LEFT;
  static const Vec2 ANCHOR_BOTTOM_RIGHT;
  static const Vec2 ANCHOR_TOP_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_LEFT;
  static const Vec2 ANCHOR_MIDDLE_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_TOP;
  static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

using Point = Vec2;

// Negative extents are accepted as they are; nothing here clamps or normalises them.
struct Size {
  float width = 0.f;
  float height = 0.f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
  constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }

  static const Size ZERO;
};

// The origin is the corner with the smallest coordinates as long as width and height are not
// negative. With a negative width getMaxX() lies left of getMinX(), and the containment and
// intersection tests, which rely on min <= max, no longer describe the area.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  float getMinX() const { return origin.x; }
  // With origin.x = 10 and width = 4 the minimum is 10, the middle 12 and the maximum 14.
  float getMidX() const { return origin.x + size.width * 0.5f; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMidY() const { return origin.y + size.height * 0.5f; }
  float getMaxY() const { return origin.y + size.height; }

  // Edges are inside: a point on the border is contained.
  bool containsPoint(const Vec2& p) const;
  // Rectangles that only touch at an edge intersect.
  bool intersectsRect(const Rect& o) const;
  // The smallest rectangle that covers both, including any gap between them.
  Rect unionWithRect(const Rect& o) const;
  // Exact on the four floats, like the operators of Vec2 and Size.
  bool equals(const Rect& o) const { return origin == o.origin && size == o.size; }
  bool operator==(const Rect& o) const { return equals(o); }
  bool operator!=(const Rect& o) const { return !equals(o); }

  static const Rect ZERO;
};

// Declared ahead because Color3B has a constructor taking a Color4B, which is defined further down
// and itself needs Color3B complete. The body of that constructor is therefore in the .cpp.
struct Color4B;
struct Color4F;

struct Color3B {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  constexpr Color3B() = default;
  constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
  // Drops the alpha; being explicit, the loss has to be written out by the caller.
  explicit Color3B(const Color4B& c);

  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

  static const Color3B WHITE;
  static const Color3B YELLOW;
  static const Color3B BLUE;
  static const Color3B GREEN;
  static const Color3B RED;
  static const Color3B MAGENTA;
  static const Color3B BLACK;
  static const Color3B ORANGE;
  static const Color3B GRAY;
};

// Alpha defaults to 0, so a default-constructed colour is transparent black and differs from
// BLACK, whose alpha is 255.
struct Color4B {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color4B() = default;
  constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  constexpr Color4B(const Color3B& c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}

  constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

  static const Color4B WHITE;
  static const Color4B BLACK;
  static const Color4B RED;
  static const Color4B GREEN;
  static const Color4B BLUE;
};

// Channels run from 0 to 1, as the conversion from Color4B divides by 255 (51 becomes 0.2). The
// constructor taking floats does not clamp, and alpha defaults to 0 here too.
struct Color4F {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 0.f;

  constexpr Color4F() = default;
  constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
  explicit Color4F(const Color4B& c);

  constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

  static const Color4F WHITE;
  static const Color4F BLACK;
  static const Color4F RED;
  static const Color4F GREEN;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // The defaults are the identity. The struct has no constructors, so brace lists must follow the
  // member order a, b, c, d, tx, ty.
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
  float tx = 0.f, ty = 0.f;

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, since a size is a difference of points. The result can be
  // negative: a quarter turn with b = 1, c = -1 and a = d = 0 makes (3, 2) into (-2, 3). Use
  // applyToRect() for a bounding box.
  Size applyToSize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
  // Bounding box of the transformed rectangle.
  Rect applyToRect(const Rect& r) const;
  // this applied after `first`: result(p) = this(first(p)).
  AffineTransform concat(const AffineTransform& first) const;
  // A transform whose determinant is exactly 0 has no inverse and yields IDENTITY, so a caller
  // that must tell the cases apart has to check the determinant itself.
  AffineTransform inverse() const;
  bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }

  static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
  // Scales about the origin. To scale and then move, write translation(x, y).concat(scale(sx,
  // sy)).
  static AffineTransform scale(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
  static const AffineTransform IDENTITY;
};

}  // namespace engine
