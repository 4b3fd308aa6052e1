// Fragments and gold a hero needs per star; star 0 is summoning the hero from fragments.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class HeroMixinDB : public BaseDB {
 public:
  HeroMixinDB() = default;
  HeroMixinDB(int heroId, int star);
  // The summoning row of the hero whose fragment this is
  explicit HeroMixinDB(int fragmentId);

  std::string getDBName() const override { return "mixin_hero_star"; }

  int getHeroID(int index = -1) const;
  int getHeroStar(int index = -1) const;
  int getHeroBroken(int index = -1) const;
  int getCount(int index = -1) const;
  int getGold(int index = -1) const;
};
