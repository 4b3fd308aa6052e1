/*
 * Keeps the accounts in one SQLite table, reached through prepared statements with bound values,
 * so a user name never becomes part of the SQL. `open` has to succeed first; until then `create`
 * reports Failed, `find` false and `count` 0. One connection serves all request threads, and each
 * call holds the mutex from the null check to its last use of the statement.
 */
#include "account/AccountStore.h"

#include "App/Log.h"
#include "common/Sqlite.h"

namespace vserver {

namespace {
constexpr const char* kOwner = "AccountStore";
}

// Takes no lock, so no other thread may still be using the store.
AccountStore::~AccountStore() {
  if (db_) sqlite3_close(db_);
}

bool AccountStore::open(const std::string& dir) {
  std::lock_guard<std::mutex> lock(mutex_);
  db_ = sqlite::openFile(dir, kFileName, kOwner);
  if (db_ == nullptr) return false;
  // IF NOT EXISTS lets an existing file be opened again. AUTOINCREMENT keeps the id of a deleted
  // account from being given out again, which matters because tokens name accounts by id.
  if (!sqlite::exec(db_,
                    "CREATE TABLE IF NOT EXISTS accounts ("
                    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                    " username TEXT NOT NULL UNIQUE,"
                    " salt BLOB NOT NULL, derived_key BLOB NOT NULL, rounds INTEGER NOT NULL,"
                    " device_id INTEGER NOT NULL, registered_at INTEGER NOT NULL)",
                    kOwner)) {
    // Closing and clearing the handle makes later calls treat the store as not open.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

AccountStore::Created AccountStore::create(const std::string& username, const PasswordHash& password,
                                           int deviceId, std::time_t now, int64_t* id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_ == nullptr) return Created::Failed;
  sqlite::Stmt s = sqlite::prepare(db_,
                                   "INSERT INTO accounts (username, salt, derived_key, rounds, device_id,"
                                   " registered_at) VALUES (?, ?, ?, ?, ?, ?)",
                                   kOwner);
  if (!s) return Created::Failed;
  sqlite::bindText(s.get(), 1, username);
  sqlite::bindBlob(s.get(), 2, password.salt);
  sqlite::bindBlob(s.get(), 3, password.key);
  sqlite3_bind_int(s.get(), 4, password.iterations);
  sqlite3_bind_int(s.get(), 5, deviceId);
  sqlite3_bind_int64(s.get(), 6, static_cast<sqlite3_int64>(now));
  const int rc = sqlite3_step(s.get());
  // The insert itself tests the UNIQUE name, so when two threads register the same one, the second
  // ends here and no row is overwritten.
  if (rc == SQLITE_CONSTRAINT) return Created::NameTaken;
  if (rc != SQLITE_DONE) {
    Log::autoLog("%s: cannot store a new account: %s", kOwner, sqlite3_errmsg(db_));
    return Created::Failed;
  }
  // The row id belongs to the connection, not to the statement; the lock still held keeps another
  // insert from replacing it first. `id` may be null.
  if (id) *id = sqlite3_last_insert_rowid(db_);
  return Created::Ok;
}

bool AccountStore::find(const std::string& username, AccountRecord* out) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_ == nullptr) return false;
  sqlite::Stmt s = sqlite::prepare(
      db_, "SELECT id, username, salt, derived_key, rounds, device_id FROM accounts WHERE username = ?",
      kOwner);
  if (!s) return false;
  // SQLite compares text byte by byte by default, so "Ann" and "ann" are different accounts.
  sqlite::bindText(s.get(), 1, username);
  if (sqlite3_step(s.get()) != SQLITE_ROW) return false;
  // Columns count from 0 in the order of the SELECT list, while bound parameters count from 1.
  // `out` is untouched unless a row was found.
  out->id = sqlite3_column_int64(s.get(), 0);
  out->username = sqlite::columnText(s.get(), 1);
  out->password.salt = sqlite::columnBlob(s.get(), 2);
  out->password.key = sqlite::columnBlob(s.get(), 3);
  out->password.iterations = sqlite3_column_int(s.get(), 4);
  out->deviceId = sqlite3_column_int(s.get(), 5);
  return true;
}

int64_t AccountStore::count() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_ == nullptr) return 0;
  sqlite::Stmt s = sqlite::prepare(db_, "SELECT count(*) FROM accounts", kOwner);
  if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(s.get(), 0);
}

}  // namespace vserver
