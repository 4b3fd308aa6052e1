// The host: the platform glue of a device build. Headless by default; with
// --window the game shows in a desktop window, and --screenshot writes
// chosen frames as PNG files (off screen unless windowed). Checks its
// folders, creates the game's application, runs its launch and then the
// frame loop, and maps signals to the life cycle: SIGINT/SIGTERM quit,
// SIGUSR1/SIGUSR2 send the game to the background and back. Exit status:
// the game's (0; 1 when the launch failed or a screenshot could not be
// written, or --quit-in-city and the city never showed; 3 when its
// settings could not be saved); 2 on bad arguments or unusable folders.
// --account-service and --content-server point the client at a deployment;
// --auto-login taps the login screen's enter button (AutoLogin) and
// --quit-in-city ends the run once the main city shows.
#include <signal.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/CommandLine.h"
#include "AutoLogin.h"
#include "HostDisplay.h"
#include "Platform/GameProxy.h"
#include "ServerAddresses.h"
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

// Screens larger than this are not a device.
constexpr int kMaxFrameSide = 16384;

// "WxH" with 1 <= W, H <= kMaxFrameSide and nothing after it.
bool parseSize(const std::string& text, float* w, float* h) {
  int iw = 0, ih = 0;
  char x = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%n", &iw, &x, &ih, &consumed) != 3 ||
      consumed != static_cast<int>(text.size()) || (x != 'x' && x != 'X') || iw <= 0 || ih <= 0 ||
      iw > kMaxFrameSide || ih > kMaxFrameSide) {
    return false;
  }
  *w = static_cast<float>(iw);
  *h = static_cast<float>(ih);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"velto-host: runs the game headless", "velto-host"};
  long long frames = 0;
  bool realTime = false;
  bool syslog = false;
  std::string frameSize = "1280x720";
  std::string package = cmdline::defaultPackageDir();
  std::string writable = engine::FileUtils::defaultWritablePath();
  long long backgroundAt = -1;
  long long foregroundAt = -1;
  cli.add_option("--frames", frames, "Frames to run; 0 runs until interrupted or the game ends")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--realtime", realTime,
               "Pace frames in real time (default: as fast as possible with --frames)");
  cli.add_flag("--syslog", syslog, "Also send the log to syslog");
  cli.add_option("--frame-size", frameSize, "Screen size in pixels, WxH (each 1 to 16384)")
      ->capture_default_str();
  cli.add_option("--package", package, "Package folder holding velto/ (default $VELTO_PACKAGE_DIR)")
      ->capture_default_str();
  cli.add_option("--writable", writable, "Folder the game writes (default $VELTO_WRITABLE_PATH)")
      ->capture_default_str();
  cli.add_option("--background-at", backgroundAt, "Send the game to the background before this frame")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--foreground-at", foregroundAt,
                 "Bring the game back before this frame (after --background-at)")
      ->check(CLI::NonNegativeNumber);
  HostDisplay::Options display;
  std::vector<std::string> screenshots;
  cli.add_flag("--window", display.window, "Show the game in a window (mouse = touches; close to quit)");
  cli.add_option("--screenshot", screenshots, "Write frame FRAME as a PNG file: FRAME:PATH (repeatable)");
  cli.add_option("--font", display.font, "TrueType font for texts whose font is missing (default: found)");
  std::string accountService;
  std::string contentServer;
  bool autoLogin = false;
  bool quitInCity = false;
  cli.add_option(
      "--account-service", accountService,
      "Account service to sign in at and list the game servers, http://HOST:PORT (kept in the settings)");
  cli.add_option(
      "--content-server", contentServer,
      "Content server of the updates and the notice, http://HOST:PORT[/PATH] (kept in the settings)");
  cli.add_flag("--auto-login", autoLogin, "Tap the login screen's enter button whenever it shows");
  cli.add_flag("--quit-in-city", quitInCity,
               "End the run once the main city shows (exit code 1 when the run ends before)");
  if (int status = cmdline::parse(cli, argc, argv); status != cmdline::kContinue) return status;

  float width = 0, height = 0;
  if (!parseSize(frameSize, &width, &height)) {
    return cmdline::usageError(cli,
                               "--frame-size must look like 1280x720, each side 1 to 16384: " + frameSize);
  }
  if (foregroundAt >= 0 && (backgroundAt < 0 || foregroundAt <= backgroundAt)) {
    return cmdline::usageError(cli, "--foreground-at needs an earlier --background-at");
  }
  if (frames > 0 && (backgroundAt >= frames || foregroundAt >= frames)) {
    return cmdline::usageError(
        cli, "--background-at and --foreground-at must be below --frames (" + std::to_string(frames) + ")");
  }
  for (const std::string& spec : screenshots) {
    Screenshot shot;
    std::string error;
    if (!parseScreenshot(spec, &shot, &error)) return cmdline::usageError(cli, error);
    if (frames > 0 && shot.frame > frames) {
      return cmdline::usageError(cli, "--screenshot frame " + std::to_string(shot.frame) +
                                          " is past --frames " + std::to_string(frames));
    }
    display.screenshots.push_back(shot);
  }
  if (!display.font.empty() && !engine::FileUtils::exists(display.font)) {
    return cmdline::usageError(cli, "--font " + display.font + ": no such file");
  }
  if (std::string why = cmdline::checkPackageDir(package); !why.empty()) {
    std::fprintf(stderr, "velto-host: %s\n", why.c_str());
    return cmdline::kUsageError;
  }
  if (std::string why = cmdline::prepareWritableDir(writable); !why.empty()) {
    std::fprintf(stderr, "velto-host: %s\n", why.c_str());
    return cmdline::kUsageError;
  }
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(package);
  engine::FileUtils::getInstance()->setWritablePath(writable);
  // Into the settings of that writable folder.
  for (const auto& [url, use] : {std::make_pair(&accountService, &ServerAddresses::useAccountService),
                                 std::make_pair(&contentServer, &ServerAddresses::useContentServer)}) {
    std::string error;
    if (!url->empty() && !use(*url, &error)) return cmdline::usageError(cli, error);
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
  auto lifeCycle = [&](bool background, long long frame, const char* cause) {
    engine::log("velto-host: %s before frame %lld (%s)",
                background ? "to the background" : "back to the foreground", frame, cause);
    if (background) {
      app->enterBackground();
    } else {
      app->enterForeground();
    }
  };
  options.beforeFrame = [&](long long i) {
    if (i == backgroundAt) lifeCycle(true, i, "--background-at");
    if (i == foregroundAt) lifeCycle(false, i, "--foreground-at");
    int request = g_lifeCycleRequest.exchange(0);
    if (request == 1) lifeCycle(true, i, "SIGUSR1");
    if (request == 2) lifeCycle(false, i, "SIGUSR2");
    if (shown) shown->beforeFrame(*app);
  };
  AutoLogin login(autoLogin ? AutoLogin::Enter::Tap : AutoLogin::Enter::Leave);
  options.afterFrame = [&](long long i) {
    if (shown) shown->afterFrame(i + 1);
    if (!autoLogin && !quitInCity) return;
    login.afterFrame();
    if (quitInCity && login.inCity()) app->requestQuit();
  };
  int code = app->run(options);
  // The channel stand-in's thread ends before the libraries it uses do.
  GameProxy::shutdown();
  if (shown && shown->failedScreenshots() > 0 && code == 0) code = 1;
  if (quitInCity && !login.inCity() && code == 0) {
    std::fprintf(stderr, "velto-host: the run ended before the main city showed\n");
    code = 1;
  }
  engine::log("velto-host: %lld frames run, exit code %d", app->getIterationsRun(), code);
  return code;
}
