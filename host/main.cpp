// The headless host: the platform glue of a device build, without a window.
// Creates the game's application, runs its launch and then the frame loop,
// and maps signals to the life cycle: SIGINT/SIGTERM quit, SIGTSTP-free
// SIGUSR1/SIGUSR2 send the game to the background and back.
#include <signal.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <cstdio>
#include <memory>

#include "App/AppDelegate.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"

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
  CLI11_PARSE(cli, argc, argv);

  float width = 0, height = 0;
  if (!parseSize(frameSize, &width, &height)) {
    std::fprintf(stderr, "velto-host: --frame-size must look like 1280x720\n");
    return 2;
  }
  if (syslog || std::getenv("VELTO_SYSLOG")) engine::setSyslogEnabled(true);
  engine::Director::getInstance()->setFrameSize(width, height);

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
  };
  int code = app->run(options);
  engine::log("velto-host: %lld frames run, exit code %d", app->getIterationsRun(), code);
  return code;
}
