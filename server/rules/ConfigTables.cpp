#include "rules/ConfigTables.h"

#include <cstdlib>

#include "App/Log.h"

namespace rules {

namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

}  // namespace

bool ConfigTables::open(const std::string& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    Log::autoLog("rules: cannot open configuration %s: %s", path.c_str(), raw ? sqlite3_errmsg(raw) : "?");
    db_.reset();
    return false;
  }
  return true;
}

Json::Value ConfigTables::rows(const std::string& sql, const std::vector<Json::Value>& params) const {
  Json::Value out(Json::arrayValue);
  if (!db_) return out;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    Log::autoLog("rules: bad configuration query \"%s\": %s", sql.c_str(), sqlite3_errmsg(db_.get()));
    return out;
  }
  Statement stmt(raw);
  for (size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    if (params[i].isInt64()) {
      sqlite3_bind_int64(raw, index, params[i].asInt64());
    } else {
      sqlite3_bind_text(raw, index, params[i].asString().c_str(), -1, SQLITE_TRANSIENT);
    }
  }
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    Json::Value r(Json::objectValue);
    const int n = sqlite3_column_count(raw);
    for (int c = 0; c < n; ++c) {
      const char* name = sqlite3_column_name(raw, c);
      switch (sqlite3_column_type(raw, c)) {
        case SQLITE_INTEGER:
          r[name] = static_cast<Json::Int64>(sqlite3_column_int64(raw, c));
          break;
        case SQLITE_FLOAT:
          r[name] = sqlite3_column_double(raw, c);
          break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
          r[name] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, c)),
                                static_cast<size_t>(sqlite3_column_bytes(raw, c)));
          break;
        default:  // NULL columns are left out
          break;
      }
    }
    out.append(r);
  }
  if (rc != SQLITE_DONE) Log::autoLog("rules: configuration query failed: %s", sqlite3_errmsg(db_.get()));
  return out;
}

Json::Value ConfigTables::row(const std::string& sql, const std::vector<Json::Value>& params) const {
  Json::Value all = rows(sql, params);
  return all.empty() ? Json::Value() : all[0];
}

std::string ConfigTables::config(const std::string& key, const std::string& fallback) const {
  Json::Value r = row("SELECT value FROM game_config WHERE key = ?", {Json::Value(key)});
  if (!r.isObject() || !r.isMember("value")) return fallback;
  const Json::Value& v = r["value"];
  std::string value = v.isString() ? v.asString() : (v.isNumeric() ? v.asString() : std::string());
  return value.empty() ? fallback : value;
}

int ConfigTables::configInt(const std::string& key, int fallback) const {
  const std::string text = config(key);
  if (text.empty()) return fallback;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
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
  return v.isInt() ? v.asInt() : fallback;
}

std::string textOf(const Json::Value& object, const char* key, const std::string& fallback) {
  if (!object.isObject()) return fallback;
  const Json::Value& v = object[key];
  return v.isString() ? v.asString() : fallback;
}

}  // namespace rules
