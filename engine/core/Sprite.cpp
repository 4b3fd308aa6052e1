/*
 * Resolves a picture name to a file, learns the pixel size from the file's header bytes alone, and
 * draws the chosen part of the picture into the node's content box. setTexture() stores the name,
 * path and size, then resets the texture rectangle, which also sets the content size. draw() later
 * asks the renderer for the texture of the stored path and does nothing without an active renderer
 * or a picture.
 */
#include "engine/core/Sprite.h"

#include <cstdio>
#include <memory>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool jpegSize(FILE* f, Size* size) {
  // Walk the markers up to a start-of-frame segment.
  unsigned char h[2];
  // The caller has already read the first bytes, so go back to just after the two-byte
  // start-of-image marker.
  if (std::fseek(f, 2, SEEK_SET) != 0) return false;
  for (int guard = 0; guard < 1000; ++guard) {
    if (std::fread(h, 1, 2, f) != 2 || h[0] != 0xFF) return false;
    unsigned char marker = h[1];
    // These markers stand alone. Reading a length after one would take bytes of the next marker
    // and lose the position.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    unsigned char lenBytes[2];
    if (std::fread(lenBytes, 1, 2, f) != 2) return false;
    int len = (lenBytes[0] << 8) | lenBytes[1];
    // The length counts its own two bytes: 00 10 is 16, leaving 14 to skip. A value below 2 would
    // seek backwards.
    if (len < 2) return false;
    // C4, C8 and CC lie inside the range but do not start a frame, so they carry no picture size.
    bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      unsigned char d[5];
      if (std::fread(d, 1, 5, f) != 5) return false;
      // d[0] is the sample precision, and height comes before width: 08 01 E0 02 80 is 640 wide
      // and 480 high.
      int height = (d[1] << 8) | d[2];
      int width = (d[3] << 8) | d[4];
      if (width <= 0 || height <= 0) return false;
      *size = Size(static_cast<float>(width), static_cast<float>(height));
      return true;
    }
    if (std::fseek(f, len - 2, SEEK_CUR) != 0) return false;
  }
  return false;
}

}  // namespace

bool Sprite::readImageSize(const std::string& fullPath, Size* size) {
  std::unique_ptr<FILE, FileCloser> f(std::fopen(fullPath.c_str(), "rb"));
  if (!f) return false;
  unsigned char head[24];
  size_t n = std::fread(head, 1, sizeof head, f.get());
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n == sizeof head && std::equal(kPng, kPng + 8, head) && std::equal(head + 12, head + 16, "IHDR")) {
    uint32_t w = be32(head + 16);
    uint32_t h = be32(head + 20);
    // 65536 is still accepted, 65537 is not.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
    *size = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
  }
  if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return jpegSize(f.get(), size);
  return false;
}

Sprite* Sprite::create() { return finishCreate(new Sprite(), &Sprite::init); }

Sprite* Sprite::create(const std::string& filename) {
  return finishCreate(new Sprite(), &Sprite::initWithFile, filename);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  Sprite* s = create(filename);
  // Must follow the load, which sets the rectangle to the whole picture.
  if (s) s->setTextureRect(rect);
  return s;
}

bool Sprite::init() {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool Sprite::initWithFile(const std::string& filename) {
  init();
  return setTexture(filename);
}

bool Sprite::setTexture(const std::string& filename) {
  std::string full =
      filename.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(filename);
  if (full.empty()) {
    log("Sprite: image not found: \"%s\"", filename.c_str());
    return false;
  }
  Size size;
  // An unreadable header does not fail the call: the new picture is kept with the size left at its
  // default.
  if (!readImageSize(full, &size)) log("Sprite: cannot read the size of \"%s\"", full.c_str());
  fileName_ = filename;
  fullPath_ = full;
  textureSize_ = size;
  setTextureRect(Rect(0, 0, size.width, size.height));
  return true;
}

Texture2D* Sprite::getDrawTexture(Renderer& renderer, TextureVariant variant) {
  if (fullPath_.empty()) return nullptr;
  return renderer.texture(slot_, fullPath_, variant);
}

void Sprite::draw() {
  Renderer* renderer = Renderer::active();
  if (!renderer) return;
  Texture2D* texture = getDrawTexture(*renderer, Renderer::variantOf(this));
  if (!texture) return;
  const Size& size = getContentSize();
  renderer->drawImage(texture, Rect(0, 0, size.width, size.height), textureRect_, Renderer::colorOf(this),
                      flippedX_, flippedY_);
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  setContentSize(rect.size);
}

}  // namespace engine
