// Small helpers over the SQLite C API for the reference servers' own data
// files: statements that finalize themselves, column readers, and opening a
// file in WAL mode. Every failure is logged under the caller's name. A
// connection is used by one thread at a time (the callers serialise).
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace vserver {
namespace sqlite {

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

std::string columnText(sqlite3_stmt* s, int column);
std::string columnBlob(sqlite3_stmt* s, int column);
void bindText(sqlite3_stmt* s, int index, const std::string& text);
void bindBlob(sqlite3_stmt* s, int index, const std::string& bytes);

// Opens (creating it and, with mode 0700, its directory) `dir`/`fileName`
// with a 5 s busy timeout, WAL journal and foreign keys on. Null, logged,
// on failure.
sqlite3* openFile(const std::string& dir, const char* fileName, const char* owner);
// False, logged with the statement, on failure.
bool exec(sqlite3* db, const char* sql, const char* owner);
// Null, logged, on failure.
Stmt prepare(sqlite3* db, const char* sql, const char* owner);

}  // namespace sqlite
}  // namespace vserver
