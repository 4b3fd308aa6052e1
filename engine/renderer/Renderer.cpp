/*
 * Collects the triangles of a frame and hands them to the RenderDevice in as few calls as the
 * drawing order allows. Drawing methods take node-space shapes, which drawTriangles maps to device
 * pixels with the top of the transform stack; emit then cuts them by the open non-inverted clips
 * and appends them to the batch. The batch is sent when the texture changes, when a clip opens or
 * closes and when the frame ends. beginFrame has to run before any drawing, since it puts the base
 * transform on the stack that getTransform reads.
 */
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/RenderView.h"
#include "engine/renderer/ClipGeometry.h"
#include "engine/renderer/GLProgram.h"

namespace engine {
namespace {

// Product of two 0..255 fractions, rounded to nearest. 255 leaves the other factor as it is: (255
// * 200 + 127) / 255 = 200, and 128 * 128 gives 64.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

}  // namespace

// device_ is declared before textures_, so the pointer passed to the cache is already set here,
// and the cache is destroyed before the device.
Renderer::Renderer(std::unique_ptr<RenderDevice> device)
    : device_(std::move(device)), textures_(device_.get()) {
  transforms_.reserve(64);
  batch_.reserve(6 * 512);
}

Renderer::~Renderer() {
  // Both global pointers are reset only when they still name this renderer, so destroying an old
  // one leaves its replacement installed.
  if (active_ == this) active_ = nullptr;
  auto* director = Director::getInstance();
  if (director->getRenderer() == this) director->setRenderer(nullptr);
  textures_.clear();
}

// --- frame ----------------------------------------------------------------------

void Renderer::beginFrame(const RenderView& view) {
  active_ = this;
  const Rect port = view.getViewPortRect();
  const float sx = view.getScaleX();
  const float sy = view.getScaleY();
  const float frameHeight = view.getFrameSize().height;
  // Design space (y up) → frame pixels (y down).
  transforms_.clear();
  // With scales of 2, a port origin of (10, 20) and a frame 600 high, the design point (100, 50)
  // lands on x = 2 * 100 + 10 = 210 and y = -2 * 50 + 580 = 480.
  transforms_.push_back(AffineTransform{sx, 0.f, 0.f, -sy, port.origin.x, frameHeight - port.origin.y});
  clips_.clear();
  cuttingClips_ = 0;
  contentScale_ = std::max(std::fabs(sx), std::fabs(sy));
  drawCalls_ = triangles_ = 0;
  // Triangles left over from a frame that was never ended are dropped, not drawn into this one.
  batch_.clear();
  batchTexture_ = nullptr;
  // Runs after batchTexture_ was reset, because following a purge drops the cache's textures and
  // the batch holds only a raw pointer.
  textures_.followFiles();
  device_->beginFrame(clear_);
}

void Renderer::endFrame() {
  flush();
  device_->endFrame();
  // Published only here, so the getters keep giving the previous frame's numbers while a frame is
  // being drawn.
  lastDrawCalls_ = drawCalls_;
  lastTriangles_ = triangles_;
  if (active_ == this) active_ = nullptr;
}

// --- transforms -------------------------------------------------------------------

void Renderer::pushTransform(const AffineTransform& nodeToParent) {
  transforms_.push_back(transforms_.back().concat(nodeToParent));
}

void Renderer::popTransform() {
  // The base transform from beginFrame stays whatever the number of pops, so getTransform has an
  // entry to return.
  if (transforms_.size() > 1) transforms_.pop_back();
}

// --- clipping ---------------------------------------------------------------------

void Renderer::pushClip(std::vector<std::vector<Vec2>> shapes, bool inverted) {
  flush();  // what was drawn before is not clipped
  Clip clip{std::move(shapes), inverted, nullptr};
  // Without shapes there is no hole to restore, so the copy of the frame is skipped.
  if (inverted && !clip.shapes.empty()) {
    // Taken after the flush above, so the copy includes everything drawn before the clip. When it
    // fails, popClip finds no copy and leaves the children visible inside the holes.
    clip.under = device_->snapshot();
    if (!clip.under && !snapshotFailureReported_) {
      snapshotFailureReported_ = true;
      log("Renderer: the device cannot read its frame; clipping holes are not drawn");
    }
  }
  // While this count is zero, emit can append triangles without visiting the clips.
  if (!inverted) ++cuttingClips_;
  clips_.push_back(std::move(clip));
}

void Renderer::popClip() {
  if (clips_.empty()) return;
  // The children's triangles must reach the device before the holes are painted over them.
  flush();
  // Taken off the stack before the holes are drawn, so emit applies just the clips that remain
  // open.
  Clip clip = std::move(clips_.back());
  clips_.pop_back();
  if (!clip.inverted) --cuttingClips_;
  if (!clip.under) return;
  // The holes show again what lay under them, within the clips still open.
  const float w = static_cast<float>(clip.under->getPixelsWide());
  const float h = static_cast<float>(clip.under->getPixelsHigh());
  const Color4B white = Color4B::WHITE;
  // The snapshot as a quad in device pixels with matching texture coordinates: in an 800 x 600
  // frame the point (400, 300) has u = v = 0.5. Cutting it by a hole therefore puts each pixel
  // back where it came from.
  const ClipPolygon frame{Vertex::at(Vec2(0, 0), white, 0, 0), Vertex::at(Vec2(w, 0), white, 1, 0),
                          Vertex::at(Vec2(w, h), white, 1, 1), Vertex::at(Vec2(0, h), white, 0, 1)};
  for (const auto& hole : clip.shapes) {
    ClipPolygon piece = clipToConvex(frame, hole);
    std::vector<Vertex> fan;
    for (size_t k = 1; k + 1 < piece.size(); ++k) {
      fan.push_back(piece[0]);
      fan.push_back(piece[k]);
      fan.push_back(piece[k + 1]);
    }
    if (!fan.empty()) emit(clip.under.get(), fan.data(), fan.size());
  }
  // Sent now because the batch refers to the snapshot by raw pointer, and the local clip gives up
  // its reference on return.
  flush();
}

// Uses the transform on top at the time of the call, so a clip's shapes have to be converted while
// the clipping node's own transform is pushed.
std::vector<Vec2> Renderer::toDevice(const std::vector<Vec2>& nodePoints) const {
  std::vector<Vec2> out;
  out.reserve(nodePoints.size());
  const AffineTransform& t = getTransform();
  for (const Vec2& p : nodePoints) out.push_back(t.apply(p));
  return out;
}

// --- drawing --------------------------------------------------------------------------

void Renderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count) {
  if (count < 3) return;
  const AffineTransform& t = getTransform();
  // A trailing incomplete triangle is cut off: 7 vertices become 6. Working on a copy leaves the
  // caller's vertices in node space.
  scratch_.assign(vertices, vertices + count - count % 3);
  for (Vertex& v : scratch_) {
    // Both output coordinates need the original x, which the next line overwrites.
    float x = v.x;
    v.x = t.a * x + t.c * v.y + t.tx;
    v.y = t.b * x + t.d * v.y + t.ty;
  }
  emit(texture, scratch_.data(), scratch_.size());
}

