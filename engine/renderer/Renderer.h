// The engine's drawing context for one frame: the node transforms on the
// way down the scene graph (design space mapped onto the device's pixels),
// the clipping regions of clipping nodes and clipping layouts, and a batch
// of triangles sent to the device whenever the texture changes. Nodes draw
// through Renderer::active(), which is null outside a frame and always on
// the null platform, where nothing is drawn.
//
// The host creates the renderer over a backend's device and installs it on
// the director; the director brackets every frame's visit with
// beginFrame / endFrame. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/renderer/RenderDevice.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

class Node;
class RenderView;

// One texture change's worth of triangles as sent to the device (the
// benchmark replays them against the raw device).
struct RecordedBatch {
  RefPtr<Texture2D> texture;
  std::vector<Vertex> vertices;
};

// A node's texture of one picture, kept between frames. Holding it marks the
// texture as used for the cache; a picture that could not be had is not
// looked for again until the name or the variant changes.
struct TextureSlot {
  std::string name;
  TextureVariant variant = TextureVariant::Normal;
  bool looked = false;
  uint64_t generation = 0;  // of the cache when looked up
  RefPtr<Texture2D> texture;
};

// What a node's colour is applied to: a greyscale program keeps only the
// opacity of textured drawing, and turns solid colours to their grey.
enum class Fill { Texture, Solid };

class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderDevice> device);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer of the frame being drawn; null between frames.
  static Renderer* active() { return active_; }

  RenderDevice* getDevice() const { return device_.get(); }
  TextureCache& getTextureCache() { return textures_; }

  // The TrueType font drawn when a label's own font is missing (and for
  // system font names). Empty: such text is not drawn (logged once).
  void setDefaultFontPath(const std::string& path) { defaultFont_ = path; }
  const std::string& getDefaultFontPath() const { return defaultFont_; }
  void setClearColor(const Color4B& color) { clear_ = color; }

  // --- frame ------------------------------------------------------------------
  void beginFrame(const RenderView& view);
  void endFrame();
  bool isInFrame() const { return active() == this; }
  // Device pixels per design unit (the larger axis), for sharp text.
  float getContentScale() const { return contentScale_; }
  // Device calls and triangles of the last finished frame.
  int getDrawCalls() const { return lastDrawCalls_; }
  int getTriangles() const { return lastTriangles_; }
  // Copies of every batch sent while set (null stops).
  void setRecording(std::vector<RecordedBatch>* out) { recording_ = out; }

  // --- transforms -----------------------------------------------------------------
  // Node space → device pixels of the node being drawn.
  const AffineTransform& getTransform() const { return transforms_.back(); }
  void pushTransform(const AffineTransform& nodeToParent);
  void popTransform();

  // --- clipping -------------------------------------------------------------------
  // Children drawn from now on show only inside the union of `shapes`
  // (convex, device pixels), or only outside all of them when inverted.
  // Clips nest: every open one applies. Inside shapes cut the triangles;
  // holes are made by keeping a copy of the frame under them when the clip
  // opens and putting it back over them when it closes.
  void pushClip(std::vector<std::vector<Vec2>> shapes, bool inverted);
  void popClip();
  // A shape in the current node's space, in device pixels.
  std::vector<Vec2> toDevice(const std::vector<Vec2>& nodePoints) const;

  // --- drawing (node space of the current transform) ---------------------------------
  // A triangle list; positions in node space, texture coordinates 0..1.
  void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count);
  // The `source` pixels of the texture (origin top-left) stretched over
  // `dest`; flips mirror the picture inside `dest`.
  void drawImage(const Texture2D* texture, const Rect& dest, const Rect& source, const Color4B& color,
                 bool flipX = false, bool flipY = false);
  // The whole texture over `dest`, as nine slices when `capInsets` (pixels
  // of the picture, origin top-left) has a size: corners keep their size,
  // edges and the centre stretch.
  void drawNineSlice(const Texture2D* texture, const Rect& dest, const Rect& capInsets, const Color4B& color);
  // A filled convex polygon (node space).
  void drawSolidPolygon(const Vec2* points, size_t count, const Color4B& color);
  void drawSolidRect(const Rect& rect, const Color4B& color);

  // --- node helpers -------------------------------------------------------------------
  // The texture of `name` through the node's slot: looked up in the cache
  // only when the name or the variant changed, the texture went stale or
  // the cache forgot the files (a content update).
  // Null when there is no such picture.
  Texture2D* texture(TextureSlot& slot, const std::string& name, TextureVariant variant);
  // Greyscale when the node draws with a greyscale program.
  static TextureVariant variantOf(const Node* node);
  // `base` tinted by the node's displayed colour and opacity.
  static Color4B colorOf(const Node* node, Fill fill = Fill::Texture, const Color4B& base = Color4B::WHITE);

 private:
  static inline Renderer* active_ = nullptr;  // read by every node visit
  struct Clip {
    std::vector<std::vector<Vec2>> shapes;
    bool inverted = false;
    RefPtr<Texture2D> under;  // inverted: the frame before the children
  };
  void emit(const Texture2D* texture, const Vertex* deviceVertices, size_t count);
  void emitClipped(const Vertex* triangle);
  void flush();

  std::unique_ptr<RenderDevice> device_;
  TextureCache textures_;
  std::string defaultFont_;
  Color4B clear_ = Color4B(0, 0, 0, 255);
  std::vector<AffineTransform> transforms_;
  std::vector<Clip> clips_;
  int cuttingClips_ = 0;  // open clips that are not inverted
  bool snapshotFailureReported_ = false;
  const Texture2D* batchTexture_ = nullptr;
  std::vector<Vertex> batch_;
  std::vector<Vertex> scratch_;
  std::vector<Vertex> polygon_;
  float contentScale_ = 1.f;
  int drawCalls_ = 0, triangles_ = 0;
  int lastDrawCalls_ = 0, lastTriangles_ = 0;
  std::vector<RecordedBatch>* recording_ = nullptr;
};

}  // namespace engine
