// Sections: set-up, the request path (parse, check, route), applying a
// rule (own or shared reach, logins), helpers.
#include "core/GameService.h"

#include <json/writer.h>

#include <utility>

#include "App/Log.h"
#include "Net/NetSocket/ReplyStatus.h"
#include "core/RuleSets.h"
#include "engine/base/JsonText.h"
#include "engine/base/Utf8.h"

namespace vserver {

Json::Value* ActionContext::other(int64_t accountId) {
  // Only the branch of apply that works inside the writer's transaction passes the rule's reach on
  // and saves others. A rule of own reach saves just its own document, so a change to another
  // player's would be lost.
  if (reach != Reach::Shared) {
    Log::autoLog("GameService: a rule of own reach asked for another player's state; refused");
    return nullptr;
  }
  auto it = others.find(accountId);
  if (it != others.end()) return &it->second;
  Json::Value state;
  // An entry is made only after a successful load, so a failed one leaves nothing in others for
  // saveAll to write. The caller must be ready for null. Later calls for the same id find the same
  // copy, and a rule's changes add up.
  if (!store.loadState(accountId, &state)) return nullptr;
  return &others.emplace(accountId, std::move(state)).first->second;
}

std::string formatDateTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  // tm_year counts from 1900 and tm_mon from 0: 124 and 0 print as 2024-01. The year is not
  // padded, the other fields have two digits.
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

// A connection of the pool for the length of one request.
class GameService::StoreLease {
 public:
  explicit StoreLease(GameService& service) : service_(service), store_(service.takeStore()) {}
  ~StoreLease() {
    // Runs on every way out of apply. The lease is empty when no connection could be opened, and a
    // null must not enter the pool, because returnStore calls through it.
    if (store_) service_.returnStore(std::move(store_));
  }
  StoreLease(const StoreLease&) = delete;
  StoreLease& operator=(const StoreLease&) = delete;
  PlayerStore* get() const { return store_.get(); }

 private:
  GameService& service_;
  std::unique_ptr<PlayerStore> store_;
};

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

GameService::GameService(ServerConfig config) : config_(std::move(config)) {}

GameService::~GameService() = default;

bool GameService::start() {
  if (config_.channelKey == ChannelToken::kDefaultKey) {
    if (!config_.insecureDevKey) {
      Log::autoLog(
          "GameService: the channel key is the public default; set --channel-key (or VELTO_CHANNEL_KEY),"
          " or start with --insecure-dev-key for local play");
      return false;
    }
    Log::autoLog(
        "GameService: WARNING: channel tokens are checked with the public default key (local play only)");
  }
  if (config_.passwordIterations < 1) {
    Log::autoLog("GameService: password rounds must be at least 1");
    return false;
  }
  maintenance_ = std::make_unique<PlayerStore>();
  if (!maintenance_->open(config_.dataDir)) return false;
  if (!configTables_.open(config_.configDb)) {
    Log::autoLog("GameService: cannot open the configuration database %s", config_.configDb.c_str());
    return false;
  }
  // Unknown names are checked against a hash of the same cost as a real one.
  if (!hashPassword(randomHex(16), config_.passwordIterations, &unknownUserHash_)) {
    Log::autoLog("GameService: the system supplies no random bytes");
    return false;
  }
  // The core actions go in first. addAction replaces a rule of the same name, so a rule set that
  // reuses a core name takes it over.
  registerCoreActions();
  registerAllRules(*this);
  return true;
}

// handle and laneOf read the map without a lock, and apply works on a reference into it. That is
// why rules may change only while nothing is served.
void GameService::addAction(const std::string& name, ActionFunc rule, Access access, Reach reach) {
  rules_[name] = Rule{std::move(rule), access, reach};
}

bool GameService::hasAction(const std::string& name) const { return rules_.count(name) != 0; }

std::unique_ptr<PlayerStore> GameService::takeStore() {
  {
    std::lock_guard<std::mutex> lock(storesMutex_);
    if (!idleStores_.empty()) {
      std::unique_ptr<PlayerStore> s = std::move(idleStores_.back());
      idleStores_.pop_back();
      return s;
    }
  }
  // The lock is released by now, so opening a connection holds up nobody who could take an idle
  // one. A connection is opened only when none is idle, so the pool grows to the largest number of
  // requests served at once.
  auto s = std::make_unique<PlayerStore>();
  if (!s->connect(config_.dataDir)) return nullptr;
  return s;
}

void GameService::returnStore(std::unique_ptr<PlayerStore> store) {
  store->rollback();  // never hand on an open transaction
  std::lock_guard<std::mutex> lock(storesMutex_);
  idleStores_.push_back(std::move(store));
}

// ---------------------------------------------------------------------------
// The request path
// ---------------------------------------------------------------------------

namespace {

std::string replyText(const std::string& action, int status, const std::string& message,
                      const Json::Value& result) {
  Json::Value out(Json::objectValue);
  out["action"] = action;
  out["status"] = status;
  out["message"] = message;
  // A rule that left the result as something other than an object still answers {}, so the client
  // can rely on the type.
  out["result"] = result.isObject() ? result : Json::Value(Json::objectValue);
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, out);
}

std::string refusal(const std::string& action, int status, const std::string& message) {
  return replyText(action, status, message, Json::Value(Json::objectValue));
}

// Limits the stack as well as the parser: allTextValid calls itself once per level and sees only
// what parseRequest accepted.
constexpr int kMaxRequestDepth = 64;

// Requests nest only a few levels; anything deeper is refused unread.
bool parseRequest(const std::string& text, Json::Value* out) {
  engine::json::ParseOptions options;
  options.maxDepth = kMaxRequestDepth;
  // The callers look members up by name, which jsoncpp allows on an object but not on an array or
  // a plain value.
  return engine::json::parse(text, out, nullptr, options) && out->isObject();
}

// Every text of the request (values and member names) is valid UTF-8:
// text that is not would be stored and sent on to other players.
bool allTextValid(const Json::Value& v) {
  if (v.isString()) return engine::utf8::isValid(v.asString());
  if (v.isArray()) {
    for (const Json::Value& e : v) {
      if (!allTextValid(e)) return false;
    }
  }
  if (v.isObject()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!engine::utf8::isValid(it.name()) || !allTextValid(*it)) return false;
    }
  }
  return true;
}

