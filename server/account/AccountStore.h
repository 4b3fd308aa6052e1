// The account service's accounts: one SQLite file ("velto-account.db", WAL)
// holding each user name with its password hash (salt, rounds, derived key
// only) and the device it registered from. Thread-safe: every call takes the
// store's lock; hashing happens outside it (callers pass a finished hash).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

#include "common/Passwords.h"

namespace vserver {

struct AccountRecord {
  int64_t id = -1;
  std::string username;
  PasswordHash password;
  int deviceId = 0;
};

class AccountStore {
 public:
  AccountStore() = default;
  ~AccountStore();
  AccountStore(const AccountStore&) = delete;
  AccountStore& operator=(const AccountStore&) = delete;

  // Opens (creating when needed) "<dir>/velto-account.db". False, logged,
  // on failure.
  bool open(const std::string& dir);

  enum class Created { Ok, NameTaken, Failed };
  Created create(const std::string& username, const PasswordHash& password, int deviceId, std::time_t now,
                 int64_t* id);
  // False when there is no such account (or on error, logged).
  bool find(const std::string& username, AccountRecord* out);
  int64_t count();

  static constexpr const char* kFileName = "velto-account.db";

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace vserver
