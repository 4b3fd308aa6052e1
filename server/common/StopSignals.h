// How a reference server program waits to be stopped: SIGINT and SIGTERM
// are blocked in the main thread before any other thread starts (threads
// inherit the mask), so only the main thread takes them, in wait(). Main
// thread of a program.
#pragma once

#include <signal.h>

namespace vserver {

class StopSignals {
 public:
  // Blocks SIGINT and SIGTERM in the calling thread.
  StopSignals();
  // Waits for one of them; returns it.
  int wait();

 private:
  sigset_t set_;
};

}  // namespace vserver