// The action name as answered: valid text cut to a few bytes (a hostile
// name could be megabytes long).
std::string echoedName(const Json::Value& request) {
  const Json::Value& a = request["action"];
  if (!a.isString()) return std::string();
  const std::string name = a.asString();
  // handle takes the name before it checks the whole request, so the name needs its own check
  // before it goes into a reply or the log.
  if (!engine::utf8::isValid(name)) return std::string();
  return name.substr(0, engine::utf8::fitBytes(name, GameService::kMaxEchoedActionBytes));
}

}  // namespace

// A malformed request or an unknown action counts as play, where handle parses it again and words
// the refusal.
GameService::Lane GameService::laneOf(const std::string& requestText) const {
  Json::Value request;
  if (!parseRequest(requestText, &request) || !request["action"].isString()) return Lane::Play;
  auto rule = rules_.find(request["action"].asString());
  return rule != rules_.end() && rule->second.access == Access::Public ? Lane::Login : Lane::Play;
}

std::string GameService::busyReply(const std::string& requestText) {
  Json::Value request;
  const std::string action = parseRequest(requestText, &request) ? echoedName(request) : std::string();
  return refusal(action, ReplyStatus::kRefused, "server busy; try again");
}

std::string GameService::handle(const std::string& requestText) {
  Json::Value request;
  if (!parseRequest(requestText, &request)) {
    Log::autoLog("GameService: request is not a JSON object; refused");
    return refusal("", ReplyStatus::kRefused, "malformed request");
  }
  const std::string action = echoedName(request);
  if (!allTextValid(request)) {
    Log::autoLog("GameService: request %s holds text that is not valid UTF-8; refused", action.c_str());
    return refusal(action, ReplyStatus::kRefused, "text is not valid UTF-8");
  }
  // The lookup takes the full name, not the shortened one, so a long name cannot match a rule by
  // its first bytes.
  auto rule = request["action"].isString() ? rules_.find(request["action"].asString()) : rules_.end();
  if (rule == rules_.end()) {
    const size_t length = request["action"].isString() ? request["action"].asString().size() : 0;
    Log::autoLog("GameService: unknown action \"%s\"%s", action.c_str(),
                 length > action.size() ? " (cut short)" : "");
    return refusal(action, ReplyStatus::kRefused, "unknown action");
  }
  RequestHook hook;
  {
    // The hook is copied and then called without the lock, so a slow hook delays only its own
    // request and may itself call setRequestHook. A request already past this point can still call
    // the previous hook.
    std::lock_guard<std::mutex> lock(hookMutex_);
    hook = hook_;
  }
  if (hook) hook(request);
  return apply(rule->second, action, request);
}

void GameService::setRequestHook(RequestHook hook) {
  std::lock_guard<std::mutex> lock(hookMutex_);
  hook_ = std::move(hook);
}

// ---------------------------------------------------------------------------
// Applying a rule
// ---------------------------------------------------------------------------

bool GameService::write(PlayerStore& store, const std::function<bool()>& body) {
  // The mutex is not recursive: a body that calls write again would block itself. Writers queue
  // here before they ask the database for a transaction. A failed commit is rolled back just like
  // a refusing body.
  std::lock_guard<std::mutex> lock(writer_);
  if (!store.beginWrite()) return false;
  if (body() && store.commit()) return true;
  store.rollback();
  return false;
}

bool GameService::saveAll(PlayerStore& store, ActionContext& c, int64_t expectedVersion) {
  if (c.userId >= 0 && c.me.isObject() && !store.saveState(c.userId, c.me, expectedVersion)) return false;
  for (auto& [id, state] : c.others) {
    // A rule may have fetched its own player through other(); that second copy is skipped so that
    // it cannot overwrite c.me. The first save that fails ends the loop, and write then rolls back
    // those before it.
    if (id != c.userId && !store.saveState(id, state)) return false;
  }
  return true;
}

