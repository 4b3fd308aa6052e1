/*
 * Implements the render device on SDL 2, with SDL_image for pictures and SDL_ttf for text. One
 * factory makes a software renderer over its own surface, the other wraps a renderer the caller
 * made; ownsRenderer_ tells them apart when presenting and destroying. Decoded pictures and
 * rendered text both pass through toImage, which gives the tightly packed RGBA that uploadTexture
 * expects. Triangle lists go to SDL_RenderGeometry unchanged, except that textured ones on a
 * software renderer may first be cut or nudged in drawTriangles.
 */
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
// Equal sizes would not reveal fields in a different order, and the vertices are passed on by
// reinterpret_cast.
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "Vertex colour must match SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex uv must match SDL_Vertex");

namespace {

// Reaching this number closes every cached font at once, see font().
constexpr size_t kMaxFonts = 32;
constexpr size_t kMaxTextBytes = 16 * 1024;

// Copies the message, since SDL may overwrite its buffer at the next error.
std::string sdlError() { return SDL_GetError(); }

// SDL's software renderer draws two triangles forming an axis-aligned
// rectangle as a plain (possibly flipped) copy, which loses a quarter turn
// of the picture (u running along the screen's y axis). Such a pair is moved
// off the axes by a hair so it is drawn as the triangles it is.
bool isQuarterTurnedRect(const Vertex* v) {
  // Looks at six vertices, the two triangles of one quad, and starts with their bounding box.
  float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
  for (int i = 1; i < 6; ++i) {
    minX = std::min(minX, v[i].x);
    maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y);
    maxY = std::max(maxY, v[i].y);
  }
  for (int i = 0; i < 6; ++i) {
    // In an axis-aligned rectangle each vertex is a corner of the box. The comparison is exact, so
    // a slight rotation is enough to rule the pair out.
    if ((v[i].x != minX && v[i].x != maxX) || (v[i].y != minY && v[i].y != maxY)) return false;
  }
  // u changes between two corners on one horizontal edge? Then it runs along x.
  for (int i = 0; i < 6; ++i) {
    // The first two vertices on one horizontal edge decide. With (u, v) of (0, 0) at the left and
    // (1, 0) at the right the picture is upright; with (0, 0) and (0, 1) it is v that runs along
    // x, so the picture is turned.
    for (int j = i + 1; j < 6; ++j) {
      if (v[i].y == v[j].y && v[i].x != v[j].x) return v[i].u == v[j].u && v[i].v != v[j].v;
    }
  }
  return false;
}

// SDL's software renderer maps a large textured triangle drawn at one texel
// per pixel wrongly: a column of the picture's edge shows up inside it (a
// 1024 x 615 backdrop gets a line at x = 680 from the diagonal down). Below
// this size on both axes it draws them right, so larger ones are cut into
// pieces first.
constexpr float kMaxSoftwareTriangleSide = 512.f;
// Each cut halves one edge; past this depth (a triangle far larger than any
// frame) it is drawn as it is rather than in thousands of pieces.
constexpr int kMaxTriangleCuts = 12;

// Measures the bounding box, not the edges; a side of exactly 512 still counts as small.
bool isLargeTriangle(const Vertex* t) {
  const float minX = std::min({t[0].x, t[1].x, t[2].x}), maxX = std::max({t[0].x, t[1].x, t[2].x});
  const float minY = std::min({t[0].y, t[1].y, t[2].y}), maxY = std::max({t[0].y, t[1].y, t[2].y});
  return maxX - minX > kMaxSoftwareTriangleSide || maxY - minY > kMaxSoftwareTriangleSide;
}

// Rounds halves up, so 0 and 255 give 128; the sum is computed as int and cannot overflow a byte.
uint8_t midByte(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b + 1) / 2); }

