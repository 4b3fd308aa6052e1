/*
 * Selects one row of task_hero_count through the lookups inherited from BaseDB and serves its
 * columns by name. A constructor or init method picks the row first, then the getters read from
 * it.
 */
#include "Data/DB/TaskHeroCountDB.h"

TaskHeroCountDB::TaskHeroCountDB(int id) { lookupRow("id", id); }

TaskHeroCountDB* TaskHeroCountDB::getInstance() {
  // Created on the first call and not deleted here. Callers share one object, so a new init
  // changes what every holder of this pointer reads.
  static TaskHeroCountDB* instance = new TaskHeroCountDB();
  return instance;
}

void TaskHeroCountDB::init(int id) { lookupRow("id", id); }

void TaskHeroCountDB::initWithFirstRow() {
  // The statement has no placeholders, hence the empty parameter list.
  lookupSql(Fill::Row, "select * from task_hero_count limit 1;", {}, "first row");
}

int TaskHeroCountDB::getID(int index) const { return getInt(index, "id"); }
int TaskHeroCountDB::getNextID(int index) const { return getInt(index, "next_id"); }
int TaskHeroCountDB::getItemType(int index) const { return getInt(index, "item_type"); }
int TaskHeroCountDB::getItemID(int index) const { return getInt(index, "item_id"); }
int TaskHeroCountDB::getItemCount(int index) const { return getInt(index, "item_count"); }
std::string TaskHeroCountDB::getName(int index) const { return getString(index, "name"); }
std::string TaskHeroCountDB::getDesp(int index) const { return getString(index, "description"); }
std::string TaskHeroCountDB::getIcon(int index) const { return getString(index, "art"); }
int TaskHeroCountDB::getHeroCount(int index) const { return getInt(index, "hero_count"); }
