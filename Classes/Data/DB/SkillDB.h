// Hero skills: damage kind and value per level, per-level attribute bonus, texts and icon.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class SkillDB : public BaseDB {
 public:
  SkillDB() = default;
  explicit SkillDB(int skillId);
  // All skills of a hero (multi-row)
  SkillDB(int heroId, int);
  // The skill in slot `sequence` (1-4) of a hero
  SkillDB(int heroId, int sequence, int);

  std::string getDBName() const override { return "skill"; }

  int getSkillID(int index = -1) const;
  int getHeroID(int index = -1) const;
  int getSequence(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDescription(int index = -1) const;
  std::string getInfo(int index = -1) const;
  std::string getIcon(int index = -1) const;
  int getDamageType(int index = -1) const;
  int getAtk(int index = -1) const;
  int getMatk(int index = -1) const;
};