// Cuts the triangle through the middle of its longest edge until every
// piece is small; the pieces keep the winding, texture and colours.
void cutTriangle(const Vertex* t, int depth, std::vector<Vertex>* out) {
  // The depth limit bounds the output to 2^12 = 4096 pieces for one triangle.
  if (depth >= kMaxTriangleCuts || !isLargeTriangle(t)) {
    out->insert(out->end(), t, t + 3);
    return;
  }
  int longest = 0;
  float best = -1.f;
  // Half of a 1024 x 615 backdrop is first cut at the middle of its diagonal, (512, 307.5). One
  // piece is still 615 high and the other 1024 wide, so each is cut once more, which leaves four
  // pieces of at most 512 x 307.5.
  for (int i = 0; i < 3; ++i) {
    const Vertex& a = t[i];
    const Vertex& b = t[(i + 1) % 3];
    const float dx = a.x - b.x, dy = a.y - b.y;
    if (dx * dx + dy * dy > best) {
      best = dx * dx + dy * dy;
      longest = i;
    }
  }
  const Vertex& a = t[longest];
  const Vertex& b = t[(longest + 1) % 3];
  const Vertex& c = t[(longest + 2) % 3];
  // The new corner averages position, texture coordinates and colour alike, so the picture and its
  // shading run on across the cut.
  Vertex m;
  m.x = (a.x + b.x) / 2;
  m.y = (a.y + b.y) / 2;
  m.u = (a.u + b.u) / 2;
  m.v = (a.v + b.v) / 2;
  m.r = midByte(a.r, b.r);
  m.g = midByte(a.g, b.g);
  m.b = midByte(a.b, b.b);
  m.a = midByte(a.a, b.a);
  const Vertex first[3] = {a, m, c};
  const Vertex second[3] = {m, b, c};
  cutTriangle(first, depth + 1, out);
  cutTriangle(second, depth + 1, out);
}

// Copies any surface into straight-alpha RGBA pixels.
bool toImage(SDL_Surface* surface, Image* out, std::string* error) {
  // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the layout Image
  // uses.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    if (error) *error = sdlError();
    return false;
  }
  out->width = rgba->w;
  out->height = rgba->h;
  out->rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be longer than its pixels, while the image has
  // no padding.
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
  // A PNG needs its full signature of eight bytes; three are enough to tell a JPEG, so a shorter
  // read can still pass that test.
  if (n == 8 && std::memcmp(head, kPng, 8) == 0) return "PNG";
  if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return "JPG";
  return nullptr;
}

}  // namespace

bool readImageFile(const std::string& path, Image* out, std::string* error) {
  // The type comes from the content, so a picture with the wrong file extension still loads.
  const char* type = imageTypeOf(path);
  if (!type) {
    if (error) *error = "not a PNG or JPEG file";
    return false;
  }
  Size size;
  // The size is read from the header first, so an oversized picture is refused before memory is
  // spent on decoding it.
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
  // The 1 hands rw over to SDL_image, which closes it on failure as well; closing it here would
  // free it twice.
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
  // A path without a folder, or one directly under the root, needs no folder created.
  if (slash != std::string::npos && slash > 0 && !FileUtils::createDirectories(path.substr(0, slash))) {
    if (error) *error = "cannot create the folder of " + path;
    return false;
  }
  // The surface borrows the image's pixels without copying them, so the image has to outlive it.
  // Saving only reads them, hence the const_cast.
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
  // Held by a unique_ptr from the start, so an early return runs the destructor over whatever has
  // been created by then.
  std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
  device->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!device->surface_) {
    if (error) *error = sdlError();
    return nullptr;
  }
  // The renderer draws into surface_, so the surface has to outlive it; the destructor keeps that
  // order.
  device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
  if (!device->renderer_) {
    if (error) *error = sdlError();
    return nullptr;
  }
  device->ownsRenderer_ = true;
  device->software_ = true;
  device->width_ = width;
  device->height_ = height;
  // Applies to triangles without a texture; textured ones use the mode uploadTexture sets on the
  // texture.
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
  // The renderer remains the caller's: ownsRenderer_ is not set here, so the destructor leaves it
  // alone.
  device->renderer_ = renderer;
  device->width_ = width;
  device->height_ = height;
  SDL_RendererInfo info;
  // When the query fails the renderer is treated as not being software, and its triangles are
  // drawn without adjustment.
  device->software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Letterboxed at any window size; mouse positions arrive in these pixels.
  SDL_RenderSetLogicalSize(renderer, width, height);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (!device->initText(error)) return nullptr;
  return device;
}

