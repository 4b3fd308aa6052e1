// The host: the platform glue of a device build. Headless by default; with
// --window the game shows in a desktop window, and --screenshot writes
// chosen frames as PNG files (off screen unless windowed). Creates the
// game's application, runs its launch and then the frame loop, and maps
// signals to the life cycle: SIGINT/SIGTERM quit, SIGTSTP-free
// SIGUSR1/SIGUSR2 send the game to the background and back.
#include <signal.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "HostDisplay.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace {

std::atomic<int> g_lifeCycleRequest{0};  // 1 background, 2 foreground

void onQuitSignal(int) {
  if (auto* app = engine::Application::getInstance()) app->requestQuit();
}

void onLifeCycleSignal(int sig) { g_lifeCycleRequest.store(sig == SIGUSR1 ? 1 : 2); }

bool parseSize(const std::string& text, float* w, float* h) {
  int iw = 0, ih = 0;
  char x = 0;
  if (std::sscanf(text.c_str(), "%d%c%d", &iw, &x, &ih) != 3 || (x != 'x' && x != 'X') || iw <= 0 ||
      ih <= 0) {
    return false;
  }
  *w = static_cast<float>(iw);
  *h = static_cast<float>(ih);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"velto-host: runs the game headless"};
  long long frames = 0;
  bool realTime = false;
  bool syslog = false;
  std::string frameSize = "1280x720";
  long long backgroundAt = -1;
  long long foregroundAt = -1;
  cli.add_option("--frames", frames, "Frames to run; 0 runs until interrupted or the game ends")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--realtime", realTime,
               "Pace frames in real time (default: as fast as possible with --frames)");
  cli.add_flag("--syslog", syslog, "Also send the log to syslog");
  cli.add_option("--frame-size", frameSize, "Screen size in pixels, WxH")->capture_default_str();
  cli.add_option("--background-at", backgroundAt, "Send the game to the background before this frame");
  cli.add_option("--foreground-at", foregroundAt, "Bring the game back before this frame");
  HostDisplay::Options display;
  std::vector<std::string> screenshots;
  cli.add_flag("--window", display.window, "Show the game in a window (mouse = touches; close to quit)");
  cli.add_option("--screenshot", screenshots, "Write frame FRAME as a PNG file: FRAME:PATH (repeatable)");
  cli.add_option("--font", display.font, "TrueType font for texts whose font is missing (default: found)");
  CLI11_PARSE(cli, argc, argv);

  float width = 0, height = 0;
  if (!parseSize(frameSize, &width, &height)) {
    std::fprintf(stderr, "velto-host: --frame-size must look like 1280x720\n");
    return 2;
  }
  for (const std::string& spec : screenshots) {
    Screenshot shot;
    std::string error;
    if (!parseScreenshot(spec, &shot, &error)) {
      std::fprintf(stderr, "velto-host: %s\n", error.c_str());
      return 2;
    }
    if (frames > 0 && shot.frame > frames) {
      std::fprintf(stderr, "velto-host: --screenshot frame %lld is past --frames %lld\n", shot.frame, frames);
      return 2;
    }
    display.screenshots.push_back(shot);
  }
  if (!display.font.empty() && !engine::FileUtils::exists(display.font)) {
    std::fprintf(stderr, "velto-host: --font %s: no such file\n", display.font.c_str());
    return 2;
  }
  if (syslog || std::getenv("VELTO_SYSLOG")) engine::setSyslogEnabled(true);
  engine::Director::getInstance()->setFrameSize(width, height);
  std::unique_ptr<HostDisplay> shown;
  if (display.window || !display.screenshots.empty()) {
    display.width = static_cast<int>(width);
    display.height = static_cast<int>(height);
    std::string error;
    shown = HostDisplay::create(display, &error);
    if (!shown) {
      std::fprintf(stderr, "velto-host: cannot %s: %s\n",
                   display.window ? "open a window" : "draw off screen", error.c_str());
      return 1;
    }
    // Without a window, screenshots end the run at the last one.
    if (!display.window && frames == 0) frames = shown->lastScreenshotFrame();
  }

  std::unique_ptr<AppDelegate> app(createApplication());
  ::signal(SIGINT, onQuitSignal);
  ::signal(SIGTERM, onQuitSignal);
  ::signal(SIGUSR1, onLifeCycleSignal);
  ::signal(SIGUSR2, onLifeCycleSignal);

  engine::Application::RunOptions options;
  options.frames = frames;
  // Without a frame count the host stands in for a device: real time.
  options.pacing = (realTime || frames == 0) ? engine::Application::Pacing::RealTime
                                             : engine::Application::Pacing::AsFastAsPossible;
  options.beforeFrame = [&](long long i) {
    if (i == backgroundAt) app->enterBackground();
    if (i == foregroundAt) app->enterForeground();
    int request = g_lifeCycleRequest.exchange(0);
    if (request == 1) app->enterBackground();
    if (request == 2) app->enterForeground();
    if (shown) shown->beforeFrame(*app);
  };
  if (shown) options.afterFrame = [&](long long i) { shown->afterFrame(i + 1); };
  int code = app->run(options);
  if (shown && shown->failedScreenshots() > 0 && code == 0) code = 1;
  engine::log("velto-host: %lld frames run, exit code %d", app->getIterationsRun(), code);
  return code;
}
