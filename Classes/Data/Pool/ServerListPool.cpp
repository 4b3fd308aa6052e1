#include "Data/Pool/ServerListPool.h"

#include <utility>

ServerListPool* ServerListPool::getInstance() {
  static ServerListPool* instance = new ServerListPool();
  return instance;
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
  servers_[key] = std::move(server);
}

ServerListModel* ServerListPool::getServer(int key) const {
  auto it = servers_.find(key);
  return it == servers_.end() ? nullptr : it->second.get();
}
