// The application life cycle: the program derives from Application and the
// host drives it: launch finished once at start, then frames, with entering
// the background and returning to the foreground in between. run() is the
// headless main loop: fixed steps of the director's animation interval,
// either as fast as possible or paced in real time. Main thread only, except
// requestQuit(), which is safe from any thread and from a signal handler.
#pragma once

#include <atomic>
#include <functional>

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one live application (null before one is created).
  static Application* getInstance();

  // Set up the first scene; false aborts the start.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // Host notifications; each reaches the program once per change of state.
  void enterBackground();
  void enterForeground();
  bool isInBackground() const { return inBackground_; }

  enum class Pacing { AsFastAsPossible, RealTime };
  struct RunOptions {
    // Loop iterations to run (each one a director frame unless the animation
    // is stopped); 0 runs until requestQuit() or the director ends.
    long long frames = 0;
    Pacing pacing = Pacing::AsFastAsPossible;
    // Called before each iteration with its index (0-based); the host uses
    // it for scripted life-cycle changes.
    std::function<void(long long iteration)> beforeFrame;
    // Called after each iteration's frame (a display shows or saves it).
    std::function<void(long long iteration)> afterFrame;
  };
  // Launches, runs the loop, then ends the director and flushes the
  // settings. Returns the process exit code: 0, 1 when the launch failed,
  // kExitSettingsNotSaved when the settings could not be written.
  static constexpr int kExitSettingsNotSaved = 3;
  int run(const RunOptions& options);
  // Ends run() after the current iteration.
  void requestQuit() { quit_.store(true); }
  long long getIterationsRun() const { return iterations_; }

 private:
  std::atomic<bool> quit_{false};
  bool inBackground_ = false;
  long long iterations_ = 0;
};

}  // namespace engine
