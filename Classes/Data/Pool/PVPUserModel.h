// Another player as the rankings, the arena and the expedition show them,
// with the heroes of their saved team (owned; hp and energy are used).
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/Pool/HeroPoolModel.h"

class PVPUserModel {
 public:
  using HeroList = std::vector<std::unique_ptr<HeroPoolModel>>;

  PVPUserModel(int avatar, int userLevel, int rank, std::string userName, std::string nickName);

  // Adds the hero, or updates a hero already listed.
  void insertHero(int heroId, int level, int exp, int star, int color);
  // Refused (false, logged) for a hero not in the list.
  bool insertHeroEquip(int heroId, int slot, int equipId, int star, int upgradePoints);
  bool insertHeroSkill(int heroId, int skillId, int level);
  bool setHeroHpAndEnergy(int heroId, int hp, int energy);
  HeroPoolModel* getHero(int heroId) const;
  const HeroList& getHeros() const { return heros_; }
  // Ascending hero.sequence.
  void sortHeros();

  int avatar;
  int userLevel;
  int rank;
  std::string userName;
  std::string nickName;  // display name

 private:
  HeroList heros_;
};
