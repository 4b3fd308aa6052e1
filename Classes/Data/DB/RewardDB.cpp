/*
 * Fills a view with drops, either several rows by check point or item, or a single row by id.
 */
#include "Data/DB/RewardDB.h"

RewardDB::RewardDB(int levelId) { lookupRows("check_point_id", levelId); }

// The unnamed int only selects this overload: one argument means a check point id, two mean an
// item id.
RewardDB::RewardDB(int itemId, int) { lookupRows("item_id", itemId); }

void RewardDB::initWithItemType(int levelId, int type) {
  lookupRows("check_point_id", levelId, "item_type", type);
}

void RewardDB::initWithID(int id) { lookupRow("id", id); }

int RewardDB::getID(int index) const { return getInt(index, "id"); }
int RewardDB::getCheckPointID(int index) const { return getInt(index, "check_point_id"); }
int RewardDB::getItemType(int index) const { return getInt(index, "item_type"); }
int RewardDB::getItemID(int index) const { return getInt(index, "item_id"); }
int RewardDB::getCount(int index) const { return getInt(index, "count"); }
