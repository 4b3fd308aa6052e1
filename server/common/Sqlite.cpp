/*
 * Wraps opening, preparing, binding and reading so that callers deal in std::string and Stmt, with
 * failures to open, run or prepare logged under the owner's name.
 */
#include "common/Sqlite.h"

#include <sys/stat.h>

#include "App/Log.h"

namespace vserver {
namespace sqlite {

std::string columnText(sqlite3_stmt* s, int column) {
  const unsigned char* t = sqlite3_column_text(s, column);
  // The length is asked for after the text, as fetching the text may convert the value. NULL and
  // empty both come back as an empty string.
  return t ? std::string(reinterpret_cast<const char*>(t),
                         static_cast<size_t>(sqlite3_column_bytes(s, column)))
           : std::string();
}

std::string columnBlob(sqlite3_stmt* s, int column) {
  const void* b = sqlite3_column_blob(s, column);
  return b ? std::string(static_cast<const char*>(b), static_cast<size_t>(sqlite3_column_bytes(s, column)))
           : std::string();
}

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may be gone before the statement is
  // stepped.
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bindBlob(sqlite3_stmt* s, int index, const std::string& bytes) {
  sqlite3_bind_blob(s, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

sqlite3* openFile(const std::string& dir, const char* fileName, const char* owner) {
  if (dir.empty()) {
    Log::autoLog("%s: no data directory given", owner);
    return nullptr;
  }
  ::mkdir(dir.c_str(), 0700);
  const std::string path = dir + "/" + fileName;
  sqlite3* db = nullptr;
  // A directory that mkdir could not create shows up here as a failed open.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    Log::autoLog("%s: cannot open %s: %s", owner, path.c_str(), db ? sqlite3_errmsg(db) : "out of memory");
    // A failed open can still hand back a handle, which has to be closed; closing null does
    // nothing.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  // Foreign keys are a setting of the connection, not of the file, so they are turned on at each
  // open.
  if (!exec(db, "PRAGMA journal_mode=WAL", owner) || !exec(db, "PRAGMA synchronous=NORMAL", owner) ||
      !exec(db, "PRAGMA foreign_keys=ON", owner)) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

bool exec(sqlite3* db, const char* sql, const char* owner) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    Log::autoLog("%s: %s failed: %s", owner, sql, error ? error : "?");
    sqlite3_free(error);
    return false;
  }
  return true;
}

Stmt prepare(sqlite3* db, const char* sql, const char* owner) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    Log::autoLog("%s: cannot prepare %s: %s", owner, sql, sqlite3_errmsg(db));
    sqlite3_finalize(s);
    return nullptr;
  }
  return Stmt(s);
}

}  // namespace sqlite
}  // namespace vserver
