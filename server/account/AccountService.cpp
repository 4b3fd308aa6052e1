/*
 * Serves the account calls over HTTP, each handler turning request parameters into one JSON
 * answer. `start` checks the key, opens the store, prepares the decoy hash, sets up the routes and
 * binds the port, and only then starts the listening thread. Every routed request passes through
 * `misbehave` first, which counts it and may answer in the handler's place. Both logins share
 * `authenticate`, which has already replied when it returns false. Handlers run concurrently: they
 * read `config_` without a lock, as it no longer changes once the thread runs, while the counters
 * have a mutex or are atomic.
 */
#include "account/AccountService.h"

#include <json/value.h>
#include <json/writer.h>
#include <openssl/crypto.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "App/Hex.h"
#include "App/Log.h"
#include "Net/Http/AccountProtocol.h"
#include "Net/NetSocket/ChannelToken.h"
#include "common/AccountNames.h"

namespace vserver {

namespace {

using namespace AccountProtocol;

// Builds the common envelope: "status" is always present, "message" and "result" only when given.
// An empty array is not null, so a list without servers still goes out as "result":[]. The HTTP
// status is left alone; a caller that needs another one sets it on `res` itself.
void reply(httplib::Response& res, int status, const char* message, Json::Value result = Json::Value()) {
  Json::Value body(Json::objectValue);
  body["status"] = status;
  if (message != nullptr) body["message"] = message;
  if (!result.isNull()) body["result"] = std::move(result);
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  res.set_content(Json::writeString(builder, body), "application/json; charset=utf-8");
}

// cpp-httplib gathers query and form-body parameters in one set, so this serves the GET calls and
// the POST alike. A parameter that is present but empty counts as found.
bool param(const httplib::Request& req, const char* name, std::string* out) {
  if (!req.has_param(name)) return false;
  *out = req.get_param_value(name);
  return true;
}

// Accepts a whole decimal number that fits an int. "12a" fails because parsing stops before the
// end of the text, and "3000000000" because it is above 2147483647. `out` is written only on
// success.
bool deviceParam(const httplib::Request& req, int* out) {
  std::string text;
  if (!param(req, kDeviceId, &text) || text.empty()) return false;
  // strtol reports overflow through errno but does not reset it on success, so an old value would
  // look like a failure.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
  *out = static_cast<int>(v);
  return true;
}

// The time taken does not depend on where the texts differ. The sizes must be compared first,
// because CRYPTO_memcmp reads the same number of bytes from both.
bool sameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

AccountService::AccountService(AccountConfig config) : config_(std::move(config)) {
  // Read from `config_`, since the parameter has been moved from by now.
  failuresLeft_.store(config_.failureCount);
}

// Destroying a std::thread that is still joinable ends the process, so the thread is joined first.
AccountService::~AccountService() { stop(); }

bool AccountService::start() {
  // A key that was given is kept even with the flag set; the development key only fills an empty
  // one.
  if (config_.insecureDevKey && config_.channelKey.empty()) config_.channelKey = ChannelToken::kDefaultKey;
  if (config_.channelKey.empty()) {
    Log::autoLog(
        "velto-account: no channel key is set; give the game server's with --channel-key (or "
        "VELTO_CHANNEL_KEY), or start with --insecure-dev-key for local play");
    return false;
  }
  if (config_.channelKey == ChannelToken::kDefaultKey) {
    if (!config_.insecureDevKey) {
      Log::autoLog(
          "velto-account: the channel key is the public default; set --channel-key (or VELTO_CHANNEL_KEY), "
          "or "
          "start with --insecure-dev-key for local play");
      return false;
    }
    Log::autoLog("velto-account: WARNING: tokens are signed with the public default key (local play only)");
  }
  if (config_.passwordIterations < 1) {
    Log::autoLog("velto-account: password rounds must be 1 or more");
    return false;
  }
  if (!store_.open(config_.dataDir)) return false;
  // The decoy is the hash of a random password with the rounds of new accounts, so checking
  // against it costs as much as checking one of those.
  if (!hashPassword(Hex::random(16), config_.passwordIterations, &decoy_)) {
    Log::autoLog("velto-account: the system cannot supply random bytes");
    return false;
  }

  // The server takes ownership of the pool returned here. A thread count below 1 becomes 1, as a
  // pool without threads would serve nothing.
  server_.new_task_queue = [n = config_.threads < 1 ? 1 : config_.threads] {
    return new httplib::ThreadPool(static_cast<size_t>(n));
  };
  // An open connection occupies a pool thread even while idle, so short timeouts give threads back
  // quickly and keep `stop` from waiting long.
  server_.set_keep_alive_timeout(1);
  server_.set_read_timeout(5, 0);
  server_.set_write_timeout(5, 0);
  // Method and path only: the query and the body hold credentials.
  server_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    Log::autoLog("velto-account: %s %s -> %d", req.method.c_str(), req.path.c_str(), res.status);
  });
  // Also runs for the 500 of the ServerError mode; the test for an empty body keeps that answer
  // from being overwritten. An unknown path has no body yet and gets the JSON one here.
  server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) reply(res, kBadRequest, "no such call");
  });
  server_.Get(kServerInfoPath, [this](const httplib::Request& req, httplib::Response& res) {
    if (!misbehave(req, res)) serverInfo(res);
  });
  server_.Get(kRegisterPath, [this](const httplib::Request& req, httplib::Response& res) {
    if (!misbehave(req, res)) registerUser(req, res);
  });
  server_.Get(kLoginPath, [this](const httplib::Request& req, httplib::Response& res) {
    if (!misbehave(req, res)) loginUser(req, res);
  });
  server_.Post(kChannelLoginPath, [this](const httplib::Request& req, httplib::Response& res) {
    if (!misbehave(req, res)) channelLogin(req, res);
  });

  // Binding happens on the caller's thread, so that a port in use makes `start` return false
  // instead of failing later in the background.
  if (config_.port == 0) {
    port_ = server_.bind_to_any_port(config_.address);
  } else {
    port_ = server_.bind_to_port(config_.address, config_.port) ? config_.port : -1;
  }
  if (port_ <= 0) {
    Log::autoLog("velto-account: cannot listen on %s:%d", config_.address.c_str(), config_.port);
    port_ = 0;
    return false;
  }
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // httplib's stop acts only on a running server, so `start` waits for the listening loop, for at
  // most five seconds. Otherwise a `stop` right after `start` could be missed and its join would
  // hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Log::autoLog("velto-account: serving %zu game server(s) on %s:%d", config_.servers.size(),
               config_.address.c_str(), port_);
  return true;
}

