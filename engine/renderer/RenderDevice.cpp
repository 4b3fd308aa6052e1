/*
 * Handles texture ownership for drawing backends, which supply the actual upload and destroy
 * calls. Device and texture point at each other: a dying texture frees its handle and leaves the
 * device's set, while a device shutting down frees all handles and clears the back pointers.
 * Whichever goes first, each handle is freed once.
 */
#include "engine/renderer/RenderDevice.h"

#include <cassert>

namespace engine {

Color4B Image::pixel(int x, int y) const {
  // Coordinates outside the image give a default colour instead of reading out of bounds.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color4B();
  const uint8_t* p =
      &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return Color4B(p[0], p[1], p[2], p[3]);
}

Texture2D::~Texture2D() {
  // Null once the device has released its textures; the handle is already freed then.
  if (device_) {
    device_->textures_.erase(this);
    device_->destroyTexture(handle_);
  }
}

RenderDevice::~RenderDevice() {
  // A backend that forgot releaseAllTextures() would leave handles it can no
  // longer free; they are at least detached here.
  assert(textures_.empty() && "backends release their textures in their destructor");
  for (Texture2D* t : textures_) t->device_ = nullptr;
}

RefPtr<Texture2D> RenderDevice::createTexture(const Image& image, TextureVariant variant) {
  // The buffer must hold exactly four bytes per pixel, so a backend can upload it without checking
  // again.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    return nullptr;
  }
  void* handle = uploadTexture(image);
  if (!handle) return nullptr;
  RefPtr<Texture2D> texture(new Texture2D());
  texture->release();  // the RefPtr holds the only reference
  texture->device_ = this;
  texture->handle_ = handle;
  texture->width_ = image.width;
  texture->height_ = image.height;
  texture->variant_ = variant;
  textures_.insert(texture.get());
  return texture;
}

RefPtr<Texture2D> RenderDevice::snapshot() {
  Image image;
  // The copy has the size of the image read back.
  if (!readPixels(&image)) return nullptr;
  return createTexture(image);
}

void RenderDevice::releaseAllTextures() {
  for (Texture2D* t : textures_) {
    destroyTexture(t->handle_);
    t->handle_ = nullptr;
    t->device_ = nullptr;
  }
  textures_.clear();
}

Image greyscaleOf(const Image& image) {
  Image out = image;
  for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    float grey = 0.299f * out.rgba[i] + 0.587f * out.rgba[i + 1] + 0.114f * out.rgba[i + 2];
    // Adding 0.5 rounds to nearest, and the cap keeps white at 255. For (100, 150, 200) the sum is
    // 140.75, giving 141.
    auto g = static_cast<uint8_t>(grey + 0.5f > 255.f ? 255.f : grey + 0.5f);
    out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = g;
  }
  return out;
}

}  // namespace engine
