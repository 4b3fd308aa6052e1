// The player bot: plays the game only through the engine's input API, as a
// person would. It signs in and logs in (AutoLogin), follows the new-player
// guide (taps the hole of the guide mask, the widget a pointing hand shows,
// every story line, hero card and new-hero window, and the button that
// closes a window the guide's bubble talks about), then takes a short tour
// of the city's screens. Each action is a Step (screen, action, game time,
// the server's answers since the last one). When nothing advances for
// `stuckSeconds` of game time it stops as Stuck, keeping the UI tree of that
// moment (engine::ui::dumpUiTree). The host calls afterFrame after every
// frame. A battle is bounded by its wave's time limit plus a margin, and a
// request to the game server by a wall-clock time: past either it stops as
// Stuck too. Main thread only; while it lives it is the reply dispatcher's
// observer (NetHandlerManager::setReplyObserver).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AutoLogin.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

class Autoplay {
 public:
  struct Options {
    double stuckSeconds = 30;  // game seconds without progress
    // A wave of a battle runs its timer (90 game seconds) at most; past this
    // margin over it the battle hangs, however much its screen moves.
    double battleMarginSeconds = 30;
    // Wall seconds a request may stay out (sent, queued or its reply not yet
    // applied) before the game server counts as not answering.
    double requestSeconds = 30;
    bool tour = true;  // the screens after the guide
    // The tour's goals to play, by name ("draw", "campaign sweep", ...), in
    // the tour's order; empty: every one.
    std::vector<std::string> goals;
  };
  enum class State { Playing, Done, Stuck };
  struct Step {
    long long frame = 0;
    double gameSeconds = 0;
    int stage = 0;       // the guide stage completed, as the client holds it
    std::string screen;  // acted on: "city/UILuckDraw", "battle", ...
    std::string action;  // what was tapped and why
    std::string bubble;  // the guide bubble's text shown when acting, if any
    int masks = 0;       // guide masks (tag 998) shown when acting
    int bubbles = 0;     // guide bubbles (tag 999) shown when acting
    std::string answer;  // the server's replies since the last step: "action status, ..."
  };
  struct Totals {
    std::vector<int> stagesSaved;  // as the client saved them, in order
    int battlesWon = 0;
    int toursDone = 0;                 // tour goals completed
    std::vector<std::string> skipped;  // tour goals left out, each with why
    int errors = 0;                    // replies with a non-zero status but these:
    int nicknamesRefused = 0;          // nicknames taken or refused (status 10, 7)
  };

  explicit Autoplay(Options options);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  void afterFrame();

  // Whether the next frame should wait its 1/60 s of wall time: while the
  // game waits on the network (the login, a request in flight), so that a
  // reply has the time it needs and stuck means stuck.
  bool wantsRealTime() const;

  State state() const { return state_; }
  const std::vector<Step>& steps() const { return steps_; }
  const Totals& totals() const { return totals_; }
  // The tour goals this bot plays (Options::goals, or all of them).
  size_t goalCount() const { return goals_.size(); }
  double gameSeconds() const { return static_cast<double>(frames_) / 60.0; }
  // "stages saved 1..N, heroes H, gold G, diamonds D, energy E, battles won
  // W, tours T, game seconds S" from the pools as they are now.
  std::string summary() const;
  // Why it stopped and the UI tree of that moment (JSON); empty while it
  // plays or when it finished.
  const std::string& stuckReason() const { return stuckReason_; }
  const std::string& stuckDump() const { return stuckDump_; }

  // Told of every step as it is taken, and of every screen the first time
  // the bot acts on it at rest, without a hero card flying over it or the
  // loading overlay (the frame just drawn shows it as the bot saw it).
  std::function<void(const Step&)> onStep;
  std::function<void(const std::string& screen)> onNewScreen;

  // What the tour's chat goal says in the world channel.
  static const char* const kChatMessage;

  // The screen as the bot names it: the scene kind and the topmost window.
  static std::string currentScreen();

  struct Goal;  // a tour goal (Autoplay.cpp)

 private:
  enum class Phase { Login, Guide, Tour, Finished };
  bool act();  // one action of the current phase; false when there was none
  bool guideAction();
  bool tourAction();
  void record(const std::string& action, bool distinct);
  void progress() { quietFrames_ = 0; }
  // The battle and request bounds; true when one stopped the bot.
  bool overBounds(const std::string& screen);
  void stop(State state, const std::string& reason);
  void skipGoal(const std::string& why);
  void nextMove();
  // A toast shown or queued since the last tap of the tour; empty when none.
  std::string newToast() const;

  Options options_;
  State state_ = State::Playing;
  Phase phase_ = Phase::Login;
  AutoLogin login_{AutoLogin::Enter::Tap};
  long long frames_ = 0;
  long long quietFrames_ = 0;  // without progress, not waiting on the server
  long long nextActFrame_ = 0;
  long long idleSince_ = -1;  // frames the guide has shown nothing, from
  std::string lastScreen_;
  std::string actingScreen_;
  std::vector<std::string> screensSeen_;
  std::string lastActionKey_;
  int lastStage_ = -1;
  int loginTaps_ = 0;
  engine::RefPtr<engine::Node> lastResult_;  // the battle result window counted last
  size_t battleLook_ = 0;                    // hash of the battle's UI tree when last looked at
  const void* battle_ = nullptr;             // the battle layer the wave clock is of (not owned)
  int battleWave_ = -1;
  long long waveSince_ = 0;  // frame the current wave of `battle_` was first seen
  bool requestOut_ = false;
  std::chrono::steady_clock::time_point requestSince_;
  std::vector<Step> steps_;
  Totals totals_;
  std::string pendingAnswers_;
  std::string stuckReason_;
  std::string stuckDump_;
  std::vector<std::unique_ptr<Goal>> goals_;
  size_t goal_ = 0;
  int retried_ = 0;  // refusals of the current goal tried again
  std::vector<std::string> triedNicknames_;
  bool waitingForClock_ = false;  // for the clock's next second (a new name)
  size_t move_ = 0;
  long long moveSince_ = 0;
  int moveTaps_ = 0;                      // taps of the current move, when it repeats
  std::vector<std::string> toastsAtTap_;  // toasts up at the tour's last tap
};
