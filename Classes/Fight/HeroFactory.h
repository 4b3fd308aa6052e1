// Creates battle units: the player's heroes, campaign monsters and rival
// heroes, each of the class its hero id calls for (HeroCommon or one of the
// six hero-specific classes). Used by the battle controllers; main thread
// only.
#pragma once

class HeroModel;
class HeroPoolModel;

class HeroFactory {
 public:
  // Autoreleased unit, or null: the hero is not in HeroPool, or its
  // configuration or animation is unusable (logged).
  static HeroModel* createHero(int heroId);
  static HeroModel* createMonster(int heroId, int star, int level, int color);
  // From a rival's hero record (arena, expedition).
  static HeroModel* createEnermy(const HeroPoolModel* rivalHero);
  // A new, uninitialised unit of the class of the hero id (reference owned
  // by the caller).
  static HeroModel* createModel(int heroId);
};
