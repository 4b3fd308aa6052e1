// The headless host's stand-in for the player at the login screen
// (--auto-login): whenever the enter button ("go_game_button") comes into
// view, it taps it through the engine's input API, entering the server the
// screen chose (the player's last one, else the newest); the sign-in before
// it is the channel stand-in's own. Once the main city runs and the login's
// requests are answered, it writes one summary line of the login (account,
// server, heroes, gold, diamonds and energy) to standard output. The host
// calls it after every frame. Main thread only.
#pragma once

#include <string>

class AutoLogin {
 public:
  // Leave: the player taps; only the city is noted (and summarised).
  enum class Enter { Tap, Leave };
  explicit AutoLogin(Enter enter) : enter_(enter) {}
  void afterFrame();

  bool inCity() const { return inCity_; }
  int enterTaps() const { return taps_; }
  // "account ... (user id ...), server ..., heroes N, gold G, diamonds D,
  // energy E", from the pools and settings as they are now.
  static std::string summary();

 private:
  Enter enter_;
  bool enterShown_ = false;   // the button was in view after the last frame
  bool tappedShown_ = false;  // and was tapped while in view
  bool inCity_ = false;
  int taps_ = 0;
};
