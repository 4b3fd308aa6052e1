/*
 * Loads a task_hero_color row by id, or the table's first row, and reads its task texts, reward
 * and hero requirement. Rows form a chain through next_id, which can be passed to init to move on.
 */
#include "Data/DB/TaskHeroColorDB.h"

TaskHeroColorDB::TaskHeroColorDB(int id) { lookupRow("id", id); }

TaskHeroColorDB* TaskHeroColorDB::getInstance() {
  // One view serves all callers and is kept between calls, so copy any values needed after the
  // next init.
  static TaskHeroColorDB* instance = new TaskHeroColorDB();
  return instance;
}

void TaskHeroColorDB::init(int id) { lookupRow("id", id); }

void TaskHeroColorDB::initWithFirstRow() {
  // Gives a starting row when no id is known. The query has no placeholder, hence the empty
  // parameter list.
  lookupSql(Fill::Row, "select * from task_hero_color limit 1;", {}, "first row");
}

int TaskHeroColorDB::getID(int index) const { return getInt(index, "id"); }
int TaskHeroColorDB::getNextID(int index) const { return getInt(index, "next_id"); }
int TaskHeroColorDB::getItemType(int index) const { return getInt(index, "item_type"); }
int TaskHeroColorDB::getItemID(int index) const { return getInt(index, "item_id"); }
int TaskHeroColorDB::getItemCount(int index) const { return getInt(index, "item_count"); }
std::string TaskHeroColorDB::getName(int index) const { return getString(index, "name"); }
std::string TaskHeroColorDB::getDesp(int index) const { return getString(index, "description"); }
std::string TaskHeroColorDB::getIcon(int index) const { return getString(index, "art"); }
int TaskHeroColorDB::getHeroCount(int index) const { return getInt(index, "hero_count"); }
int TaskHeroColorDB::getHeroColor(int index) const { return getInt(index, "hero_color"); }
