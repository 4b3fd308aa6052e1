/*
 * Reads one daily_reward row, looked up by action number in the constructor; a missing row or
 * column reads as 0 or an empty text.
 */
#include "Data/DB/ActivityDB.h"

ActivityDB::ActivityDB(int action) { lookupRow("action", action); }

int ActivityDB::getAction(int index) const { return getInt(index, "action"); }
std::string ActivityDB::getName(int index) const { return getString(index, "name"); }
std::string ActivityDB::getDescription(int index) const { return getString(index, "description"); }
std::string ActivityDB::getIcon(int index) const { return getString(index, "art"); }
int ActivityDB::getCount(int index) const { return getInt(index, "count"); }

namespace {

std::string numbered(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

// The number n becomes part of the column name, so 2 reads item_type_2. The 0 given for n = 3
// equals kRewardGold, so it can't be told from a gold reward.
int ActivityDB::getItemType(int n) const {
  return (n >= 1 && n <= 2) ? getInt(-1, numbered("item_type_", n).c_str()) : 0;
}
int ActivityDB::getItemID(int n) const {
  return (n >= 1 && n <= 2) ? getInt(-1, numbered("item_id_", n).c_str()) : 0;
}
int ActivityDB::getItemCount(int n) const {
  return (n >= 1 && n <= 2) ? getInt(-1, numbered("item_count_", n).c_str()) : 0;
}
