// Which servers an account has a character on ("<account>-<server id>" = 1)
// and the last server it entered ("<account>_server_id"), device-wide.
// Main thread only.
#pragma once

#include <string>

class ServerLS {
 public:
  // The "%s-%d" key holds at most 31 characters; a longer one is refused
  // (false, logged) instead of being cut into another account's key.
  static bool saveServerInfo(const std::string& account, int serverId);
  static bool isServerRegisted(const std::string& account, int serverId);
  static void saveLoginServerID(const std::string& account, int serverId);
  // -1 when the account never entered a server.
  static int getLastLoginServerID(const std::string& account);

  static constexpr size_t kMaxServerKey = 31;
};
