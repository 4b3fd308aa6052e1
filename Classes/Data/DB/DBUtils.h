// Owns the in-memory copy of the configuration database and answers every
// table lookup from it. On first use the packaged asset "common/velto" is
// copied once to the working copy "<storage root>/velto/common/velto"; that
// copy is loaded into a private in-memory database and closed again, so
// lookups never touch storage. The configuration is read-only: statements
// that would write are refused. Queries may come from any thread (the game
// makes them on its main thread, the reference server from its workers);
// loading, replacing and destroying the instance happen on one thread before
// and after. The reusable view singletons are for the main thread only.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Utils {

// One bound statement parameter: an integer or a text.
struct SqlArg {
  SqlArg(int v) : isText(false), intValue(v) {}                   // NOLINT: implicit on purpose
  SqlArg(const char* v) : isText(true), textValue(v ? v : "") {}  // NOLINT
  SqlArg(const std::string& v) : isText(true), textValue(v) {}    // NOLINT
  bool isText;
  int intValue = 0;
  std::string textValue;
};

class DBUtils {
 public:
  // The singleton, loading the database on the first call. Null when loading
  // failed (logged); the next call tries again.
  static DBUtils* getInstance();

  // Root under which the working copy lives ("<root>/velto/common/velto").
  // Defaults to the engine's writable path; the application shell sets it at
  // start, before the first lookup.
  static void setStoragePath(const std::string& root);
  static std::string getStoragePath();

  // Loads the given database file (never copied, never written) as the
  // process's configuration, replacing any loaded one. Used by the reference
  // server, the tools and tests with small fixture databases. False (and
  // nothing loaded) when the file is missing or not a sound database; until
  // destroyInstance(), getInstance() then tries this file again and never
  // falls back to the working copy.
  static bool openDatabase(const std::string& path);

  // Drops the loaded configuration (and a file given to openDatabase); the
  // next getInstance() loads the working copy again. Call it after the
  // resource update has replaced the working copy.
  static void destroyInstance();

  // Arbitrary SELECT. getRow: the first result row as an object (null when
  // there is none or the text cannot be prepared); getRows: every row as an
  // array (null when there is none). execSql: one row -> that object,
  // otherwise the whole list.
  Json::Value getRow(const std::string& sql);
  Json::Value getRows(const std::string& sql);
  Json::Value execSql(const std::string& sql);

  // Formatted lookups: "select * from <table> where <column> = <value>"
  // (and "... and <column2> = <value2>"). Values are bound as statement
  // parameters, so any text finds the row holding exactly that text or
  // nothing. Table and column names must be plain identifiers.
  Json::Value getRow(const char* table, const char* column, int value);
  Json::Value getRows(const char* table, const char* column, int value);
  Json::Value getRow(const char* table, const char* column, const std::string& value);
  Json::Value getRow(const char* table, const char* column1, int value1, const char* column2, int value2);
  Json::Value getRows(const char* table, const char* column1, int value1, const char* column2, int value2);

  // A SELECT with "?" placeholders bound to `args` in order. The statement
  // is prepared once and kept for the next call with the same text.
  Json::Value queryRow(const std::string& sql, std::initializer_list<SqlArg> args);
  Json::Value queryRows(const std::string& sql, std::initializer_list<SqlArg> args);
  Json::Value execSql(const std::string& sql, std::initializer_list<SqlArg> args);

  // Which loaded configuration this is: every instance of the process has
  // its own number, so a value read from the configuration and kept can
  // tell whether it still belongs to the loaded one.
  uint64_t generation() const { return generation_; }

  ~DBUtils();
  DBUtils(const DBUtils&) = delete;
  DBUtils& operator=(const DBUtils&) = delete;

 private:
  DBUtils();

  bool load();
  bool loadFile(const std::string& path);
  sqlite3_stmt* prepareCached(const std::string& sql);
  Json::Value run(sqlite3_stmt* stmt, bool firstOnly);
  Json::Value runText(const std::string& sql, bool firstOnly);
  Json::Value runBound(const std::string& sql, std::initializer_list<SqlArg> args, bool firstOnly);

  sqlite3* db_ = nullptr;  // the in-memory database
  std::mutex mutex_;       // one query at a time on the connection and its cached statements
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
  const uint64_t generation_;
};

}  // namespace Utils
