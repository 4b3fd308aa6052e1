/*
 * Blocking SIGINT and SIGTERM in the constructor keeps them pending until sigwait in wait()
 * collects one.
 */
#include "common/StopSignals.h"

#include <pthread.h>

namespace vserver {

StopSignals::StopSignals() {
  sigemptyset(&set_);
  sigaddset(&set_, SIGINT);
  sigaddset(&set_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set_, nullptr);
}

int StopSignals::wait() {
  int signal = 0;
  sigwait(&set_, &signal);
  return signal;
}

}  // namespace vserver
