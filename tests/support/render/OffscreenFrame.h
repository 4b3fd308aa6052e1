// Render tests draw real frames: an off-screen SDL software renderer
// installed on the director (no display needed), the Chinese font the
// system has as the default font, and helpers to read pixels by design
// coordinates. Built into the render suites only, which link the SDL
// backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/renderer/RenderDevice.h"
#include "engine/renderer/Renderer.h"

namespace engine {
class Scene;
}

namespace rendertest {

// The background every frame is cleared to.
inline const engine::Color4B kBlack(0, 0, 0, 255);

class OffscreenFrame {
 public:
  // A frame of `width` x `height` pixels showing a design area of the same
  // size (one design unit per pixel) unless a design size is given
  // (stretched over the frame). Resets the director and runs an empty
  // scene at once.
  OffscreenFrame(int width, int height, float designWidth = 0, float designHeight = 0);
  // A frame for the director as it stands (a session's scene, frame and
  // design size): only the renderer is installed.
  struct KeepDirector {};
  OffscreenFrame(int width, int height, KeepDirector);
  ~OffscreenFrame();
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  engine::Renderer& renderer() { return *renderer_; }
  engine::Scene* scene() const;

  // Runs `frames` director frames and returns what the last one drew.
  engine::Image draw(int frames = 1);
  // The last frame drawn, as it stands.
  engine::Image read();

 private:
  bool install(int width, int height);

  std::unique_ptr<engine::Renderer> renderer_;
  std::string error_;
};

// The pixel under a design point of a one-unit-per-pixel frame (y up).
engine::Color4B at(const engine::Image& image, float x, float y);
// Every channel within `tolerance`.
::testing::AssertionResult near(const engine::Color4B& actual, const engine::Color4B& expected,
                                int tolerance = 1);
// Pixels that differ from the colour of the top-left one.
size_t nonUniformPixels(const engine::Image& image);
// Writes `image` as NAME into the folder VELTO_SCREENSHOT_DIR names (when
// set), for a person to look at what a test drew.
void keep(const engine::Image& image, const std::string& name);

}  // namespace rendertest
