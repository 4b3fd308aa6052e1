/*
 * Sets up what the host draws on and serves it around each frame. create picks a windowed or an
 * off-screen SDL device, wraps it in a renderer and installs that on the director. From then on
 * beforeFrame passes window events on to the application, and afterFrame saves the pictures that
 * are due before it presents the frame. Both work from the options copied at creation, whose list
 * of pictures addScreenshot may extend between frames.
 */
#include "HostDisplay.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/sdl/FontLookup.h"
#include "engine/renderer/sdl/SdlRenderDevice.h"

// The first colon splits the text, so the path may hold more of them. --dump-ui and --press-key
// are parsed here too; for the latter the path carries a key name. `out` is written only on
// success.
bool parseScreenshot(const std::string& spec, Screenshot* out, std::string* error, const std::string& option,
                     const std::string& example) {
  size_t colon = spec.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= spec.size()) {
    *error = option + " must look like " + example;
    return false;
  }
  std::string number = spec.substr(0, colon);
  char* end = nullptr;
  // strtoll stops at the first character it cannot use: "120" ends at the terminator and passes,
  // "12x" stops at the x and is refused, "0" falls below the first frame.
  long long frame = std::strtoll(number.c_str(), &end, 10);
  if (*end != '\0' || frame < 1) {
    *error = option + " frame must be a whole number from 1, got \"" + number + "\"";
    return false;
  }
  out->frame = frame;
  out->path = spec.substr(colon + 1);
  return true;
}

std::unique_ptr<HostDisplay> HostDisplay::create(const Options& options, std::string* error) {
  std::unique_ptr<HostDisplay> display(new HostDisplay());
  display->options_ = options;
  std::unique_ptr<engine::SdlRenderDevice> device;
  if (options.window) {
    display->window_ = engine::DesktopWindow::open("velto", options.width, options.height, error);
    if (!display->window_) return nullptr;
    device = engine::SdlRenderDevice::createForRenderer(display->window_->getSdlRenderer(), options.width,
                                                        options.height, error);
  } else {
    device = engine::SdlRenderDevice::createOffscreen(options.width, options.height, error);
  }
  // Returning here destroys `display`, which also closes a window opened above.
  if (!device) return nullptr;
  display->renderer_ = std::make_unique<engine::Renderer>(std::move(device));
  std::string source = "--font";
  std::string font = options.font.empty() ? engine::findChineseFont(&source) : options.font;
  if (font.empty()) {
    engine::log(
        "velto-host: no Chinese font found (install fonts-wqy-microhei or set VELTO_FONT); texts "
        "without a font file of their own are not drawn");
  } else {
    engine::log("velto-host: default font %s (%s)", font.c_str(), source.c_str());
  }
  display->renderer_->setDefaultFontPath(font);
  engine::Director::getInstance()->setRenderer(display->renderer_.get());
  return display;
}

HostDisplay::~HostDisplay() {
  // The renderer removes itself from the director and frees its textures
  // before the window's renderer goes.
  renderer_.reset();
  window_.reset();
}

void HostDisplay::beforeFrame(engine::Application& app, long long frame) {
  if (!window_) return;
  // Keys go in before pumpEvents, so this frame's pump finds them queued. `frame` counts from 0
  // here, unlike in afterFrame: 120:F12 is pressed once 120 frames have run, ahead of picture 121.
  for (const Screenshot& key : options_.keys) {
    if (key.frame != frame) continue;
    if (window_->pressKey(key.path)) {
      engine::log("velto-host: %s pressed before frame %lld", key.path.c_str(), frame);
    } else {
      engine::log("velto-host: cannot press %s before frame %lld", key.path.c_str(), frame);
    }
  }
  switch (window_->pumpEvents()) {
    case engine::DesktopWindow::Change::Minimized:
      app.enterBackground();
      break;
    case engine::DesktopWindow::Change::Restored:
      app.enterForeground();
      break;
    case engine::DesktopWindow::Change::None:
      break;
  }
  if (window_->isCloseRequested()) app.requestQuit();
}

bool HostDisplay::takeUiTreeRequest() { return window_ && window_->takeUiTreeRequest(); }

void HostDisplay::afterFrame(long long framesRun) {
  for (const Screenshot& shot : options_.screenshots) {
    if (shot.frame != framesRun) continue;
    engine::Image image;
    std::string error;
    // Must come before present: SDL leaves the back buffer undefined once it has been presented.
    if (!renderer_->getDevice()->readPixels(&image)) {
      error = "the frame could not be read";
    } else if (engine::writePng(image, shot.path, &error)) {
      engine::log("velto-host: frame %lld written to %s", framesRun, shot.path.c_str());
      continue;
    }
    // A failed picture does not stop the run or the pictures after it; main turns the count into
    // exit status 1 if the run itself ended with 0.
    ++failed_;
    engine::log("velto-host: cannot write the screenshot of frame %lld to %s: %s", framesRun,
                shot.path.c_str(), error.c_str());
  }
  renderer_->getDevice()->present();
}

long long HostDisplay::lastScreenshotFrame() const {
  // The list need not be sorted: frames 120 and 60 give 120. main takes this as the length of a
  // windowless run that was given no frame count.
  long long last = 0;
  for (const Screenshot& shot : options_.screenshots) last = std::max(last, shot.frame);
  return last;
}
