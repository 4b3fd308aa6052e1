/*
 * Selects one reward row, by id or by arena place, and reads its five numbered rewards.
 */
#include "Data/DB/PvpRankDB.h"

PvpRankDB::PvpRankDB(int id) { lookupRow("id", id); }

void PvpRankDB::initForPlace(int place) {
  // With ranks 1, 3 and 10 in id order, place 2 selects the row of rank 3. Ids must rise with
  // rank, because the sort is by id.
  lookupSql(Fill::Row, "SELECT * FROM pvp_day_rank_reward WHERE rank >= ? ORDER BY id LIMIT 1", {place},
            "place=" + std::to_string(place));
}

int PvpRankDB::getRank(int index) const { return getInt(index, "rank"); }

namespace {

std::string numbered(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

int PvpRankDB::getItemType(int n) const {
  return (n >= 1 && n <= 5) ? getInt(-1, numbered("item_type_", n).c_str()) : 0;
}
int PvpRankDB::getItemID(int n) const {
  return (n >= 1 && n <= 5) ? getInt(-1, numbered("item_id_", n).c_str()) : 0;
}
int PvpRankDB::getItemCount(int n) const {
  return (n >= 1 && n <= 5) ? getInt(-1, numbered("item_count_", n).c_str()) : 0;
}
