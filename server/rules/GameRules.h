// The reference game server's rules for every action after the login: each
// action's rule reads the configuration database and the player's stored
// state, refuses what the player cannot do with a non-zero status (leaving
// every stored row as it was) or applies the change in one savepoint and
// answers absolute values in the reply sections the client parses. The
// server core checks the session and hands the request object here with the
// player's id. Thread-safe: actions are applied one at a time.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <random>
#include <string>

#include "server/rules/ConfigTables.h"
#include "server/rules/PlayerStore.h"

namespace rules {

struct ActionReply {
  int status = 0;       // 0 success; otherwise an error code of the protocol
  std::string message;  // why it was refused (empty on success)
  Json::Value result = Json::Value(Json::objectValue);
};

class GameRules {
 public:
  using Clock = std::function<std::time_t()>;

  // `clock` defaults to the system clock; `seed` drives draws.
  GameRules(const ConfigTables& config, PlayerStore& store, Clock clock = {},
            uint32_t seed = std::random_device{}());

  // Whether one of the rules answers `action`.
  static bool handles(const std::string& action);
  // Applies `request` (the whole request object) for player `userId`.
  ActionReply apply(int64_t userId, const std::string& action, const Json::Value& request);

  // Creates the player's stored state from the starting state of the
  // configuration (game_config "new_player_*" keys); false when the player
  // exists already or the store refuses.
  bool createPlayer(int64_t userId, const std::string& username);
  // The login snapshot sections ("heros", "package", "check_point",
  // "task_rewards", "daily_action_reward", "buy_items", "draw", the account
  // members, "guide_complete_stage"); null when the player is unknown.
  Json::Value snapshot(int64_t userId);

  // The server's date-time text "%d-%02d-%02d %02d:%02d:%02d" (local time).
  static std::string dateTimeText(std::time_t t);

 private:
  const ConfigTables& config_;
  PlayerStore& store_;
  Clock clock_;
  std::mt19937 rng_;
  std::mutex mutex_;
};

}  // namespace rules
