// What the desktop host shows: a window (--window) and pictures of chosen
// frames (--screenshot FRAME:PATH), drawn by the engine's renderer over the
// SDL backend. Without a window the frames are drawn off screen by SDL's
// software renderer, so screenshots need no display. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
class DesktopWindow;
class Renderer;
}  // namespace engine

struct Screenshot {
  long long frame = 0;  // 1 = the picture after the first frame
  std::string path;
};

// "FRAME:PATH" with FRAME >= 1; false (with `error`, naming `option` and
// showing `example`) otherwise.
bool parseScreenshot(const std::string& spec, Screenshot* out, std::string* error,
                     const std::string& option = "--screenshot", const std::string& example = "120:shot.png");

class HostDisplay {
 public:
  struct Options {
    bool window = false;
    int width = 1280, height = 720;
    std::vector<Screenshot> screenshots;
    std::string font;  // empty: a Chinese font found on the system
    // Keys pressed in the window before a frame (the path is the key's
    // name, "F12", checked by DesktopWindow::isKeyName): scripted input
    // through the window's own event queue.
    std::vector<Screenshot> keys;
  };

  // Null (with `error`) when the window or the off-screen surface cannot be
  // made. Installs its renderer on the director.
  static std::unique_ptr<HostDisplay> create(const Options& options, std::string* error);
  ~HostDisplay();

  // Window events become input (with the keys pressed before `frame`); a
  // closed window asks the application to quit, minimising sends it to the
  // background.
  void beforeFrame(engine::Application& app, long long frame);
  // Writes the screenshots due after frame `framesRun`, then shows the frame.
  void afterFrame(long long framesRun);
  // One more screenshot, of a frame still to come.
  void addScreenshot(const Screenshot& shot) { options_.screenshots.push_back(shot); }
  // The window's F12 was pressed since the last call (never without a window).
  bool takeUiTreeRequest();
  // The last frame any screenshot asks for (0: none).
  long long lastScreenshotFrame() const;
  int failedScreenshots() const { return failed_; }

 private:
  HostDisplay() = default;

  Options options_;
  std::unique_ptr<engine::DesktopWindow> window_;  // declared first: destroyed last
  std::unique_ptr<engine::Renderer> renderer_;
  int failed_ = 0;
};