void AccountService::stop() {
  // Covers a call before `start` and a second call: in both cases there is no thread to join.
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

// Only the routed handlers count, so an unknown path gives 0. The lookup uses find, which adds no
// entry for a path that was never requested.
int AccountService::requestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(countsMutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

bool AccountService::misbehave(const httplib::Request& req, httplib::Response& res) {
  {
    // The lock is held for the count alone; the Delay mode below sleeps without it and does not
    // hold up other requests.
    std::lock_guard<std::mutex> lock(countsMutex_);
    ++counts_[req.path];
  }
  if (config_.failure == FailureMode::None) return false;
  // Requests for other paths leave before the counter is touched, so they do not use up the
  // failures meant for `failurePath`.
  if (!config_.failurePath.empty() && req.path != config_.failurePath) return false;
  if (config_.failureCount > 0) {
    int left = failuresLeft_.load();
    // A failed exchange reloads `left`, and the loop tries again until it takes one failure or
    // finds none left. With a count of 2 and three requests at once, two misbehave and the third
    // sees 0 and is served normally.
    while (left > 0 && !failuresLeft_.compare_exchange_weak(left, left - 1)) {
    }
    if (left <= 0) return false;
  }
  switch (config_.failure) {
    case FailureMode::None:
      return false;
    case FailureMode::ServerError:
      res.status = 500;
      reply(res, kServiceError, "the service failed (test failure mode)");
      return true;
    case FailureMode::EmptyReply:
      res.status = 200;
      res.set_content("", "application/json");
      return true;
    case FailureMode::NotJson:
      res.status = 200;
      res.set_content("<html><body>service unavailable</body></html>", "text/html");
      return true;
    case FailureMode::Delay:
      // Sleeps on the request's own pool thread, then returns false so that the real handler still
      // answers.
      std::this_thread::sleep_for(std::chrono::milliseconds(config_.failureDelayMs));
      return false;
    case FailureMode::Refused:
      res.status = 200;
      reply(res, kBadRequest, "the call was refused (test failure mode)");
      return true;
  }
  return false;
}

void AccountService::serverInfo(httplib::Response& res) {
  Json::Value list(Json::arrayValue);
  for (size_t i = 0; i < config_.servers.size(); ++i) {
    const GameServerEntry& s = config_.servers[i];
    Json::Value entry(Json::objectValue);
    // The id is the position in the configured list, so reordering the list changes the ids that
    // clients see.
    entry[kServerId] = static_cast<int>(i);
    entry[kServerAddress] = s.address;
    entry[kServerPort] = s.port;
    entry[kServerName] = s.name;
    entry[kServerStatus] = s.status;
    entry[kServerMaxOnline] = s.maxOnline;
    list.append(entry);
  }
  reply(res, kOk, nullptr, list);
}

// The checks run from cheap to costly: parameters, sign, format and name lookup all come before
// the slow password hash.
void AccountService::registerUser(const httplib::Request& req, httplib::Response& res) {
  std::string name, password, sign;
  int device = 0;
  if (!param(req, kUserName, &name) || !param(req, kPassword, &password) || !param(req, kSign, &sign) ||
      !deviceParam(req, &device)) {
    reply(res, kBadRequest, "username, password, deviceid and sign are needed");
    return;
  }
  if (!sameText(sign, AccountProtocol::sign(name, password))) {
    Log::autoLog("velto-account: registration of \"%s\" refused: the sign does not match", name.c_str());
    reply(res, kBadSign, "the sign does not match");
    return;
  }
  if (!isValidUserName(name) || !isValidPassword(password)) {
    reply(res, kBadRequest, "user names have 3 to 20 characters, passwords 6 to 64 bytes");
    return;
  }
  AccountRecord existing;
  // This lookup only spares the hashing. Two registrations of one name can both get past it; the
  // UNIQUE column then decides in `create`, which is why NameTaken is handled again below.
  if (store_.find(name, &existing)) {
    reply(res, kNameTaken, "the user name is taken");
    return;
  }
  PasswordHash hash;
  if (!hashPassword(password, config_.passwordIterations, &hash)) {
    reply(res, kServiceError, "the password could not be stored");
    return;
  }
  int64_t id = -1;
  switch (store_.create(name, hash, device, std::time(nullptr), &id)) {
    case AccountStore::Created::Ok:
      Log::autoLog("velto-account: registered \"%s\" as account %lld", name.c_str(),
                   static_cast<long long>(id));
      reply(res, kOk, nullptr);
      return;
    case AccountStore::Created::NameTaken:
      reply(res, kNameTaken, "the user name is taken");
      return;
    case AccountStore::Created::Failed:
      reply(res, kServiceError, "the account could not be stored");
      return;
  }
}

bool AccountService::authenticate(const httplib::Request& req, httplib::Response& res,
                                  AccountRecord* account) {
  std::string name, password;
  int device = 0;
  if (!param(req, kUserName, &name) || !param(req, kPassword, &password) || !deviceParam(req, &device)) {
    reply(res, kBadRequest, "username, password and deviceid are needed");
    return false;
  }
  // In the test below verifyPassword has to stand before `!known`: the other way round,
  // short-circuiting would skip the hashing for an unknown name. `!known` is still needed, so that
  // a password matching the decoy cannot sign anyone in.
  const bool known = store_.find(name, account);
  // An unknown name costs the same hashing as a wrong password, so that it
  // does not answer faster.
  if (!verifyPassword(password, known ? account->password : decoy_) || !known) {
    Log::autoLog("velto-account: sign-in of \"%s\" refused", name.c_str());
    reply(res, kWrongPassword, "wrong user name or password");
    return false;
  }
  return true;
}

void AccountService::loginUser(const httplib::Request& req, httplib::Response& res) {
  AccountRecord account;
  if (!authenticate(req, res, &account)) return;
  Json::Value result(Json::objectValue);
  // This token carries the user name as stored and the fixed login channel, whereas `channelLogin`
  // issues one for the numeric account id and the configured channel.
  result[kSign] = ChannelToken::issue(config_.channelKey, account.username, kLoginSignChannel,
                                      config_.productCode, std::time(nullptr));
  reply(res, kOk, nullptr, result);
}

void AccountService::channelLogin(const httplib::Request& req, httplib::Response& res) {
  // Query parameters would be accepted like body ones, so the raw target is checked before any
  // parameter is read. A bare "?" with nothing after it is refused too.
  if (req.target.find('?') != std::string::npos) {
    reply(res, kBadRequest, "the sign-in goes in the request body");
    return;
  }
  AccountRecord account;
  if (!authenticate(req, res, &account)) return;
  const std::string userId = std::to_string(account.id);
  Json::Value result(Json::objectValue);
  result[kChannelUserId] = userId;
  result[kChannelUserName] = account.username;
  result[kChannelToken] = ChannelToken::issue(config_.channelKey, userId, config_.channelId,
                                              config_.productCode, std::time(nullptr));
  result[kChannelId] = config_.channelId;
  result[kChannelProductCode] = config_.productCode;
  // Account 7 on channel "desktop" becomes "desktop-7". The plain "7" is what the token is issued
  // for and what goes out as the user id, so those two must stay the same text.
  result[kChannelChannelUserId] = config_.channelId + "-" + userId;
  result[kChannelLabel] = config_.channelLabel;
  reply(res, kOk, nullptr, result);
}

}  // namespace vserver
