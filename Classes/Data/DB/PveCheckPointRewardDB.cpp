/*
 * Loads one reward row by id and reads its numbered columns, whose names are built from a prefix
 * and n.
 */
#include "Data/DB/PveCheckPointRewardDB.h"

PveCheckPointRewardDB::PveCheckPointRewardDB(int id) { lookupRow("id", id); }

namespace {

std::string numbered(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

int PveCheckPointRewardDB::getItemType(int n) const {
  // The range check runs before the name is built: n = 2 reads item_type_2, n = 3 reads nothing.
  return (n >= 1 && n <= 2) ? getInt(-1, numbered("item_type_", n).c_str()) : 0;
}
int PveCheckPointRewardDB::getItemID(int n) const {
  return (n >= 1 && n <= 2) ? getInt(-1, numbered("item_id_", n).c_str()) : 0;
}
int PveCheckPointRewardDB::getItemCount(int n) const {
  return (n >= 1 && n <= 2) ? getInt(-1, numbered("item_count_", n).c_str()) : 0;
}
