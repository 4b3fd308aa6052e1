// Hero level curve: experience to pass each level; next_level 0 marks the top level.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class HeroExpDB : public BaseDB {
 public:
  HeroExpDB() = default;
  explicit HeroExpDB(int level);
  // Reusable view, refilled by the init methods before each use.
  static HeroExpDB* getInstance();

  std::string getDBName() const override { return "hero_experience"; }

  void init(int level);

  int getExp(int index = -1) const;
  int getNextLevel(int index = -1) const;
  int getHeroLevel(int index = -1) const;
};
