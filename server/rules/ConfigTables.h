// Read-only access to the configuration database for the game server: the
// same SQLite file the client ships, the one way the server reads it (login
// and game rules alike). Every query binds its values as parameters; a row
// comes back as a JSON object keyed by column name (NULL columns absent),
// like the client's configuration rows. Any thread once opened: each query
// borrows one of a few connections (each keeps its prepared statements), and
// game_config is read once at open.
#pragma once

#include <json/value.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace rules {

class ConfigTables {
 public:
  ConfigTables();
  ~ConfigTables();
  ConfigTables(const ConfigTables&) = delete;
  ConfigTables& operator=(const ConfigTables&) = delete;

  // Opens the file read-only; false (and a log line) when it cannot.
  bool open(const std::string& path);
  bool isOpen() const { return opened_; }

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
  struct Connection;
  std::unique_ptr<Connection> borrow() const;
  void giveBack(std::unique_ptr<Connection> connection) const;

  std::string path_;
  bool opened_ = false;
  std::map<std::string, std::string> gameConfig_;  // read once; the file never changes while served
  mutable std::mutex mutex_;                       // guards idle_
  mutable std::vector<std::unique_ptr<Connection>> idle_;
};

// Integer member `key` of a row or request object; `fallback` when absent
// or not an integer.
int intOf(const Json::Value& object, const char* key, int fallback = 0);
std::string textOf(const Json::Value& object, const char* key, const std::string& fallback = "");

}  // namespace rules
