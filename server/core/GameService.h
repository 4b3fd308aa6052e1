// The reference server's request handling, independent of the network:
// takes one request text, answers one reply text. Routes by "action" to the
// registered rule, checks the session of every action that needs one
// (status 5 otherwise) and applies the rule so that a refusal (a non-zero
// status) keeps nothing it changed.
//
// Thread-safe; requests are applied side by side where they cannot meet:
// - actions of one player run one at a time (a lock per player);
// - an action that changes only its player's document (Reach::Own) reads
//   and computes beside all others, then saves in a short write
//   transaction that fails when the document was saved meanwhile (the
//   action is then applied again, and after a few such tries alone);
// - an action that changes other players or shared tables (Reach::Shared)
//   runs whole inside the one writer's transaction (SQLite has one writer);
// - logins (Access::Public) do their password work outside every lock and
//   write through write(); the network runs them on their own workers.
//
// A rule plugs in with
//   service.addAction("hero.upgrade_star", [](ActionContext& c) { ... });
// It reads c.req, reads and changes c.me (the player's state document,
// saved when the rule does not refuse), reads the configuration through
// c.cfg, fills c.result and refuses with c.refuse(code, why).
#pragma once

#include <json/value.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/Passwords.h"
#include "core/ActionContext.h"
#include "core/PlayerStore.h"
#include "core/ServerConfig.h"
#include "rules/ConfigTables.h"

namespace vserver {

using ActionFunc = std::function<void(ActionContext& context)>;

class GameService {
 public:
  explicit GameService(ServerConfig config);
  ~GameService();
  GameService(const GameService&) = delete;
  GameService& operator=(const GameService&) = delete;

  // Checks the settings, opens the store (refusing a database it cannot
  // write) and the configuration database, and registers every action.
  // False (logged) when something is wrong.
  bool start();

  enum class Access { Session, Public };
  // Replaces any rule of the same name. Not while requests are served.
  void addAction(const std::string& name, ActionFunc rule, Access access = Access::Session,
                 Reach reach = Reach::Own);
  bool hasAction(const std::string& name) const;

  // One request text in, one reply text out (always a JSON object with
  // "action", "status", "message", "result"). Any thread.
  std::string handle(const std::string& requestText);

  // Logins (password work) are kept apart from play: the network gives
  // them their own bounded queue.
  enum class Lane { Play, Login };
  Lane laneOf(const std::string& requestText) const;
  // The answer to a login there is no room for now (status 1).
  static std::string busyReply(const std::string& requestText);

  // Runs `body` as the one writer, inside a transaction of `store` that is
  // committed when `body` returns true and rolled back otherwise. False
  // when nothing was committed.
  bool write(PlayerStore& store, const std::function<bool()>& body);
  // The password check of a login: the same work whether the account is
  // known, has a password or not, so that timing tells no user names.
  bool checkPassword(const Account* account, const std::string& password) const;

  // Called with every request that reaches a rule (a JSON object of valid
  // text), before the rule runs, on the serving thread: tests see what the
  // server was asked, in order.
  using RequestHook = std::function<void(const Json::Value& request)>;
  void setRequestHook(RequestHook hook);

  // The server's clock (tests may set one before serving).
  void setClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }
  std::time_t now() const { return clock_ ? clock_() : std::time(nullptr); }

  const ServerConfig& config() const { return config_; }
  const rules::ConfigTables& configTables() const { return configTables_; }
  // A connection of its own for tests and tools (one thread at a time).
  PlayerStore& store() { return *maintenance_; }

  // The state document of a new account: the starting values of the
  // configuration ("new_user_*" keys of game_config) in the sections the
  // client reads at login.
  Json::Value newPlayerState() const;
  // The login reply's result: the player's state plus "sessionid".
  static Json::Value loginSnapshot(const Json::Value& state, const std::string& session);

  // Sessions idle longer than this are dead (status 5).
  static constexpr int64_t kSessionIdleSeconds = 24 * 3600;
  // A session's last use is recorded at most this often.
  static constexpr int64_t kSessionTouchSeconds = 60;
  // An unknown action's name is answered cut to this many bytes.
  static constexpr size_t kMaxEchoedActionBytes = 64;
  // Optimistic tries of a Reach::Own action before it is applied alone.
  static constexpr int kOptimisticTries = 3;

 private:
  struct Rule {
    ActionFunc fn;
    Access access;
    Reach reach;
  };
  class StoreLease;
  void registerCoreActions();
  std::unique_ptr<PlayerStore> takeStore();
  void returnStore(std::unique_ptr<PlayerStore> store);
  std::mutex& playerLock(int64_t accountId) { return playerLocks_[static_cast<size_t>(accountId) % 64]; }
  std::string apply(const Rule& rule, const std::string& action, const Json::Value& request);
  bool saveAll(PlayerStore& store, ActionContext& c, int64_t expectedVersion);

  ServerConfig config_;
  rules::ConfigTables configTables_;
  std::map<std::string, Rule> rules_;
  std::function<std::time_t()> clock_;
  std::mutex hookMutex_;  // guards hook_
  RequestHook hook_;
  PasswordHash unknownUserHash_;  // what a login with an unknown name is checked against
  std::unique_ptr<PlayerStore> maintenance_;
  std::mutex storesMutex_;  // guards idleStores_
  std::vector<std::unique_ptr<PlayerStore>> idleStores_;
  std::mutex writer_;  // the one writer: held for every write transaction
  std::array<std::mutex, 64> playerLocks_;
};

// "%d-%02d-%02d %02d:%02d:%02d" of a time in the server's local zone.
std::string formatDateTime(std::time_t t);

}  // namespace vserver
