// Sound names of a hero's attack, ultimate, skills and death.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class HeroSoundDB : public BaseDB {
 public:
  HeroSoundDB() = default;
  explicit HeroSoundDB(int heroId);

  std::string getDBName() const override { return "hero_sound"; }

  std::string getAttackSound(int index = -1) const;
  std::string getCoreSkillSound(int index = -1) const;
  std::string getSkill1Sound(int index = -1) const;
  std::string getSkill2Sound(int index = -1) const;
  std::string getDeathSound(int index = -1) const;
};
