/*
 * Selects one row of task_user_level, by id or as the first row returned, and serves its columns
 * by name. A lookup comes before the getters, which read what it selected.
 */
#include "Data/DB/TaskUserLvDB.h"

TaskUserLvDB::TaskUserLvDB(int id) { lookupRow("id", id); }

TaskUserLvDB* TaskUserLvDB::getInstance() {
  // Later calls return the same object, so an init through one pointer replaces the row seen
  // through the others.
  static TaskUserLvDB* instance = new TaskUserLvDB();
  return instance;
}

void TaskUserLvDB::init(int id) { lookupRow("id", id); }

void TaskUserLvDB::initWithFirstRow() {
  lookupSql(Fill::Row, "select * from task_user_level limit 1;", {}, "first row");
}

int TaskUserLvDB::getID(int index) const { return getInt(index, "id"); }
int TaskUserLvDB::getNextID(int index) const { return getInt(index, "next_id"); }
int TaskUserLvDB::getItemType(int index) const { return getInt(index, "item_type"); }
int TaskUserLvDB::getItemID(int index) const { return getInt(index, "item_id"); }
int TaskUserLvDB::getItemCount(int index) const { return getInt(index, "item_count"); }
std::string TaskUserLvDB::getName(int index) const { return getString(index, "name"); }
std::string TaskUserLvDB::getDesp(int index) const { return getString(index, "description"); }
std::string TaskUserLvDB::getIcon(int index) const { return getString(index, "art"); }
