// Quality colours of a hero and the equipment recipe of each: one row per slot (1-6).
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class HeroQualityDB : public BaseDB {
 public:
  HeroQualityDB() = default;
  // The six slot rows of one colour (multi-row)
  HeroQualityDB(int heroId, int colour);
  HeroQualityDB(int heroId, int colour, int position);
  // Reusable view, refilled by the init methods before each use.
  static HeroQualityDB* getInstance();

  std::string getDBName() const override { return "hero_color"; }

  void init(int heroId, int colour, int position);

  int getHeroID(int index = -1) const;
  int getHeroColor(int index = -1) const;
  int getPosition(int index = -1) const;
  int getEquipmentID(int index = -1) const;
  int getUiColor(int index = -1) const;
};
