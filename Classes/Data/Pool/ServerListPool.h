// The game servers of the account service's list, by key ("id" + 1).
// Owns the records. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

class ServerListModel {
 public:
  int key = -1;
  int max_online_count = -1;
  std::string server_address;
  std::string server_name;
  int server_port = -1;
  std::string status;  // status text shown in the chooser
};

class ServerListPool {
 public:
  using ServerMap = std::map<int, std::unique_ptr<ServerListModel>>;

  static ServerListPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  // Stores (or replaces) the record under its key.
  void insertServer(int key, int maxOnlineCount, const std::string& address, const std::string& name,
                    int port, const std::string& status);
  ServerListModel* getServer(int key) const;
  const ServerMap& getAll() const { return servers_; }
  // The largest key; -1 when the list is empty.
  int getLatestServerID() const { return servers_.empty() ? -1 : servers_.rbegin()->first; }
  void clear() { servers_.clear(); }

 private:
  ServerListPool() = default;

  ServerMap servers_;
};
