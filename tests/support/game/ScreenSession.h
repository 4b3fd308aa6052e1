// A player at the city against the reference game server: the server runs
// on loopback (ephemeral port) on the packaged configuration with one
// registered player, the client is pointed at it with the shell's tips and
// loading overlay at the design size with the packaged content; login()
// logs in and enters the city. Screens are then opened as the city opens
// them and used through the input API. Stops the server with the session.
// For game_tests.
#pragma once

#include <json/value.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Console.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine
namespace vserver {
class GameService;
class GameServer;
}  // namespace vserver

class ScreenSession {
 public:
  static constexpr const char* kUser = "alice";

  ScreenSession();
  ~ScreenSession();
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  vserver::GameService& service() { return *service_; }
  // The player's document as the server stores it, and a change to it
  // (before the client logs in, or followed by a new login).
  Json::Value state();
  void edit(const std::function<void(Json::Value&)>& change);
  // Logs the client in (its pools fill from the reply) and enters the city
  // once its first requests were answered; true on success.
  bool login();

  // Frames (about 1/60 s apart) until `done` holds or `ms` pass.
  static bool waitFor(const std::function<bool()>& done, int ms = 10000);
  // Frames as fast as they go (timers and actions of the screens).
  static void frames(int n);
  // Taps the centre of the widget named `name` below `root` through the
  // input API; false when there is none or the tap reached something else.
  static bool tapIn(engine::Node* root, const std::string& name);
  static engine::ui::Widget* find(engine::Node* root, const std::string& name);
  // The text of a Text widget below `root` ("" when none).
  static std::string text(engine::Node* root, const std::string& name);
  // The toast on screen ("" when none); clearToast lets it fade away.
  static std::string toast();
  static void clearToast();
  // The last request the client built (kept for the loading overlay's
  // retry): what was sent, or null when nothing was.
  static const Json::Value& lastRequest();
  static std::string lastAction() { return lastRequest()["action"].asString(); }

  engine::LogCapture log;

 private:
  std::unique_ptr<vserver::GameService> service_;
  std::unique_ptr<vserver::GameServer> server_;
};
