// The reference server's persistent state: accounts (password hashes only),
// sessions and one JSON state document per player, in one SQLite file in
// WAL mode (readers run beside the one writer). One PlayerStore is one
// connection, used by one thread at a time (the service keeps one per
// worker). Writes happen inside a transaction the service opens (begin /
// commit or rollback), so a crash never leaves half an action applied.
//
// Next to each state document the players table keeps indexed copies of
// the members that other players look up (nickname, diamonds, level,
// avatar, arena rank, whether the player has heroes), written with the
// document, and a version that every save raises: a save that expects a
// version fails when another action saved the player meanwhile.
#pragma once

#include <json/value.h>
#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Passwords.h"

namespace vserver {

struct Account {
  int64_t id = -1;
  std::string username;
  bool hasPassword = false;  // accounts created by a channel login have none
  PasswordHash password;
};

// One line of the diamond ranking.
struct RankedPlayer {
  int64_t id = -1;
  std::string username, nickname, avatar;
  int level = 1;
  int diamond = 0;
};

class PlayerStore {
 public:
  PlayerStore() = default;
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // Opens (creating or upgrading when needed) "<dir>/velto-server.db" and
  // proves it writable. False, logged, on failure (a read-only file or
  // directory included).
  bool open(const std::string& dir);
  // Another connection to the database `open` prepared.
  bool connect(const std::string& dir);
  // A read-only connection for tools that look at a server's data: creates
  // nothing (no folder, no file, no schema) and fails, logged, when the
  // database is not there.
  bool openReadOnly(const std::string& dir);
  bool isOpen() const { return db_ != nullptr; }

  bool beginRead();   // a consistent snapshot for reading
  bool beginWrite();  // BEGIN IMMEDIATE: this connection is the writer
  bool commit();
  void rollback();

  // False when there is no such account (or on error, logged).
  bool findAccount(const std::string& username, Account* out);
  // The new account id, or -1 (name taken or error). `password` may be null
  // for accounts that sign in through a channel.
  int64_t createAccount(const std::string& username, const PasswordHash* password, std::time_t now);
  // The user name of an account; false when there is none.
  bool accountName(int64_t accountId, std::string* name);

  // The state document and its version (when `version` is given).
  bool loadState(int64_t accountId, Json::Value* state, int64_t* version = nullptr);
  // Saves the document and raises its version. With `expectedVersion` >= 0
  // the save happens only when the stored version is still that one; false
  // otherwise (nothing written) or on error.
  bool saveState(int64_t accountId, const Json::Value& state, int64_t expectedVersion = -1);

  // --- indexed look-ups ---
  // The largest arena rank held by anyone but `exceptId` (0 when none).
  int maxArenaRank(int64_t exceptId);
  // Accounts ranked in the arena, best first, other than `exceptId`:
  // `limit` of them from the top, or those just above `rank` (nearest
  // first), or just below it.
  enum class RankSide { Top, Above, Below };
  std::vector<int64_t> arenaPlayers(RankSide side, int rank, int64_t exceptId, int limit);
  // The players holding most diamonds (ties by account id), at most `limit`;
  // arena bots are not listed.
  std::vector<RankedPlayer> diamondRanking(int limit);
  // Whether another player than `exceptId` uses the nickname.
  bool nicknameTaken(const std::string& nickname, int64_t exceptId);
  // The first `limit` players other than `exceptId` that own a hero, by id
  // (arena bots left out).
  std::vector<int64_t> playersWithHeroes(int64_t exceptId, int limit);

  // The connection, for tables the rules keep next to the players (chat);
  // used only inside the service's transaction.
  sqlite3* handle() const { return db_; }

  // --- sessions ---
  // A new random session for the account; empty on failure. Sessions idle
  // longer than `maxIdleSeconds` are deleted, and the account keeps at most
  // kMaxSessionsPerAccount (the least recently used go).
  std::string createSession(int64_t accountId, std::time_t now, int64_t maxIdleSeconds);
  // The account of a live session and its last use, or -1. Sessions idle
  // longer than `maxIdleSeconds` are dead. Reads only.
  int64_t sessionAccount(const std::string& session, std::time_t now, int64_t maxIdleSeconds,
                         std::time_t* lastSeen = nullptr);
  // Records a use of the session (inside a write transaction).
  bool touchSession(const std::string& session, std::time_t now);
  // Live sessions of an account.
  int sessionCount(int64_t accountId);

  static constexpr const char* kFileName = "velto-server.db";
  // User names of the arena bots the rules seed: ':' is reserved, so no
  // registration or channel login can take one, and they have no password.
  static constexpr const char* kBotPrefix = "bot:";
  static constexpr int kMaxSessionsPerAccount = 16;

 private:
  bool exec(const char* sql);
  enum class OpenMode { Create, Existing, ReadOnly };
  bool openFile(const std::string& dir, OpenMode mode);
  bool createSchema();
  void close();
  // The statement of `sql` (a string literal), prepared once per connection.
  sqlite3_stmt* prepared(const char* sql);

  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace vserver
