/*
 * Draws the director's scene with an SDL device that needs no window and hands the pixels back as
 * an image. The renderer belongs to this object while the director is only given a raw pointer, so
 * the object must live as long as frames are run with it. When the device cannot be made, the
 * renderer stays null: ok() is false, error() holds the reason, and draw() and read() return empty
 * images.
 */
#include "support/render/OffscreenFrame.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/renderer/sdl/FontLookup.h"
#include "engine/renderer/sdl/SdlRenderDevice.h"
#include "support/PngFile.h"

namespace rendertest {

OffscreenFrame::OffscreenFrame(int width, int height, float designWidth, float designHeight) {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
  // Each axis falls back to the frame by itself: a 200 x 100 frame with a design width of 400 and
  // no height shows 400 x 100 units, squeezed in x only.
  director->setDesignResolutionSize(designWidth > 0 ? designWidth : static_cast<float>(width),
                                    designHeight > 0 ? designHeight : static_cast<float>(height),
                                    engine::ResolutionPolicy::EXACT_FIT);
  if (!install(width, height)) return;
  director->runWithScene(engine::Scene::create());
  director->runFrames(1);
}

// The director is kept only at the start: the destructor resets it here too, so the session's
// scene ends with this object.
OffscreenFrame::OffscreenFrame(int width, int height, KeepDirector) { install(width, height); }

bool OffscreenFrame::install(int width, int height) {
  auto device = engine::SdlRenderDevice::createOffscreen(width, height, &error_);
  if (!device) return false;
  renderer_ = std::make_unique<engine::Renderer>(std::move(device));
  renderer_->setDefaultFontPath(engine::findChineseFont());
  engine::Director::getInstance()->setRenderer(renderer_.get());
  return true;
}

OffscreenFrame::~OffscreenFrame() {
  engine::Director::getInstance()->reset();  // nodes go before the device
  renderer_.reset();
}

engine::Scene* OffscreenFrame::scene() const { return engine::Director::getInstance()->getRunningScene(); }

engine::Image OffscreenFrame::draw(int frames) {
  engine::Image image;
  if (!renderer_) return image;
  engine::Director::getInstance()->runFrames(frames);
  return read();
}

engine::Image OffscreenFrame::read() {
  engine::Image image;
  if (renderer_) renderer_->getDevice()->readPixels(&image);
  return image;
}

// Image rows count from the top while design y counts from the bottom, hence the flip: in an image
// 100 high, y 0 reads row 99 and y 10.7 is cut to 10 and reads row 89.
engine::Color4B at(const engine::Image& image, float x, float y) {
  return image.pixel(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
}

::testing::AssertionResult near(const engine::Color4B& a, const engine::Color4B& e, int tolerance) {
  // A difference equal to the tolerance still passes; with 1, a channel of 254 matches 255 and 253
  // does not.
  auto off = [tolerance](int x, int y) { return std::abs(x - y) > tolerance; };
  if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a)) {
    return ::testing::AssertionFailure() << "pixel (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b)
                                         << ", " << int(a.a) << ") is not (" << int(e.r) << ", " << int(e.g)
                                         << ", " << int(e.b) << ", " << int(e.a) << ") within " << tolerance;
  }
  return ::testing::AssertionSuccess();
}

size_t nonUniformPixels(const engine::Image& image) {
  if (image.empty()) return 0;
  size_t n = 0;
  // Starts at the second pixel because the first is the reference. A result of 0 means one flat
  // colour or an empty image.
  for (size_t i = 4; i + 3 < image.rgba.size(); i += 4) {
    if (std::memcmp(&image.rgba[i], &image.rgba[0], 4) != 0) ++n;
  }
  return n;
}

void keep(const engine::Image& image, const std::string& name) {
  // Without the variable nothing is written, so ordinary runs leave no files behind.
  if (const char* dir = std::getenv("VELTO_SCREENSHOT_DIR"))
    testenv::writePng(std::string(dir) + "/" + name, image);
}

}  // namespace rendertest
