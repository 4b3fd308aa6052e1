/*
 * Finds the equipment slots of a hero's colour, either all of them as a list or a single one by
 * position. The shared instance offers only the single-slot lookup, and each init replaces the
 * slot loaded before.
 */
#include "Data/DB/HeroQualityDB.h"

HeroQualityDB::HeroQualityDB(int heroId, int colour) { lookupRows("hero_id", heroId, "hero_color", colour); }

HeroQualityDB::HeroQualityDB(int heroId, int colour, int position) {
  // The SQL names the table itself instead of asking getDBName, so a renamed table must be changed
  // here, in init and in getDBName.
  lookupSql(Fill::Exec, "select * from hero_color where hero_id=? and hero_color=? and position=?;",
            {heroId, colour, position},
            "hero_id=" + std::to_string(heroId) + " hero_color=" + std::to_string(colour) +
                " position=" + std::to_string(position));
}

HeroQualityDB* HeroQualityDB::getInstance() {
  static HeroQualityDB* instance = new HeroQualityDB();
  return instance;
}

void HeroQualityDB::init(int heroId, int colour, int position) {
  // The same query as the three-argument constructor; keep the two alike so that a new view and
  // the shared one find the same row.
  lookupSql(Fill::Exec, "select * from hero_color where hero_id=? and hero_color=? and position=?;",
            {heroId, colour, position},
            "hero_id=" + std::to_string(heroId) + " hero_color=" + std::to_string(colour) +
                " position=" + std::to_string(position));
}

int HeroQualityDB::getHeroID(int index) const { return getInt(index, "hero_id"); }
int HeroQualityDB::getHeroColor(int index) const { return getInt(index, "hero_color"); }
int HeroQualityDB::getPosition(int index) const { return getInt(index, "position"); }
int HeroQualityDB::getEquipmentID(int index) const { return getInt(index, "equipment_id"); }
int HeroQualityDB::getUiColor(int index) const { return getInt(index, "ui_color"); }
