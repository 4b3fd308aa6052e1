// What one action works on while the service applies it: the request, the
// configuration, the acting player's state document, other players it
// changes, the reply it builds and its refusal. Made by GameService for
// each request and handed to the action's rule (login and game rules
// alike); lives on the worker thread that applies the request.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <random>
#include <string>

#include "Net/NetSocket/ReplyStatus.h"
#include "core/PlayerStore.h"
#include "rules/ConfigTables.h"

namespace vserver {

class GameService;

// What an action may change beyond the acting player's own state document.
enum class Reach {
  Own,     // only the player's own document: applied beside other actions
  Shared,  // other players or shared tables (chat, arena ranks, nicknames):
           // applied one at a time, inside the writer's transaction
};

struct ActionContext {
  ActionContext(GameService& s, const rules::ConfigTables& config, PlayerStore& playerStore,
                const Json::Value& request, std::time_t time, std::mt19937& generator)
      : service(s), cfg(config), store(playerStore), req(request), now(time), rng(generator) {}

  GameService& service;
  const rules::ConfigTables& cfg;
  PlayerStore& store;
  const Json::Value& req;  // the whole request object
  std::time_t now;
  std::mt19937& rng;
  Reach reach = Reach::Own;
  int64_t userId = -1;                    // the acting account; -1 until a login finds it
  Json::Value me{Json::nullValue};        // the player's state; saved when the reply's status is 0
  Json::Value result{Json::objectValue};  // the reply's "result"
  // Other players this action changes (Reach::Shared only); written back
  // with the player's own state in the same transaction.
  std::map<int64_t, Json::Value> others;
  int status = ReplyStatus::kOk;
  std::string message;

  // Records the refusal; rules `return c.refuse(...)`. Nothing the action
  // changed is kept.
  void refuse(int code, const std::string& why) {
    status = code;
    message = why;
  }
  bool refused() const { return status != ReplyStatus::kOk; }
  // Another player's document (loaded once, saved with this action); null
  // when unknown. Only for Reach::Shared actions.
  Json::Value* other(int64_t accountId);
};

}  // namespace vserver
