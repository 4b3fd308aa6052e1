/*
 * Loads one pvp_up_rank_reward row by id and reads its five numbered rewards.
 */
#include "Data/DB/PvpUpDB.h"

PvpUpDB::PvpUpDB(int id) { lookupRow("id", id); }

namespace {

std::string numbered(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

int PvpUpDB::getItemType(int n) const {
  // The temporary string lives until getInt returns, so its c_str() pointer stays valid throughout
  // the call.
  return (n >= 1 && n <= 5) ? getInt(-1, numbered("item_type_", n).c_str()) : 0;
}
int PvpUpDB::getItemID(int n) const {
  return (n >= 1 && n <= 5) ? getInt(-1, numbered("item_id_", n).c_str()) : 0;
}
int PvpUpDB::getItemCount(int n) const {
  return (n >= 1 && n <= 5) ? getInt(-1, numbered("item_count_", n).c_str()) : 0;
}
