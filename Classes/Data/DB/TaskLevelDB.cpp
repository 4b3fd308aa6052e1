/*
 * Selects a task row by id through the inherited lookupRow and reads its columns by name with
 * getInt and getString. The id constructor does the lookup at once, so the getters can be used
 * straight after it.
 */
#include "Data/DB/TaskLevelDB.h"

TaskLevelDB::TaskLevelDB(int id) { lookupRow("id", id); }

int TaskLevelDB::getID(int index) const { return getInt(index, "id"); }
int TaskLevelDB::getNextID(int index) const { return getInt(index, "next_id"); }
int TaskLevelDB::getItemType(int index) const { return getInt(index, "item_type"); }
int TaskLevelDB::getItemID(int index) const { return getInt(index, "item_id"); }
int TaskLevelDB::getItemCount(int index) const { return getInt(index, "item_count"); }
std::string TaskLevelDB::getName(int index) const { return getString(index, "name"); }
std::string TaskLevelDB::getDesp(int index) const { return getString(index, "description"); }
std::string TaskLevelDB::getIcon(int index) const { return getString(index, "art"); }
int TaskLevelDB::getCheckPointCount(int index) const { return getInt(index, "check_point_count"); }
