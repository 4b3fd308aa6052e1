// The login form's remembered values (device-wide) and the stores' next
// refresh times (per account, through LS). The password goes to the
// credential store, never to the settings file, and is never logged.
// Main thread only.
#pragma once

#include <string>

class UserLS {
 public:
  static UserLS* getInstance();

  // Device keys "username", "KQUserId"; not flushed here.
  void saveUserName(const std::string& name);
  std::string getUserName();
  // Protected storage under "password". False when it could not be stored.
  bool saveUserPassword(const std::string& password);
  std::string getUserPassword();
  void saveKQUserId(const std::string& id);
  std::string getKQUserId();

  // Account keys, texts as the store screen computed them.
  void saveNormalStoreRefTime(const std::string& time);
  std::string getNormalStroeRefTime();
  void savepvpStoreRefTime(const std::string& time);
  std::string getPvpStoreRefTime();
  void savepveStoreRefTime(const std::string& time);
  std::string getPveStoreRefTime();
  void savevipStoreRefTime(const std::string& time);
  std::string getVipStoreRefTime();

  const std::string normalStoreRefTime = "normalStoreRefTime";
  const std::string pvpStoreRefTime = "pvpStoreRefTime";
  const std::string pveStoreRefTime = "pveStoreRefTime";
  const std::string vipStoreRefTime = "vipStoreRefTime";

 private:
  UserLS() = default;
};
