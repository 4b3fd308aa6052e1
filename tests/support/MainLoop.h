// Driving the engine's main loop from a test: whole frames (posted
// functions such as HTTP deliveries, schedules including the reply
// dispatcher, actions, scene changes) about 16 ms of wall clock apart, until
// a condition holds or the time is up.
#pragma once

#include <chrono>
#include <thread>

#include "engine/core/Director.h"

namespace testenv {

// True when `done` held before `timeoutMs` passed.
template <typename Done>
bool runMainLoopUntil(Done done, int timeoutMs = 10000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine::Director::getInstance()->mainLoop();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  return true;
}

}  // namespace testenv
