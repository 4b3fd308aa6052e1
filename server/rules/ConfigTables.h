// Read-only access to the configuration database for the game server's
// rules: the same SQLite file the client ships. Every query binds its values
// as parameters; a row comes back as a JSON object keyed by column name
// (NULL columns absent), like the client's configuration rows. Safe to share
// between threads once opened (SQLite serialises the connection).
#pragma once

#include <json/value.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace rules {

class ConfigTables {
 public:
  // Opens the file read-only; false (and a log line) when it cannot.
  bool open(const std::string& path);
  bool isOpen() const { return db_ != nullptr; }

  // Every row of `sql` with `params` bound in order (integers or texts);
  // an empty array on a bad query, logged.
  Json::Value rows(const std::string& sql, const std::vector<Json::Value>& params = {}) const;
  // The first row, or null.
  Json::Value row(const std::string& sql, const std::vector<Json::Value>& params = {}) const;

  // "value" of the game_config row `key`; `fallback` when absent or empty.
  std::string config(const std::string& key, const std::string& fallback = "") const;
  int configInt(const std::string& key, int fallback) const;
  double configReal(const std::string& key, double fallback) const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

// Integer member `key` of a row or request object; `fallback` when absent
// or not an integer.
int intOf(const Json::Value& object, const char* key, int fallback = 0);
std::string textOf(const Json::Value& object, const char* key, const std::string& fallback = "");

}  // namespace rules
