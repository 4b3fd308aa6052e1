// What the channel SDK's sign-in callback reported. The token is a
// credential: never log it. Main thread only.
#pragma once

#include <string>

class KQPool {
 public:
  static KQPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  std::string sdkUserId;
  std::string userId;
  std::string channelId;
  std::string token;
  std::string productCode;

 private:
  KQPool() = default;
};