bool SdlRenderDevice::initText(std::string* error) {
  // SDL_ttf counts its initialisations, so each device pairs its own TTF_Init with one TTF_Quit;
  // ttfStarted_ records that it succeeded.
  if (TTF_Init() != 0) {
    if (error) *error = TTF_GetError();
    return false;
  }
  ttfStarted_ = true;
  return true;
}

SdlRenderDevice::~SdlRenderDevice() {
  // The order matters: textures go while their renderer exists, fonts before SDL_ttf shuts down,
  // and the renderer before the surface it draws into.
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
  // SDL_ttf opens a font at one size, so every size of a file is an entry of its own.
  auto key = std::make_pair(path, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Emptying the cache closes fonts handed out earlier, so a returned TTF_Font must not be kept
  // across another call of this method.
  if (fonts_.size() >= kMaxFonts) {
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    fonts_.clear();
  }
  // Index 0 picks the first face when the file is a collection.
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
  // White glyphs take whatever colour the vertices give them when drawn.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  // The outline is a setting of the cached font, so it is reset before the error check; otherwise
  // the next text in this font would inherit it.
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
  // The row length assumes packed pixels, as toImage produces them.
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
  // The adjustments concern textured drawing by software renderers; everything else goes straight
  // to the call at the end.
  if (t && software_) {
    bool large = false;
    // Both scans stop at the first hit, so an ordinary batch costs one pass of each and is not
    // copied.
    for (int i = 0; i + 3 <= count && !large; i += 3) large = isLargeTriangle(vertices + i);
    bool turned = false;
    // Pairs are taken six vertices at a time from the start of the list, the way drawImage emits
    // its quads.
    for (int i = 0; i + 6 <= count && !turned; i += 6) turned = isQuarterTurnedRect(vertices + i);
    if (large || turned) {
      adjusted_.clear();
      if (large) {
        for (int i = 0; i + 3 <= count; i += 3) cutTriangle(vertices + i, 0, &adjusted_);
      } else {
        adjusted_.assign(vertices, vertices + count);
      }
      // The pieces are checked too: two of them may form such a rectangle.
      for (size_t i = 0; i + 6 <= adjusted_.size(); i += 6) {
        // Moving one corner by 1/512 of a pixel takes it off the shared edge, so the rectangle
        // test no longer holds, while the shift is too small to see.
        if (isQuarterTurnedRect(&adjusted_[i])) adjusted_[i].x += 1.f / 512;
      }
      SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(adjusted_.data()),
                         static_cast<int>(adjusted_.size()), nullptr, 0);
      return;
    }
  }
  SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), count, nullptr, 0);
}

// SDL queues its draw calls; flushing makes the frame's triangles reach the target even when
// present() does nothing.
void SdlRenderDevice::endFrame() { SDL_RenderFlush(renderer_); }

bool SdlRenderDevice::readPixels(Image* out) {
  int w = 0, h = 0;
  // Asks for the output's real pixel size, which can differ from the logical size given to
  // createForRenderer.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  out->width = w;
  out->height = h;
  out->rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  // By now out has been resized and zeroed, so a caller must go by the return value and not by
  // whether the image is empty.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->rgba.data(), w * 4) != 0)
    return false;
  // The frame is opaque; blending leaves rounding in the surface's alpha.
  for (size_t i = 3; i < out->rgba.size(); i += 4) out->rgba[i] = 255;
  return true;
}

void SdlRenderDevice::present() {
  // An offscreen device has no window; its finished frame stays in surface_ and is fetched with
  // readPixels.
  if (!ownsRenderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
