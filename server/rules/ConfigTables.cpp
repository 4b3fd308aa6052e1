/*
 * Answers read-only SQL queries from an SQLite configuration file as JSON rows, and keeps the
 * game_config table in memory as key and value text. A query borrows a connection from a pool,
 * binds and steps a cached statement, copies the rows out and gives the connection back. The mutex
 * guards just the idle list, so queries on different threads run in parallel, each on its own
 * connection. open() must come first: until it succeeds, rows() returns an empty array.
 */
#include "rules/ConfigTables.h"

#include <cstdlib>

#include "App/Log.h"

namespace rules {

struct ConfigTables::Connection {
  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;

  // Statements are finalized first, because sqlite3_close refuses to close a connection that still
  // has some.
  ~Connection() {
    for (auto& entry : statements) sqlite3_finalize(entry.second);
    sqlite3_close(db);
  }
  // The prepared statement of `sql`, reset; null (logged) on a bad query.
  sqlite3_stmt* statement(const std::string& sql) {
    // The cache is keyed by the SQL text, so varying values belong in params; writing them into
    // the text would add a statement per value.
    auto it = statements.find(sql);
    if (it != statements.end()) {
      sqlite3_reset(it->second);
      // A reset keeps the old bindings, so they are cleared to stop a previous call's values
      // leaking into this one.
      sqlite3_clear_bindings(it->second);
      return it->second;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
      Log::autoLog("rules: bad configuration query \"%s\": %s", sql.c_str(), sqlite3_errmsg(db));
      sqlite3_finalize(raw);
      return nullptr;
    }
    statements.emplace(sql, raw);
    return raw;
  }
};

ConfigTables::ConfigTables() = default;
ConfigTables::~ConfigTables() = default;

// Writes path_, opened_ and gameConfig_ without the lock, so it must finish before other threads
// query.
bool ConfigTables::open(const std::string& path) {
  path_ = path;
  opened_ = false;
  idle_.clear();
  gameConfig_.clear();
  std::unique_ptr<Connection> first = borrow();
  if (!first) return false;
  opened_ = true;
  sqlite3_stmt* s = first->statement("SELECT key, value FROM game_config");
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(s, 0);
    const unsigned char* value = sqlite3_column_text(s, 1);
    if (key && value) gameConfig_[reinterpret_cast<const char*>(key)] = reinterpret_cast<const char*>(value);
  }
  if (s) sqlite3_reset(s);
  giveBack(std::move(first));
  return true;
}

// Reuses the most recently returned connection or opens a new one outside the lock. The pool thus
// grows to the highest number of simultaneous borrowers.
std::unique_ptr<ConfigTables::Connection> ConfigTables::borrow() const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<Connection> c = std::move(idle_.back());
      idle_.pop_back();
      return c;
    }
  }
  if (path_.empty()) return nullptr;
  auto c = std::make_unique<Connection>();
  // NOMUTEX turns off SQLite's own locking on the connection, which holds only while a borrowed
  // connection stays with one thread.
  if (sqlite3_open_v2(path_.c_str(), &c->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    Log::autoLog("rules: cannot open configuration %s: %s", path_.c_str(),
                 c->db ? sqlite3_errmsg(c->db) : "out of memory");
    // SQLite usually hands back a handle even when opening fails; c's destructor closes it here.
    return nullptr;
  }
  return c;
}

void ConfigTables::giveBack(std::unique_ptr<Connection> connection) const {
  std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(std::move(connection));
}

Json::Value ConfigTables::rows(const std::string& sql, const std::vector<Json::Value>& params) const {
  Json::Value out(Json::arrayValue);
  if (!opened_) return out;
  std::unique_ptr<Connection> c = borrow();
  if (!c) return out;
  sqlite3_stmt* raw = c->statement(sql);
  if (raw == nullptr) {
    giveBack(std::move(c));
    return out;
  }
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1, so params[0] fills the first "?".
    const int index = static_cast<int>(i) + 1;
    if (params[i].isInt64()) {
      sqlite3_bind_int64(raw, index, params[i].asInt64());
    } else {
      const std::string text = params[i].asString();
      // TRANSIENT makes SQLite copy the bytes, since text dies at the end of this iteration.
      sqlite3_bind_text(raw, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    Json::Value r(Json::objectValue);
    const int n = sqlite3_column_count(raw);
    for (int col = 0; col < n; ++col) {
      const char* name = sqlite3_column_name(raw, col);
      switch (sqlite3_column_type(raw, col)) {
        case SQLITE_INTEGER:
          r[name] = static_cast<Json::Int64>(sqlite3_column_int64(raw, col));
          break;
        case SQLITE_FLOAT:
          r[name] = sqlite3_column_double(raw, col);
          break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
          r[name] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, col)),
                                static_cast<size_t>(sqlite3_column_bytes(raw, col)));
          break;
        default:  // NULL columns are left out
          break;
      }
    }
    out.append(r);
  }
  if (rc != SQLITE_DONE) Log::autoLog("rules: configuration query failed: %s", sqlite3_errmsg(c->db));
  // Ends the read now, so that an idle connection doesn't hold a lock on the file.
  sqlite3_reset(raw);
  giveBack(std::move(c));
  return out;
}

Json::Value ConfigTables::row(const std::string& sql, const std::vector<Json::Value>& params) const {
  Json::Value all = rows(sql, params);
  return all.empty() ? Json::Value() : all[0];
}

std::string ConfigTables::config(const std::string& key, const std::string& fallback) const {
  auto it = gameConfig_.find(key);
  // An empty stored value counts as missing.
  return it == gameConfig_.end() || it->second.empty() ? fallback : it->second;
}

int ConfigTables::configInt(const std::string& key, int fallback) const {
  const std::string text = config(key);
  if (text.empty()) return fallback;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // strtol reads a leading number: "12abc" gives 12, while "abc" consumes nothing and gives the
  // fallback.
  return end == text.c_str() ? fallback : static_cast<int>(v);
}

double ConfigTables::configReal(const std::string& key, double fallback) const {
  const std::string text = config(key);
  if (text.empty()) return fallback;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  return end == text.c_str() ? fallback : v;
}

int intOf(const Json::Value& object, const char* key, int fallback) {
  if (!object.isObject()) return fallback;
  const Json::Value& v = object[key];
  // A missing key, a NULL column left out by rows(), or a number beyond int range such as
  // 3000000000 all give the fallback.
  return v.isInt() ? v.asInt() : fallback;
}

std::string textOf(const Json::Value& object, const char* key, const std::string& fallback) {
  if (!object.isObject()) return fallback;
  const Json::Value& v = object[key];
  return v.isString() ? v.asString() : fallback;
}

}  // namespace rules
