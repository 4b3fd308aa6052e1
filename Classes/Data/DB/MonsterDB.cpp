/*
 * Fills a view with the monsters of a check point, or of one of its waves, as several rows that
 * the getters address by index.
 */
#include "Data/DB/MonsterDB.h"

MonsterDB::MonsterDB(int levelId) { lookupRows("check_point_id", levelId); }

MonsterDB::MonsterDB(int levelId, int wave) { lookupRows("check_point_id", levelId, "wave", wave); }

int MonsterDB::getCheckPointID(int index) const { return getInt(index, "check_point_id"); }
int MonsterDB::getWave(int index) const { return getInt(index, "wave"); }
int MonsterDB::getHeroID(int index) const { return getInt(index, "hero_id"); }
int MonsterDB::getLevel(int index) const { return getInt(index, "level"); }
int MonsterDB::getStar(int index) const { return getInt(index, "star"); }
int MonsterDB::getColor(int index) const { return getInt(index, "color"); }
int MonsterDB::getBoss(int index) const { return getInt(index, "boss"); }
int MonsterDB::getSee(int index) const { return getInt(index, "see"); }

int MonsterDB::getMaxTurnByID(int levelId) {
  MonsterDB view;
  // Sorting by wave descending and keeping one row yields the highest wave: waves 1, 2, 2, 3 give
  // 3. This equals the number of waves only while they are numbered from 1 without gaps.
  view.lookupSql(Fill::Row, "select * from monster where check_point_id = ? order by wave desc limit 1;",
                 {levelId}, "check_point_id=" + std::to_string(levelId));
  return view.getInt(-1, "wave");
}
