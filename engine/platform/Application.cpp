/*
 * Takes a program from launch through its frames to shutdown, and passes background and foreground
 * changes to its virtual hooks. run() launches first, then steps the director until a quit
 * request, the director's end or the frame limit stops it, and finally saves the settings.
 * Entering the background saves them too, after the program's hook has had its chance to change
 * them.
 */
#include "engine/platform/Application.h"

#include <cassert>
#include <chrono>
#include <thread>

#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
}  // namespace

Application::Application() {
  assert(g_instance == nullptr && "only one application at a time");
  g_instance = this;
}

Application::~Application() {
  // With assertions compiled out a second object takes over the pointer; the test keeps the first
  // one's destructor from clearing it.
  if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }

void Application::enterBackground() {
  if (inBackground_) {
    log("Application: already in the background");
    return;
  }
  log("Application: entering the background");
  // Set before the hook, so isInBackground() already answers true inside it.
  inBackground_ = true;
  applicationDidEnterBackground();
  // Whatever the program changed should survive being killed in background.
  UserDefault::getInstance()->flush();
}

void Application::enterForeground() {
  if (!inBackground_) {
    log("Application: already in the foreground");
    return;
  }
  log("Application: back in the foreground");
  inBackground_ = false;
  applicationWillEnterForeground();
}

int Application::run(const RunOptions& options) {
  quit_.store(false);
  iterations_ = 0;
  if (!applicationDidFinishLaunching()) {
    log("Application: launch failed");
    return 1;
  }
  Director* director = Director::getInstance();
  using Clock = std::chrono::steady_clock;
  Clock::time_point next = Clock::now();
  while (!quit_.load() && !director->isEnded()) {
    // Tested before the frame, so a limit of 3 runs iterations 0, 1 and 2.
    if (options.frames > 0 && iterations_ >= options.frames) break;
    if (options.beforeFrame) options.beforeFrame(iterations_);
    director->mainLoop();
    if (options.afterFrame) options.afterFrame(iterations_);
    ++iterations_;
    if (options.pacing == Pacing::RealTime) {
      // Each deadline is counted from the previous one, not from the time of waking, so late
      // wake-ups do not add up: waking 2 ms late shortens the next sleep by 2 ms.
      next += std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(director->getAnimationInterval()));
      Clock::time_point now = Clock::now();
      if (next > now) {
        std::this_thread::sleep_until(next);
      } else if (now - next > std::chrono::milliseconds(250)) {
        next = now;  // far behind (a debugger stop): do not race to catch up
      }
    }
  }
  if (!director->isEnded()) {
    director->end();
    director->mainLoop();
  }
  // Settings that cannot be saved are lost with the process: the run failed.
  if (!UserDefault::getInstance()->flush()) {
    log("Application: the settings could not be saved");
    return kExitSettingsNotSaved;
  }
  return 0;
}

}  // namespace engine
