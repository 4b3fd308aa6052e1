// Ultimate skills: positions reached, effect layout and the name picture shown when fired.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class CoreSkillDB : public BaseDB {
 public:
  CoreSkillDB() = default;
  explicit CoreSkillDB(int id);

  std::string getDBName() const override { return "skill_big"; }

  int getBigType(int index = -1) const;
  std::string getTypeface(int index = -1) const;

  // Whether the ultimate reaches formation position pos (0-4); false for any other pos.
  bool isPlayCoreSkillByPos(int pos) const;
};
