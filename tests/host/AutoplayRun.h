// Plays the player bot in the test's own process, as the host does: a
// director frame, then the bot's turn, each frame the bot wants paced (the
// network is busy, or it waits for the clock) taking its 1/60 s. Used by
// the in-process tour tests; main thread only. Header-only.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Autoplay.h"
#include "engine/core/Director.h"

namespace autoplayfx {

// Frames until the bot stops, on a bounded wall clock: false when it still
// played after `timeoutMs`. `eachFrame` runs after every frame, before the
// bot looks.
inline bool play(Autoplay& bot, int timeoutMs, const std::function<void()>& eachFrame = nullptr) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (bot.state() == Autoplay::State::Playing) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine::Director::getInstance()->mainLoop();
    if (eachFrame) eachFrame();
    bot.afterFrame();
    if (bot.wantsRealTime()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  return true;
}

// The bot's steps, one line each (guide stage, screen, action, the bubble
// shown and the server's answers), for a failing assertion's message.
inline std::string stepLog(const Autoplay& bot) {
  std::string text;
  for (const Autoplay::Step& s : bot.steps()) {
    text += std::to_string(s.stage) + " " + s.screen + " " + s.action + " [" + s.bubble + "]";
    if (!s.answer.empty()) text += "  <- " + s.answer;
    text += "\n";
  }
  return text;
}

}  // namespace autoplayfx
