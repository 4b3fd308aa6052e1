// The SDL2 rendering backend: textures decoded by SDL_image (PNG and JPEG
// only, recognised by their bytes), TrueType text rendered by SDL_ttf, and
// triangles drawn with SDL_RenderGeometry, either into an off-screen
// surface with SDL's software renderer (no display needed) or into a
// window's renderer. Created by the desktop host and the render tests,
// used only through the engine's Renderer. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/renderer/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlRenderDevice : public RenderDevice {
 public:
  // Pictures larger than this on either side are refused (memory).
  static constexpr int kMaxImageSide = 8192;

  // A software renderer over a surface of its own. Null (with `error`)
  // when SDL refuses.
  static std::unique_ptr<SdlRenderDevice> createOffscreen(int width, int height, std::string* error);
  // Draws with a window's renderer (kept by the window, which must outlive
  // this device) at `width` x `height` logical pixels.
  static std::unique_ptr<SdlRenderDevice> createForRenderer(SDL_Renderer* renderer, int width, int height,
                                                            std::string* error);
  ~SdlRenderDevice() override;

  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  bool decodeImage(const std::string& fullPath, Image* out, std::string* error) override;
  bool renderText(const std::string& fontPath, int pixelSize, int outline, const std::string& utf8,
                  Image* out, std::string* error) override;
  void beginFrame(const Color4B& clear) override;
  void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count) override;
  void endFrame() override;
  bool readPixels(Image* out) override;
  void present() override;

  SDL_Renderer* getSdlRenderer() const { return renderer_; }

 protected:
  void* uploadTexture(const Image& image) override;
  void destroyTexture(void* handle) override;

 private:
  SdlRenderDevice() = default;
  bool initText(std::string* error);
  TTF_Font* font(const std::string& path, int pixelSize, std::string* error);

  SDL_Surface* surface_ = nullptr;  // owned (off-screen only)
  SDL_Renderer* renderer_ = nullptr;
  bool ownsRenderer_ = false;
  bool software_ = false;
  std::vector<Vertex> adjusted_;  // what the software renderer is given instead
  bool ttfStarted_ = false;
  int width_ = 0, height_ = 0;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// Writes RGBA pixels as a PNG file, creating missing folders. False (with
// `error`) when it cannot.
bool writePng(const Image& image, const std::string& path, std::string* error);
// Reads a PNG or JPEG file into RGBA pixels (tests, tools).
bool readImageFile(const std::string& path, Image* out, std::string* error);

}  // namespace engine
