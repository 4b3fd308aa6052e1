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
// --quit-in-city ends the run once the main city shows. --autoplay plays
// the new-player tour (Autoplay): its steps and summary on standard output,
// exit status 4 when it got stuck (the reason and the UI tree on standard
// error); --guide-only stops it after the guide; --screenshots DIR saves one
// PNG per screen it visits. --dump-ui FRAME:PATH writes the UI tree after a
// frame, as F12 does in the window (into ui-tree-FRAME.json in the working
// folder); --press-key FRAME:KEY presses a key in the window, through its
// event queue.
#include <signal.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "App/AppDelegate.h"
#include "App/CommandLine.h"
#include "AutoLogin.h"
#include "Autoplay.h"
#include "HostDisplay.h"
#include "Platform/GameProxy.h"
#include "ServerAddresses.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/ui/UiTree.h"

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
  const auto started = std::chrono::steady_clock::now();
  auto wallSeconds = [started] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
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
  std::vector<std::string> keys;
  cli.add_option("--press-key", keys,
                 "With --window: press a key before frame FRAME, FRAME:KEY with SDL's key names (F12 writes "
                 "the UI tree; repeatable)");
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
  bool autoplay = false;
  double stuckSeconds = 30;
  double requestSeconds = 30;
  std::string screenshotDir;
  std::vector<std::string> uiDumps;
  cli.add_flag("--autoplay", autoplay,
               "Play the new-player tour through the screens (exit code 4 when it gets stuck)");
  cli.add_option("--stuck-seconds", stuckSeconds,
                 "With --autoplay: game seconds without progress that stop it")
      ->check(CLI::Range(1.0, 3600.0))
      ->capture_default_str();
  bool guideOnly = false;
  cli.add_flag("--guide-only", guideOnly,
               "With --autoplay: follow the new-player guide and stop before the tour");
  cli.add_option("--request-seconds", requestSeconds,
                 "With --autoplay: wall seconds a game-server request may stay unanswered before it stops")
      ->check(CLI::Range(1.0, 3600.0))
      ->capture_default_str();
  cli.add_option("--screenshots", screenshotDir, "With --autoplay: one PNG per screen visited, into DIR");
  cli.add_option("--dump-ui", uiDumps,
                 "Write the UI tree after frame FRAME as JSON: FRAME:PATH (repeatable)");
  if (int status = cmdline::parse(cli, argc, argv); status != cmdline::kContinue) return status;
  if (!screenshotDir.empty() && !autoplay) return cmdline::usageError(cli, "--screenshots needs --autoplay");
  if (guideOnly && !autoplay) return cmdline::usageError(cli, "--guide-only needs --autoplay");
  std::vector<Screenshot> dumps;
  for (const std::string& spec : uiDumps) {
    Screenshot dump;
    std::string error;
    if (!parseScreenshot(spec, &dump, &error, "--dump-ui", "120:tree.json"))
      return cmdline::usageError(cli, error);
    dumps.push_back(dump);
  }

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
  for (const std::string& spec : keys) {
    Screenshot key;
    std::string error;
    if (!parseScreenshot(spec, &key, &error, "--press-key", "120:F12"))
      return cmdline::usageError(cli, error);
    if (!display.window) return cmdline::usageError(cli, "--press-key needs --window");
    if (!engine::DesktopWindow::isKeyName(key.path))
      return cmdline::usageError(cli, "--press-key: no key is named \"" + key.path + "\"");
    display.keys.push_back(key);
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
  if (!screenshotDir.empty() && !engine::FileUtils::createDirectories(screenshotDir)) {
    std::fprintf(stderr, "velto-host: --screenshots %s: cannot make the folder\n", screenshotDir.c_str());
    return cmdline::kUsageError;
  }
  const bool screenshotsAnyway = !screenshotDir.empty();
  if (display.window || !display.screenshots.empty() || screenshotsAnyway) {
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
    if (!display.window && frames == 0 && !autoplay) frames = shown->lastScreenshotFrame();
  }

  std::unique_ptr<AppDelegate> app(createApplication());
  ::signal(SIGINT, onQuitSignal);
  ::signal(SIGTERM, onQuitSignal);
  ::signal(SIGUSR1, onLifeCycleSignal);
  ::signal(SIGUSR2, onLifeCycleSignal);

  engine::Application::RunOptions options;
  options.frames = frames;
  // Without a frame count the host stands in for a device: real time.
  // The bot plays headless as fast as it can (waiting on the network in
  // real time); in a window it plays at the pace a person watches.
  const bool fastBot = autoplay && !display.window;
  options.pacing = (realTime || (frames == 0 && !fastBot)) ? engine::Application::Pacing::RealTime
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
    if (shown) shown->beforeFrame(*app, i);
  };
  AutoLogin login(autoLogin ? AutoLogin::Enter::Tap : AutoLogin::Enter::Leave);
  std::unique_ptr<Autoplay> bot;
  long long framesDone = 0;
  if (autoplay) {
    Autoplay::Options playOptions;
    playOptions.stuckSeconds = stuckSeconds;
    playOptions.requestSeconds = requestSeconds;
    playOptions.tour = !guideOnly;
    bot = std::make_unique<Autoplay>(playOptions);
    bot->onStep = [](const Autoplay::Step& step) {
      std::printf("autoplay: %8.2fs  stage %d  %-24s %s%s%s\n", step.gameSeconds, step.stage + 1,
                  step.screen.c_str(), step.action.c_str(), step.answer.empty() ? "" : "  <- ",
                  step.answer.c_str());
      std::fflush(stdout);
    };
    if (!screenshotDir.empty()) {
      bot->onNewScreen = [&](const std::string& screen) {
        std::string file = screen;
        for (char& c : file) {
          if (c == '/') c = '-';
        }
        if (shown) shown->addScreenshot({framesDone, screenshotDir + "/" + file + ".png"});
      };
    }
  }
  auto writeUiTree = [](const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::ui::dumpUiTree();
    if (out.flush()) {
      engine::log("velto-host: the UI tree written to %s", path.c_str());
    } else {
      engine::log("velto-host: cannot write the UI tree to %s", path.c_str());
    }
  };
  options.afterFrame = [&](long long i) {
    framesDone = i + 1;
    for (const Screenshot& dump : dumps) {
      if (dump.frame == i + 1) writeUiTree(dump.path);
    }
    if (shown && shown->takeUiTreeRequest()) writeUiTree("ui-tree-" + std::to_string(i + 1) + ".json");
    if (bot) {
      // Before the display's turn: a screen's picture is this frame's, as
      // the bot saw it when it acted (its taps show from the next frame).
      bot->afterFrame();
      if (shown) shown->afterFrame(i + 1);
      if (bot->state() != Autoplay::State::Playing) app->requestQuit();
      if (options.pacing == engine::Application::Pacing::AsFastAsPossible && bot->wantsRealTime()) {
        std::this_thread::sleep_for(std::chrono::microseconds(1000000 / 60));
      }
      return;
    }
    if (shown) shown->afterFrame(i + 1);
    if (!autoLogin && !quitInCity) return;
    login.afterFrame();
    if (quitInCity && login.inCity()) app->requestQuit();
  };
  int code = app->run(options);
  // The channel stand-in's thread ends before the libraries it uses do.
  GameProxy::shutdown();
  if (shown && shown->failedScreenshots() > 0 && code == 0) code = 1;
  if (bot) {
    std::printf("autoplay: summary: %s, wall seconds %.1f\n", bot->summary().c_str(), wallSeconds());
    std::fflush(stdout);
    if (bot->state() == Autoplay::State::Stuck) {
      std::fprintf(stderr, "velto-host: autoplay stuck: %s\nvelto-host: the UI tree:\n%s",
                   bot->stuckReason().c_str(), bot->stuckDump().c_str());
      if (code == 0) code = 4;
    } else if (bot->state() == Autoplay::State::Playing && code == 0) {
      std::fprintf(stderr, "velto-host: the run ended before the tour did\n");
      code = 1;
    }
    bot.reset();
  }
  if (quitInCity && !login.inCity() && code == 0) {
    std::fprintf(stderr, "velto-host: the run ended before the main city showed\n");
    code = 1;
  }
  engine::log("velto-host: %lld frames run, exit code %d", app->getIterationsRun(), code);
  return code;
}
