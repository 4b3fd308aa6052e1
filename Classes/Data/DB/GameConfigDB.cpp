/*
 * Looks up one setting by key and can parse it as an integer.
 */
#include "Data/DB/GameConfigDB.h"

#include <cstdint>
#include <cstdlib>

GameConfigDB::GameConfigDB(const std::string& key) { lookupRow("key", key); }

int GameConfigDB::getIntValue(const std::string& key, int fallback) {
  std::string text = GameConfigDB(key).getConfigValue();
  if (text.empty()) return fallback;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "12a" stops at the a and gives `fallback`.
  if (end == text.c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return fallback;
  return static_cast<int>(v);
}
