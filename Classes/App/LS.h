// Account-scoped local settings: every key is stored as the account prefix +
// key in the engine's settings store, so each account on the device keeps
// its own copy. Setters flush the store at once. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LS {
 public:
  using Data = std::vector<uint8_t>;

  static LS* getInstance();

  void setStringForKey(const std::string& key, const std::string& value);
  void setBoolForKey(const std::string& key, bool value);
  void setDataForKey(const std::string& key, const Data& value);
  void setDoubleForKey(const std::string& key, double value);
  void setFloatForKey(const std::string& key, float value);
  void setIntegerForKey(const std::string& key, int value);

  // Missing keys read false, 0, 0.0, empty.
  bool getBoolForKey(const std::string& key);
  int getIntegerForKey(const std::string& key);
  float getFloatForKey(const std::string& key);
  double getDoubleForKey(const std::string& key);
  std::string getStringForKey(const std::string& key);
  Data getDataForKey(const std::string& key);

  // The account name, set by the login flow after a successful login;
  // empty before (keys written then are unprefixed).
  std::string prefix;

 private:
  LS() = default;
  std::string scoped(const std::string& key) const { return prefix + key; }
};
