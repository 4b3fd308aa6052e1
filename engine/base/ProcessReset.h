// Process-wide state put back, between two tests, as a fresh process has
// it. Every singleton registers how to reset itself next to its definition
// (a namespace-scope ProcessReset::Registrar in its .cpp), so the list
// cannot go stale: whatever is linked into a program is reset. resetAll()
// runs the stages in order, and the resets of one stage by name. Called by
// the test runner between tests; main thread, with no worker left running
// after the Transport stage.
#pragma once

#include <string>
#include <vector>

namespace engine {

class ProcessReset {
 public:
  // Earlier first: what may still deliver work stops before the screens that
  // would receive it, the screens go before the state they point into, and
  // the files the process wrote go before the stores that read them again.
  enum class Stage {
    Transport,  // network workers, queued requests and replies, sessions
    Guide,      // the new-player guide, which holds widgets of the windows
    Windows,    // windows and overlays above the scenes
    Scenes,     // the director's scenes, schedules and listeners
    Dispatch,   // the reply dispatcher, whose handlers the scenes used
    State,      // game and engine state: pools, caches, clocks, the configuration
    Written,    // files the process wrote (the test runner empties its folder here)
    Files,      // the file search
    Settings,   // stores read back from files: settings, credentials
  };

  using ResetFn = void (*)();

  class Registrar {
   public:
    Registrar(const char* name, Stage stage, ResetFn reset);
  };

  static void resetAll();
  // "stage:name" of every registered reset, in the order resetAll runs them.
  static std::vector<std::string> registered();
};

}  // namespace engine
