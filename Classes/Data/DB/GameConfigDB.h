// Game tuning as key/value texts (energy, draws, arena, stores, guide, rank mail).
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class GameConfigDB : public BaseDB {
 public:
  GameConfigDB() = default;
  explicit GameConfigDB(const std::string& key);

  std::string getDBName() const override { return "game_config"; }

  // The value text; empty when the key is absent.
  std::string getConfigValue() const { return getString(-1, "value"); }
  // The value of `key` as an integer; `fallback` when absent or not a number.
  static int getIntValue(const std::string& key, int fallback = 0);
};
