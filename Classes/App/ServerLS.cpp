/*
 * Keeps two entries per account in the engine's settings store: a mark for each server and the
 * last server entered. Saving and testing a mark build the key through the same check, so a
 * refused name is neither written nor found.
 */
#include "App/ServerLS.h"

#include <cstdio>

#include "App/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

// The "%s-%d" key, or false when it does not fit the 31 characters.
bool serverKey(const std::string& account, int serverId, std::string& key) {
  // `%s` stops at a NUL, so without this test the name would share the key of its shorter
  // beginning.
  if (account.find('\0') != std::string::npos) {
    Log::autoLog("ServerLS: account name holds a NUL character; refused");
    return false;
  }
  char buffer[ServerLS::kMaxServerKey + 1];
  const int n = std::snprintf(buffer, sizeof buffer, "%s-%d", account.c_str(), serverId);
  // `snprintf` returns the full length even when it cuts. A 29-byte account fits with server 7 (31
  // characters) but not with server 12 (32).
  if (n < 0 || static_cast<size_t>(n) > ServerLS::kMaxServerKey) {
    Log::autoLog("ServerLS: account name of %zu bytes with server %d exceeds the %zu-character key",
                 account.size(), serverId, ServerLS::kMaxServerKey);
    return false;
  }
  key.assign(buffer, static_cast<size_t>(n));
  return true;
}

}  // namespace

bool ServerLS::saveServerInfo(const std::string& account, int serverId) {
  std::string key;
  if (!serverKey(account, serverId, key)) return false;
  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->setIntegerForKey(key, 1);
  store->flush();
  return true;
}

bool ServerLS::isServerRegisted(const std::string& account, int serverId) {
  std::string key;
  return serverKey(account, serverId, key) &&
         engine::UserDefault::getInstance()->getIntegerForKey(key, 0) == 1;
}

void ServerLS::saveLoginServerID(const std::string& account, int serverId) {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->setIntegerForKey(account + "_server_id", serverId);
  store->flush();
}

int ServerLS::getLastLoginServerID(const std::string& account) {
  return engine::UserDefault::getInstance()->getIntegerForKey(account + "_server_id", -1);
}
