// The game's application object: what the engine calls at launch and when
// the process goes to the background and comes back. Launch sets the frame
// rate, the design resolution and the search paths, shows the login scene
// and installs the reply dispatcher. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
 public:
  static constexpr float kDesignWidth = 1024;
  static constexpr float kDesignHeight = 615;

  bool applicationDidFinishLaunching() override;
  // Stops the frame animation, then pauses the music.
  void applicationDidEnterBackground() override;
  // Starts the frame animation, then resumes the music.
  void applicationWillEnterForeground() override;

  // The two search paths: storage root + "velto" (downloaded content wins),
  // then the packaged "velto". Installed and returned.
  static std::vector<std::string> setupSearchPaths();
};

// The program's initialisation hook, called by the platform glue at process
// start: one line on the system log (tag "main"), then the application.
AppDelegate* createApplication();
