// The drawing device a rendering backend provides, and the values it trades
// in: straight-alpha RGBA images, textures made from them and triangle
// vertices in device pixels (origin top-left, y down). The engine's Renderer
// is the only caller; the null platform has no device at all. Main thread
// only.
//
// A device owns the textures it made: when it goes away first, every
// Texture2D still held by a node loses its handle (isValid() turns false)
// instead of pointing at freed memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class RenderDevice;

// RGBA, 8 bits each, straight (not premultiplied) alpha, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  Color4B pixel(int x, int y) const;
};

// Same layout as the vertices SDL_RenderGeometry takes: position in device
// pixels, colour, texture coordinates in 0..1.
struct Vertex {
  float x = 0.f, y = 0.f;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0.f, v = 0.f;

  static Vertex at(const Vec2& p, const Color4B& c, float u = 0.f, float v = 0.f) {
    Vertex out;
    out.x = p.x;
    out.y = p.y;
    out.r = c.r;
    out.g = c.g;
    out.b = c.b;
    out.a = c.a;
    out.u = u;
    out.v = v;
    return out;
  }
};

enum class TextureVariant : uint8_t { Normal, Grey };

class Texture2D : public Ref {
 public:
  ~Texture2D() override;
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  size_t getBytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }
  TextureVariant getVariant() const { return variant_; }
  // False once the device that made it is gone.
  bool isValid() const { return device_ != nullptr; }
  RenderDevice* getDevice() const { return device_; }
  void* getHandle() const { return handle_; }

 private:
  friend class RenderDevice;
  Texture2D() = default;
  RenderDevice* device_ = nullptr;
  void* handle_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  TextureVariant variant_ = TextureVariant::Normal;
};

class RenderDevice {
 public:
  RenderDevice() = default;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;
  virtual ~RenderDevice();

  // Pixels of the drawing surface.
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;

  // Decodes a PNG or JPEG file (recognised by its bytes, not its name).
  // False (logged by the caller) when unreadable.
  virtual bool decodeImage(const std::string& fullPath, Image* out, std::string* error) = 0;
  // White text with alpha coverage in the TrueType font at `fontPath`,
  // `pixelSize` pixels per em; `outline` > 0 draws the outline instead.
  virtual bool renderText(const std::string& fontPath, int pixelSize, int outline, const std::string& utf8,
                          Image* out, std::string* error) = 0;

  // A texture holding `image` (alpha-blended when drawn); null on failure.
  RefPtr<Texture2D> createTexture(const Image& image, TextureVariant variant = TextureVariant::Normal);

  virtual void beginFrame(const Color4B& clear) = 0;
  // A triangle list; `texture` null draws the vertex colours alone.
  virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count) = 0;
  virtual void endFrame() = 0;
  // What was drawn since beginFrame (read it before present()).
  virtual bool readPixels(Image* out) = 0;
  // Shows the frame on a window; nothing for an off-screen surface.
  virtual void present() {}
  // A texture of what was drawn so far this frame (read back); null when
  // the device cannot read its pixels.
  RefPtr<Texture2D> snapshot();

  size_t liveTextureCount() const { return textures_.size(); }

 protected:
  virtual void* uploadTexture(const Image& image) = 0;
  virtual void destroyTexture(void* handle) = 0;
  // Backends call this from their destructor, before their own state goes:
  // every texture still alive loses its handle.
  void releaseAllTextures();

 private:
  friend class Texture2D;
  std::set<Texture2D*> textures_;
};

// Greyscale copy by the NTSC weights (0.299, 0.587, 0.114), alpha kept.
Image greyscaleOf(const Image& image);

}  // namespace engine