// Takes device-space vertices; the single way into the batch for plain, clipped and restored
// triangles.
void Renderer::emit(const Texture2D* texture, const Vertex* v, size_t count) {
  if (texture && !texture->isValid()) return;
  // A batch has one texture, so earlier triangles go out first, which also keeps the painting
  // order.
  if (texture != batchTexture_) {
    flush();
    batchTexture_ = texture;
  }
  if (cuttingClips_ == 0) {
    batch_.insert(batch_.end(), v, v + count);
    return;
  }
  for (size_t i = 0; i + 2 < count; i += 3) emitClipped(v + i);
}

// Intersects the triangle with the open clips one after another. Each piece is cut by every shape
// of a clip separately, so one triangle under a clip of two shapes may go on as two pieces. A
// non-inverted clip without shapes lets nothing through.
void Renderer::emitClipped(const Vertex* triangle) {
  std::vector<ClipPolygon> pieces{ClipPolygon(triangle, triangle + 3)};
  std::vector<ClipPolygon> next;
  for (const Clip& clip : clips_) {
    next.clear();
    for (const ClipPolygon& piece : pieces) {
      if (clip.inverted) {
        next.push_back(piece);  // its holes are restored when it closes
      } else {
        for (const auto& shape : clip.shapes) {
          ClipPolygon inside = clipToConvex(piece, shape);
          if (!inside.empty()) next.push_back(std::move(inside));
        }
      }
    }
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  for (const ClipPolygon& piece : pieces) {
    // clipToConvex may return more than three corners; a fan from the first one covers them, so
    // five corners give three triangles.
    for (size_t k = 1; k + 1 < piece.size(); ++k) {
      batch_.push_back(piece[0]);
      batch_.push_back(piece[k]);
      batch_.push_back(piece[k + 1]);
    }
  }
}

void Renderer::flush() {
  if (batch_.empty()) return;
  device_->drawTriangles(batchTexture_, batch_.data(), static_cast<int>(batch_.size()));
  // Copied before the batch is cleared. The record holds a counted reference to the texture, hence
  // the const_cast.
  if (recording_) recording_->push_back(RecordedBatch{const_cast<Texture2D*>(batchTexture_), batch_});
  ++drawCalls_;
  triangles_ += static_cast<int>(batch_.size() / 3);
  // batchTexture_ is kept, so more triangles of the same texture simply start the next batch.
  batch_.clear();
}

void Renderer::drawImage(const Texture2D* texture, const Rect& dest, const Rect& source, const Color4B& color,
                         bool flipX, bool flipY) {
  if (!texture || color.a == 0 || dest.size.width == 0.f || dest.size.height == 0.f) return;
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  // Pixels to 0..1: in a picture 64 wide, a source at x = 16 with width 32 spans u = 0.25 to 0.75.
  // A flip swaps the two ends and leaves the destination alone.
  float u0 = source.origin.x / tw, u1 = (source.origin.x + source.size.width) / tw;
  float v0 = source.origin.y / th, v1 = (source.origin.y + source.size.height) / th;  // top, bottom
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const float x0 = dest.getMinX(), x1 = dest.getMaxX(), y0 = dest.getMinY(), y1 = dest.getMaxY();
  auto vert = [&color](float x, float y, float u, float v) { return Vertex::at(Vec2(x, y), color, u, v); };
  // y up in node space: the picture's top row lies at y1.
  const Vertex bl = vert(x0, y0, u0, v1), br = vert(x1, y0, u1, v1), tr = vert(x1, y1, u1, v0),
               tl = vert(x0, y1, u0, v0);
  // Two triangles sharing the diagonal from bottom left to top right.
  const Vertex quad[6] = {bl, br, tr, bl, tr, tl};
  drawTriangles(texture, quad, 6);
}

void Renderer::drawNineSlice(const Texture2D* texture, const Rect& dest, const Rect& capInsets,
                             const Color4B& color) {
  if (!texture) return;
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  if (capInsets.size.width <= 0.f || capInsets.size.height <= 0.f) {
    drawImage(texture, dest, Rect(0, 0, tw, th), color);
    return;
  }
  // Source columns and rows (picture pixels, top row first).
  const float sx[4] = {0.f, capInsets.getMinX(), capInsets.getMaxX(), tw};
  const float sy[4] = {0.f, capInsets.getMinY(), capInsets.getMaxY(), th};
  // Corners keep their size unless the widget is smaller than two of them.
  float left = sx[1], right = tw - sx[2], top = sy[1], bottom = th - sy[2];
  // With left and right of 10 each and a destination 15 wide, kx = 15 / 20 = 0.75. The corners
  // shrink to 7.5 each and the middle column gets no width.
  float kx = left + right > dest.size.width ? dest.size.width / (left + right) : 1.f;
  float ky = top + bottom > dest.size.height ? dest.size.height / (top + bottom) : 1.f;
  const float dx[4] = {dest.getMinX(), dest.getMinX() + left * kx, dest.getMaxX() - right * kx,
                       dest.getMaxX()};
  // Destination rows from the top (y up: top row is the highest y).
  const float dy[4] = {dest.getMaxY(), dest.getMaxY() - top * ky, dest.getMinY() + bottom * ky,
                       dest.getMinY()};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // dy falls as the row grows, so a row's lower edge is dy[row + 1].
      Rect d(dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]);
      Rect s(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
      // Leaves out slices without area, such as the middle of a shrunken widget or a column whose
      // inset touches the picture's edge.
      if (d.size.width <= 0.f || d.size.height <= 0.f || s.size.width <= 0.f || s.size.height <= 0.f)
        continue;
      drawImage(texture, d, s, color);
    }
  }
}

