// The reference server's persistent state: accounts (password hashes only),
// sessions and one JSON state document per player, in one SQLite file in
// WAL mode. Not thread-safe: the service serialises every use, and each
// action runs inside one transaction (begin / commit or rollback), so a
// crash never leaves half an action applied.
#pragma once

#include <json/value.h>
#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/Passwords.h"

namespace vserver {

struct Account {
  int64_t id = -1;
  std::string username;
  bool hasPassword = false;
  PasswordHash password;
};

class PlayerStore {
 public:
  PlayerStore() = default;
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // Opens "<dir>/velto-server.db": for the server, creating the folder and
  // the file when needed; read-only (for tools that look at a server's data),
  // creating nothing and failing when either is missing. False, logged, on
  // failure.
  enum class Access { ReadWrite, ReadOnly };
  bool open(const std::string& dir, Access access = Access::ReadWrite);
  bool isOpen() const { return db_ != nullptr; }

  bool begin();
  bool commit();
  void rollback();

  // False when there is no such account (or on error, logged).
  bool findAccount(const std::string& username, Account* out);
  // The new account id, or -1 (name taken or error). `password` may be null
  // for accounts that sign in through a channel.
  int64_t createAccount(const std::string& username, const PasswordHash* password, std::time_t now);

  bool loadState(int64_t accountId, Json::Value* state);
  bool saveState(int64_t accountId, const Json::Value& state);
  // The user name of an account; false when there is none.
  bool accountName(int64_t accountId, std::string* name);
  // Every account that has a state document, ascending.
  std::vector<int64_t> playerIds();

  // The connection, for tables the rules keep next to the players (chat);
  // used only inside the service's transaction.
  sqlite3* handle() const { return db_; }

  // A new random session for the account; empty on failure.
  std::string createSession(int64_t accountId, std::time_t now);
  // The account of a live session, or -1. Sessions idle longer than
  // `maxIdleSeconds` are dead.
  int64_t sessionAccount(const std::string& session, std::time_t now, int64_t maxIdleSeconds);

  static constexpr const char* kFileName = "velto-server.db";

 private:
  bool exec(const char* sql);
  sqlite3_stmt* prepare(const char* sql);

  sqlite3* db_ = nullptr;
};

}  // namespace vserver
