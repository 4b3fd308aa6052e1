#include "core/PlayerStore.h"

#include <json/reader.h>
#include <json/writer.h>
#include <sys/stat.h>

#include <memory>

#include "App/Log.h"
#include "engine/base/JsonText.h"

namespace vserver {

namespace {

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

std::string columnText(sqlite3_stmt* s, int i) {
  const unsigned char* t = sqlite3_column_text(s, i);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, i)))
           : std::string();
}

std::string columnBlob(sqlite3_stmt* s, int i) {
  const void* b = sqlite3_column_blob(s, i);
  return b ? std::string(static_cast<const char*>(b), static_cast<size_t>(sqlite3_column_bytes(s, i)))
           : std::string();
}

}  // namespace

PlayerStore::~PlayerStore() {
  if (db_) sqlite3_close(db_);
}

bool PlayerStore::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    Log::autoLog("PlayerStore: %s failed: %s", sql, error ? error : "?");
    sqlite3_free(error);
    return false;
  }
  return true;
}

sqlite3_stmt* PlayerStore::prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
    Log::autoLog("PlayerStore: cannot prepare %s: %s", sql, sqlite3_errmsg(db_));
    sqlite3_finalize(s);
    return nullptr;
  }
  return s;
}

bool PlayerStore::open(const std::string& dir, Access access) {
  if (dir.empty()) {
    Log::autoLog("PlayerStore: no data directory given");
    return false;
  }
  const std::string path = dir + "/" + kFileName;
  const bool readOnly = access == Access::ReadOnly;
  if (readOnly) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      Log::autoLog("PlayerStore: no server data %s", path.c_str());
      return false;
    }
  } else {
    ::mkdir(dir.c_str(), 0700);
  }
  const int flags =
      (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    Log::autoLog("PlayerStore: cannot open %s: %s", path.c_str(),
                 db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  if (readOnly) return true;  // the server that writes it set it up
  const bool ok = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
                  exec("PRAGMA foreign_keys=ON") &&
                  exec(
                      "CREATE TABLE IF NOT EXISTS accounts ("
                      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                      " username TEXT NOT NULL UNIQUE,"
                      " password_salt BLOB, password_key BLOB, password_iterations INTEGER,"
                      " created_at INTEGER NOT NULL)") &&
                  exec(
                      "CREATE TABLE IF NOT EXISTS sessions ("
                      " token TEXT PRIMARY KEY,"
                      " account_id INTEGER NOT NULL REFERENCES accounts(id),"
                      " last_seen INTEGER NOT NULL)") &&
                  exec(
                      "CREATE TABLE IF NOT EXISTS players ("
                      " account_id INTEGER PRIMARY KEY REFERENCES accounts(id),"
                      " state TEXT NOT NULL)");
  if (!ok) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  return ok;
}

bool PlayerStore::begin() { return exec("BEGIN IMMEDIATE"); }
bool PlayerStore::commit() { return exec("COMMIT"); }
void PlayerStore::rollback() {
  if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
}

bool PlayerStore::findAccount(const std::string& username, Account* out) {
  Stmt s(
      prepare("SELECT id, username, password_salt, password_key, password_iterations FROM accounts WHERE "
              "username = ?"));
  if (!s) return false;
  sqlite3_bind_text(s.get(), 1, username.data(), static_cast<int>(username.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.get()) != SQLITE_ROW) return false;
  out->id = sqlite3_column_int64(s.get(), 0);
  out->username = columnText(s.get(), 1);
  out->hasPassword = sqlite3_column_type(s.get(), 3) != SQLITE_NULL;
  out->password.salt = columnBlob(s.get(), 2);
  out->password.key = columnBlob(s.get(), 3);
  out->password.iterations = sqlite3_column_int(s.get(), 4);
  return true;
}

int64_t PlayerStore::createAccount(const std::string& username, const PasswordHash* password,
                                   std::time_t now) {
  Stmt s(
      prepare("INSERT INTO accounts (username, password_salt, password_key, password_iterations, created_at)"
              " VALUES (?, ?, ?, ?, ?)"));
  if (!s) return -1;
  sqlite3_bind_text(s.get(), 1, username.data(), static_cast<int>(username.size()), SQLITE_TRANSIENT);
  if (password) {
    sqlite3_bind_blob(s.get(), 2, password->salt.data(), static_cast<int>(password->salt.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_blob(s.get(), 3, password->key.data(), static_cast<int>(password->key.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(s.get(), 4, password->iterations);
  }
  sqlite3_bind_int64(s.get(), 5, static_cast<sqlite3_int64>(now));
  if (sqlite3_step(s.get()) != SQLITE_DONE) return -1;
  return sqlite3_last_insert_rowid(db_);
}

bool PlayerStore::loadState(int64_t accountId, Json::Value* state) {
  Stmt s(prepare("SELECT state FROM players WHERE account_id = ?"));
  if (!s) return false;
  sqlite3_bind_int64(s.get(), 1, accountId);
  if (sqlite3_step(s.get()) != SQLITE_ROW) return false;
  std::string errors;
  if (!engine::json::parse(columnText(s.get(), 0), state, &errors) || !state->isObject()) {
    Log::autoLog("PlayerStore: state of account %lld is damaged: %s", static_cast<long long>(accountId),
                 errors.c_str());
    return false;
  }
  return true;
}

bool PlayerStore::saveState(int64_t accountId, const Json::Value& state) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  const std::string text = Json::writeString(builder, state);
  Stmt s(
      prepare("INSERT INTO players (account_id, state) VALUES (?, ?)"
              " ON CONFLICT(account_id) DO UPDATE SET state = excluded.state"));
  if (!s) return false;
  sqlite3_bind_int64(s.get(), 1, accountId);
  sqlite3_bind_text(s.get(), 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.get()) != SQLITE_DONE) {
    Log::autoLog("PlayerStore: cannot save account %lld: %s", static_cast<long long>(accountId),
                 sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool PlayerStore::accountName(int64_t accountId, std::string* name) {
  Stmt s(prepare("SELECT username FROM accounts WHERE id = ?"));
  if (!s) return false;
  sqlite3_bind_int64(s.get(), 1, accountId);
  if (sqlite3_step(s.get()) != SQLITE_ROW) return false;
  *name = columnText(s.get(), 0);
  return true;
}

std::vector<int64_t> PlayerStore::playerIds() {
  std::vector<int64_t> ids;
  Stmt s(prepare("SELECT account_id FROM players ORDER BY account_id"));
  if (!s) return ids;
  while (sqlite3_step(s.get()) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(s.get(), 0));
  return ids;
}

std::string PlayerStore::createSession(int64_t accountId, std::time_t now) {
  const std::string token = randomHex(16);
  if (token.empty()) return token;
  Stmt s(prepare("INSERT INTO sessions (token, account_id, last_seen) VALUES (?, ?, ?)"));
  if (!s) return std::string();
  sqlite3_bind_text(s.get(), 1, token.data(), static_cast<int>(token.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(s.get(), 2, accountId);
  sqlite3_bind_int64(s.get(), 3, static_cast<sqlite3_int64>(now));
  if (sqlite3_step(s.get()) != SQLITE_DONE) return std::string();
  return token;
}

int64_t PlayerStore::sessionAccount(const std::string& session, std::time_t now, int64_t maxIdleSeconds) {
  if (session.empty()) return -1;
  Stmt s(prepare("SELECT account_id, last_seen FROM sessions WHERE token = ?"));
  if (!s) return -1;
  sqlite3_bind_text(s.get(), 1, session.data(), static_cast<int>(session.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.get()) != SQLITE_ROW) return -1;
  const int64_t account = sqlite3_column_int64(s.get(), 0);
  const int64_t lastSeen = sqlite3_column_int64(s.get(), 1);
  if (maxIdleSeconds > 0 && now - lastSeen > maxIdleSeconds) return -1;
  Stmt touch(prepare("UPDATE sessions SET last_seen = ? WHERE token = ?"));
  if (touch) {
    sqlite3_bind_int64(touch.get(), 1, static_cast<sqlite3_int64>(now));
    sqlite3_bind_text(touch.get(), 2, session.data(), static_cast<int>(session.size()), SQLITE_TRANSIENT);
    sqlite3_step(touch.get());
  }
  return account;
}

}  // namespace vserver