void Renderer::drawSolidPolygon(const Vec2* points, size_t count, const Color4B& color) {
  if (count < 3 || color.a == 0) return;
  // Kept apart from scratch_, which drawTriangles overwrites while it reads the vertices passed to
  // it.
  std::vector<Vertex>& tris = polygon_;
  tris.clear();
  // A fan around the first point, correct for convex outlines only: four points give the triangles
  // 0-1-2 and 0-2-3.
  for (size_t k = 1; k + 1 < count; ++k) {
    tris.push_back(Vertex::at(points[0], color));
    tris.push_back(Vertex::at(points[k], color));
    tris.push_back(Vertex::at(points[k + 1], color));
  }
  drawTriangles(nullptr, tris.data(), tris.size());
}

void Renderer::drawSolidRect(const Rect& r, const Color4B& color) {
  const Vec2 corners[4] = {Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY()),
                           Vec2(r.getMaxX(), r.getMaxY()), Vec2(r.getMinX(), r.getMaxY())};
  drawSolidPolygon(corners, 4, color);
}

// --- node helpers ------------------------------------------------------------------------

Texture2D* Renderer::texture(TextureSlot& slot, const std::string& name, TextureVariant variant) {
  Texture2D* t = slot.texture.get();
  // A matching slot answers without asking the cache, and that includes a remembered miss. A
  // texture that no longer belongs to this device falls through to a fresh lookup.
  if (slot.looked && slot.name == name && slot.variant == variant &&
      slot.generation == textures_.getGeneration()) {
    if (!t) return nullptr;
    if (t->getDevice() == device_.get()) return t;
  }
  slot.name = name;
  slot.variant = variant;
  slot.looked = true;
  // The slot's reference is what keeps the cache from trimming the texture while the node uses it.
  slot.texture = textures_.get(name, variant);
  slot.generation = textures_.getGeneration();  // after get(): it may have followed a purge
  return slot.texture.get();
}

TextureVariant Renderer::variantOf(const Node* node) {
  const GLProgram* program = node->getGLProgram();
  return program && program->getEffect() == GLProgram::Effect::Greyscale ? TextureVariant::Grey
                                                                         : TextureVariant::Normal;
}

Color4B Renderer::colorOf(const Node* node, Fill fill, const Color4B& base) {
  const uint8_t alpha = mul(base.a, node->getDisplayedOpacity());
  const bool grey = variantOf(node) == TextureVariant::Grey;
  // The pixels of the Grey variant are already grey, so a tint would bring colour back; just the
  // opacity is applied.
  if (grey && fill == Fill::Texture) return Color4B(255, 255, 255, alpha);
  const Color3B& c = node->getDisplayedColor();
  Color4B out(mul(base.r, c.r), mul(base.g, c.g), mul(base.b, c.b), alpha);
  if (grey) {
    // Luma weights that add up to 1, so white stays 255. (200, 100, 50) gives 59.8 + 58.7 + 5.7 =
    // 124.2, stored as 124.
    auto g = static_cast<uint8_t>(std::lround(0.299 * out.r + 0.587 * out.g + 0.114 * out.b));
    out.r = out.g = out.b = g;
  }
  return out;
}

}  // namespace engine
