/*
 * Holds the server records in a map ordered by key, created on first use and dropped by
 * destroyInstance or the test reset. The ordering matters to getLatestServerID, which reads the
 * last key as the largest.
 */
#include "Data/Pool/ServerListPool.h"

#include "engine/base/ProcessReset.h"

#include <utility>

namespace {
ServerListPool* g_ServerListPool = nullptr;
}

ServerListPool* ServerListPool::getInstance() {
  if (g_ServerListPool == nullptr) g_ServerListPool = new ServerListPool();
  return g_ServerListPool;
}

void ServerListPool::destroyInstance() {
  delete g_ServerListPool;
  g_ServerListPool = nullptr;
}

void ServerListPool::insertServer(int key, int maxOnlineCount, const std::string& address,
                                  const std::string& name, int port, const std::string& status) {
  auto server = std::make_unique<ServerListModel>();
  server->key = key;
  server->max_online_count = maxOnlineCount;
  server->server_address = address;
  server->server_name = name;
  server->server_port = port;
  server->status = status;
  // A repeated key frees the earlier record, so a pointer from getServer must not be kept across a
  // new insertion of that key.
  servers_[key] = std::move(server);
}

ServerListModel* ServerListPool::getServer(int key) const {
  // Look-up by find leaves the map unchanged; an unknown key yields null, which callers have to
  // check.
  auto it = servers_.find(key);
  return it == servers_.end() ? nullptr : it->second.get();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetServerListPool("ServerListPool",
                                                           engine::ProcessReset::Stage::State,
                                                           [] { ServerListPool::destroyInstance(); });
}  // namespace
