// The reference server's request handling, independent of the network:
// takes one request text, answers one reply text. Routes by "action" to the
// registered rule, checks the session of every action that needs one
// (status 5 otherwise) and runs the rule inside one store transaction that
// is committed only when the rule answers status 0. Thread-safe: requests
// are applied one at a time.
//
// A rule plugs in with
//   service.addAction("hero.upgrade_star", [](ActionContext& c, ActionReply& r) { ... });
// It reads c.request (the whole request object), reads and changes c.state
// (the player's state document, saved when the reply's status is 0), reads
// the configuration through Utils::DBUtils, and fills r.status / r.message /
// r.result. A refusal is a non-zero status; nothing it changed is kept.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/PlayerStore.h"
#include "core/ServerConfig.h"

namespace vserver {

// Status codes the client knows (its error tips).
enum Status : int {
  kOk = 0,
  kError = 1,           // generic failure
  kBadName = 3,         // user name taken or of a wrong length
  kBadCredentials = 4,  // wrong user name, password or channel token
  kBadSession = 5,      // session missing or dead: back to the login scene
  kLocked = 6,
  kBadNickname = 7,
  kGuideDone = 8,
  kNicknameTaken = 10,
};

struct ActionReply {
  int status = kOk;
  std::string message;
  Json::Value result{Json::objectValue};
};

class GameService;

struct ActionContext {
  GameService& service;
  PlayerStore& store;
  const ServerConfig& config;
  const Json::Value& request;
  std::time_t now;
  int64_t accountId = -1;              // -1 for actions without a session
  Json::Value state{Json::nullValue};  // the player's state; saved on status 0

  // Request members with their types checked: the default when absent or
  // of another type.
  int intParam(const char* key, int def = 0) const;
  std::string stringParam(const char* key, const std::string& def = std::string()) const;
};

using ActionFunc = std::function<void(ActionContext& context, ActionReply& reply)>;

class GameService {
 public:
  explicit GameService(ServerConfig config);
  // Opens the store and the configuration database and registers the core
  // actions. False (logged) when either cannot be opened.
  bool start();

  enum class Access { Session, Public };
  // Replaces any rule of the same name.
  void addAction(const std::string& name, ActionFunc rule, Access access = Access::Session);
  bool hasAction(const std::string& name) const;

  // One request text in, one reply text out (always a JSON object with
  // "action", "status", "message", "result").
  std::string handle(const std::string& requestText);

  // The server's clock (tests may set one).
  void setClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }
  std::time_t now() const { return clock_ ? clock_() : std::time(nullptr); }

  const ServerConfig& config() const { return config_; }
  PlayerStore& store() { return store_; }

  // The state document of a new account: the starting values of the
  // configuration ("new_user_*" keys of game_config) in the sections the
  // client reads at login.
  Json::Value newPlayerState() const;
  // The login reply's result: the player's state plus "sessionid".
  static Json::Value loginSnapshot(const Json::Value& state, const std::string& session);

  // Sessions idle longer than this are dead (status 5).
  static constexpr int64_t kSessionIdleSeconds = 24 * 3600;

 private:
  struct Rule {
    ActionFunc fn;
    Access access;
  };
  void registerCoreActions();

  ServerConfig config_;
  PlayerStore store_;
  std::map<std::string, Rule> rules_;
  std::mutex mutex_;  // one request at a time: store and configuration
  std::function<std::time_t()> clock_;
};

// "%d-%02d-%02d %02d:%02d:%02d" of a time in the server's local zone.
std::string formatDateTime(std::time_t t);

}  // namespace vserver
