// The stock animations every window uses: elastic opening and closing,
// floating texts that rise and fade, blinking, pulsing and swaying. Each runs
// on the given node; durations are seconds. Main thread only.
#pragma once

#include <functional>

namespace engine {
class Node;
}

class CommonAction {
 public:
  using Done = std::function<void()>;

  // Scale from 0 to 1 over 0.4 s, elastic out (period 0.7), then `done`.
  static void runScaleEaseOutAction(engine::Node* node, Done done);
  // Scale to 0 over 0.35 s, elastic in (period 0.7), then `done`.
  static void runScaleEaseInAction(engine::Node* node, Done done);
  // Up 60 over 0.6 s, fading out in its last 0.2 s, then removed.
  static void runMoveAndFadeOutAction(engine::Node* node);
  // Up 15 over 0.3 s while fading in (0.1 s) and scaling to `scale` (0.2 s),
  // then up 40 while fading out over 0.4 s, then removed.
  static void runScaleAndFadeAction(engine::Node* node, float scale);
  // One blink every 2 s, for ever.
  static void runBlinkAction(engine::Node* node);
  // Fade out over 1 s, in over 1 s, for ever.
  static void runFadeInAndOutAction(engine::Node* node);
  // By (dx, 0) over 1 s and back, for ever.
  static void runHorizonMove(engine::Node* node, float dx);
  // Scale to 1 over 0.2 s, wait 0.6 s, up 30 while fading out over 0.3 s,
  // then removed.
  static void runScaleInAndFadeOutAction(engine::Node* node);
};
