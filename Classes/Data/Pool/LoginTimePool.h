// The server's date-time text received after login ("server_datetime"),
// from which the server clock is measured. Main thread only.
#pragma once

#include <string>

class LoginTimePool {
 public:
  static LoginTimePool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  void insertServerTime(const std::string& text) { serverTime_ = text; }
  const std::string& getServerTime() const { return serverTime_; }

 private:
  LoginTimePool() = default;

  std::string serverTime_;
};