std::string GameService::apply(const Rule& rule, const std::string& action, const Json::Value& request) {
  StoreLease lease(*this);
  if (lease.get() == nullptr) return refusal(action, ReplyStatus::kRefused, "storage unavailable");
  PlayerStore& store = *lease.get();
  thread_local std::mt19937 rng{std::random_device{}()};
  // Read once, so that every try of the action works with the same time.
  const std::time_t now = this->now();

  // No player lock or transaction is held here, because a public rule calls write itself for the
  // part that needs it.
  if (rule.access == Access::Public) {
    ActionContext c{*this, configTables_, store, request, now, rng};
    rule.fn(c);
    return c.refused() ? refusal(action, c.status, c.message)
                       : replyText(action, c.status, c.message, c.result);
  }

  const std::string session =
      request["sessionid"].isString() ? request["sessionid"].asString() : std::string();
  std::time_t lastSeen = 0;
  const int64_t account = store.sessionAccount(session, now, kSessionIdleSeconds, &lastSeen);
  if (account < 0) return refusal(action, ReplyStatus::kBadSession, "session expired");
  // Spares a write for a busy player: last seen at 1000, a request at 1059 records nothing and one
  // at 1060 does.
  const bool touch = now - lastSeen >= kSessionTouchSeconds;
  // Two accounts can share a lock, such as 5 and 69 (69 % 64 = 5); they merely wait for each
  // other. The order is player lock first, then writer_, so code inside write must not take a
  // player lock.
  std::lock_guard<std::mutex> own(playerLock(account));

  // Own reach gets tries 0, 1 and 2 beside others, and try 3 runs alone and ends the loop. Each
  // try starts from a new context, so nothing computed from an outdated document is carried over.
  for (int attempt = 0;; ++attempt) {
    ActionContext c{*this, configTables_, store, request, now, rng};
    c.userId = account;
    if (rule.reach == Reach::Shared || attempt >= kOptimisticTries) {
      // Alone, inside the writer's transaction: nothing can change meanwhile.
      c.reach = rule.reach;
      // Kept outside the body because write answers false alike for a missing document, a refusal
      // and a failed save. The checks after it go in that order to tell them apart.
      bool loaded = false;
      const bool committed = write(store, [&] {
        loaded = store.loadState(account, &c.me);
        if (!loaded) return false;
        rule.fn(c);
        if (c.refused()) return false;
        if (touch) store.touchSession(session, now);
        return saveAll(store, c, -1);
      });
      if (!loaded) return refusal(action, ReplyStatus::kBadSession, "session expired");
      if (c.refused()) return refusal(action, c.status, c.message);
      if (!committed) return refusal(action, ReplyStatus::kRefused, "storage failure");
      return replyText(action, c.status, c.message, c.result);
    }
    // Read and compute beside other actions, then save if nobody else did.
    int64_t version = -1;
    if (!store.beginRead()) return refusal(action, ReplyStatus::kRefused, "storage unavailable");
    const bool loaded = store.loadState(account, &c.me, &version);
    // The rule edits c.me in place, so a copy is needed to see whether anything changed. An action
    // that only reads then never waits for the writer.
    const Json::Value before = loaded ? c.me : Json::Value();
    if (loaded) rule.fn(c);
    // The same connection needs this transaction closed before write can begin its own. Whatever a
    // rule wrote through the store is dropped here too; only c.me is saved, so a rule that writes
    // tables needs Reach::Shared.
    store.rollback();  // ends the read
    if (!loaded) return refusal(action, ReplyStatus::kBadSession, "session expired");
    if (c.refused()) return refusal(action, c.status, c.message);
    const bool changed = !(c.me == before);
    if (!changed && !touch) return replyText(action, c.status, c.message, c.result);
    bool conflict = false;
    const bool committed = write(store, [&] {
      // The player lock does not keep out a login or another player's shared action. If one of
      // them saved the document after it was read here, the version no longer matches and the rule
      // must run again on the new one.
      if (changed && !store.saveState(account, c.me, version)) {
        conflict = true;
        return false;
      }
      return !touch || store.touchSession(session, now);
    });
    if (committed) return replyText(action, c.status, c.message, c.result);
    if (!conflict) return refusal(action, ReplyStatus::kRefused, "storage failure");
    // the document was saved by another action meanwhile: apply again
  }
}

bool GameService::checkPassword(const Account* account, const std::string& password) const {
  if (account == nullptr || !account->hasPassword) {
    // The result is ignored on purpose: the call only spends the time of a real check. Accounts
    // made by a channel login have no password and end here as well.
    verifyPassword(password, unknownUserHash_);
    return false;
  }
  return verifyPassword(password, account->password);
}

Json::Value GameService::loginSnapshot(const Json::Value& state, const std::string& session) {
  // Works on a copy, since the caller's document must keep its private section.
  Json::Value result = state;
  result.removeMember("private");  // the rules' own bookkeeping stays on the server
  result["sessionid"] = session;
  return result;
}

}  // namespace vserver
