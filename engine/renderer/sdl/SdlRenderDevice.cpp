#include "engine/renderer/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// The engine's vertices go to SDL_RenderGeometry as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "Vertex colour must match SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex uv must match SDL_Vertex");

namespace {

constexpr size_t kMaxFonts = 32;
constexpr size_t kMaxTextBytes = 16 * 1024;

std::string sdlError() { return SDL_GetError(); }

// SDL's software renderer draws two triangles forming an axis-aligned
// rectangle as a plain (possibly flipped) copy, which loses a quarter turn
// of the picture (u running along the screen's y axis). Such a pair is moved
// off the axes by a hair so it is drawn as the triangles it is.
bool isQuarterTurnedRect(const Vertex* v) {
  float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
  for (int i = 1; i < 6; ++i) {
    minX = std::min(minX, v[i].x);
    maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y);
    maxY = std::max(maxY, v[i].y);
  }
  for (int i = 0; i < 6; ++i) {
    if ((v[i].x != minX && v[i].x != maxX) || (v[i].y != minY && v[i].y != maxY)) return false;
  }
  // u changes between two corners on one horizontal edge? Then it runs along x.
  for (int i = 0; i < 6; ++i) {
    for (int j = i + 1; j < 6; ++j) {
      if (v[i].y == v[j].y && v[i].x != v[j].x) return v[i].u == v[j].u && v[i].v != v[j].v;
    }
  }
  return false;
}

// Copies any surface into straight-alpha RGBA pixels.
bool toImage(SDL_Surface* surface, Image* out, std::string* error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    if (error) *error = sdlError();
    return false;
  }
  out->width = rgba->w;
  out->height = rgba->h;
  out->rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&out->rgba[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// "PNG" or "JPG" by the file's first bytes; null for anything else.
const char* imageTypeOf(const std::string& path) {
  unsigned char head[8] = {0};
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n == 8 && std::memcmp(head, kPng, 8) == 0) return "PNG";
  if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return "JPG";
  return nullptr;
}

}  // namespace

bool readImageFile(const std::string& path, Image* out, std::string* error) {
  const char* type = imageTypeOf(path);
  if (!type) {
    if (error) *error = "not a PNG or JPEG file";
    return false;
  }
  Size size;
  if (!Sprite::readImageSize(path, &size)) {
    if (error) *error = "unreadable image header";
    return false;
  }
  if (size.width > SdlRenderDevice::kMaxImageSide || size.height > SdlRenderDevice::kMaxImageSide) {
    if (error) *error = "larger than " + std::to_string(SdlRenderDevice::kMaxImageSide) + " pixels on a side";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    if (error) *error = sdlError();
    return false;
  }
  SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, type);
  if (!surface) {
    if (error) *error = IMG_GetError();
    return false;
  }
  bool ok = toImage(surface, out, error);
  SDL_FreeSurface(surface);
  return ok;
}

bool writePng(const Image& image, const std::string& path, std::string* error) {
  if (image.empty()) {
    if (error) *error = "empty image";
    return false;
  }
  size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !FileUtils::createDirectories(path.substr(0, slash))) {
    if (error) *error = "cannot create the folder of " + path;
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                         32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = sdlError();
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok && error) *error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createOffscreen(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
    if (error) *error = "bad surface size " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
  device->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!device->surface_) {
    if (error) *error = sdlError();
    return nullptr;
  }
  device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
  if (!device->renderer_) {
    if (error) *error = sdlError();
    return nullptr;
  }
  device->ownsRenderer_ = true;
  device->software_ = true;
  device->width_ = width;
  device->height_ = height;
  SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
  if (!device->initText(error)) return nullptr;
  return device;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createForRenderer(SDL_Renderer* renderer, int width,
                                                                    int height, std::string* error) {
  if (!renderer || width <= 0 || height <= 0) {
    if (error) *error = "no renderer or a bad size";
    return nullptr;
  }
  std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
  device->renderer_ = renderer;
  device->width_ = width;
  device->height_ = height;
  SDL_RendererInfo info;
  device->software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Letterboxed at any window size; mouse positions arrive in these pixels.
  SDL_RenderSetLogicalSize(renderer, width, height);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (!device->initText(error)) return nullptr;
  return device;
}

bool SdlRenderDevice::initText(std::string* error) {
  if (TTF_Init() != 0) {
    if (error) *error = TTF_GetError();
    return false;
  }
  ttfStarted_ = true;
  return true;
}

SdlRenderDevice::~SdlRenderDevice() {
  releaseAllTextures();
  for (auto& entry : fonts_) TTF_CloseFont(entry.second);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
  if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SdlRenderDevice::decodeImage(const std::string& fullPath, Image* out, std::string* error) {
  return readImageFile(fullPath, out, error);
}

TTF_Font* SdlRenderDevice::font(const std::string& path, int pixelSize, std::string* error) {
  auto key = std::make_pair(path, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  if (fonts_.size() >= kMaxFonts) {
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    fonts_.clear();
  }
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
  if (!f) {
    if (error) *error = TTF_GetError();
    return nullptr;
  }
  fonts_.emplace(key, f);
  return f;
}

bool SdlRenderDevice::renderText(const std::string& fontPath, int pixelSize, int outline,
                                 const std::string& utf8, Image* out, std::string* error) {
  if (utf8.empty() || utf8.size() > kMaxTextBytes) {
    if (error) *error = "text empty or longer than " + std::to_string(kMaxTextBytes) + " bytes";
    return false;
  }
  TTF_Font* f = font(fontPath, pixelSize, error);
  if (!f) return false;
  TTF_SetFontOutline(f, outline > 0 ? outline : 0);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_SetFontOutline(f, 0);
  if (!surface) {
    if (error) *error = TTF_GetError();
    return false;
  }
  bool ok = toImage(surface, out, error);
  SDL_FreeSurface(surface);
  return ok;
}

void* SdlRenderDevice::uploadTexture(const Image& image) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void SdlRenderDevice::destroyTexture(void* handle) {
  if (handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

void SdlRenderDevice::beginFrame(const Color4B& clear) {
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::drawTriangles(const Texture2D* texture, const Vertex* vertices, int count) {
  SDL_Texture* t = texture ? static_cast<SDL_Texture*>(texture->getHandle()) : nullptr;
  if (t && software_) {
    for (int i = 0; i + 6 <= count; i += 6) {
      if (!isQuarterTurnedRect(vertices + i)) continue;
      if (nudged_.empty()) nudged_.assign(vertices, vertices + count);
      nudged_[static_cast<size_t>(i)].x += 1.f / 512;
    }
    if (!nudged_.empty()) {
      SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(nudged_.data()), count, nullptr,
                         0);
      nudged_.clear();
      return;
    }
  }
  SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), count, nullptr, 0);
}

void SdlRenderDevice::endFrame() { SDL_RenderFlush(renderer_); }

bool SdlRenderDevice::readPixels(Image* out) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  out->width = w;
  out->height = h;
  out->rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->rgba.data(), w * 4) != 0)
    return false;
  // The frame is opaque; blending leaves rounding in the surface's alpha.
  for (size_t i = 3; i < out->rgba.size(); i += 4) out->rgba[i] = 255;
  return true;
}

void SdlRenderDevice::present() {
  if (!ownsRenderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
