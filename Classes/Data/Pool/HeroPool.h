// The player's own heroes, by ascending hero id. Owns the models. Filled by
// the reply parsers, read by every screen and the battle set-up. A hero is
// never removed. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Data/Pool/HeroPoolModel.h"

class HeroPool {
 public:
  using HeroMap = std::map<int, std::unique_ptr<HeroPoolModel>>;
  using HeroRefMap = std::map<int, HeroPoolModel*>;  // non-owning
  using HeroList = std::vector<HeroPoolModel*>;      // non-owning

  static HeroPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  const HeroMap& getAllHeros() const { return heros_; }
  HeroPoolModel* getHero(int heroId) const;

  // Adds the hero or updates level, exp, star and colour of a known one.
  bool insertHero(int heroId, int level, int exp, int star, int color);
  // The same, giving the stored hero. Heroes in ascending id order (as a
  // login lists them) are appended without a search.
  HeroPoolModel* putHero(int heroId, int level, int exp, int star, int color);
  void modifyHero(HeroPoolModel* hero, int level, int exp, int star, int color);
  // Refused (false) for a hero not in the pool.
  bool insertHeroEquip(int heroId, int slot, int equipId, int star, int upgradePoints);
  bool deleteHeroEquip(int heroId, int slot);
  bool insertHeroSkill(int heroId, int skillId, int level);

  // Heroes by formation row (hero.position 0, 1, 2).
  HeroRefMap getFrontHeros() const;
  HeroRefMap getMiddleHeros() const;
  HeroRefMap getBackHeros() const;

  // The same, as lists in the hero order (see heroSortFunction).
  HeroList getSortedAllHeros() const;
  HeroList getSortedFrontHeros() const;
  HeroList getSortedMiddleHeros() const;
  HeroList getSortedBackHeros() const;
  static void sortHero(HeroList& heros);
  // Higher level first, then higher star, colour and hero.sequence.
  static bool heroSortFunction(const HeroPoolModel* a, const HeroPoolModel* b);

  // Forgets every hero (a new login refills the pool).
  void clear() { heros_.clear(); }

 private:
  HeroPool() = default;
  HeroRefMap herosAtPosition(int position) const;
  HeroList sortedAtPosition(int position) const;

  HeroMap heros_;
};
