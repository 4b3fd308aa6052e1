/*
 * Builds a battle unit in two steps: createModel picks the class from the hero id, then
 * engine::finishCreate runs a lambda that calls init and afterwards fills in the damage data. The
 * create functions differ in where star, level and color come from and in the side they pass on. A
 * lambda returns false as soon as init fails, so damage data and hit points are set only on a unit
 * that has its animation.
 */
#include "Fight/HeroFactory.h"

#include "App/Log.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/HeroCommon.h"

// Ids without a case get plain HeroCommon; a new hero needs a case only when it has a subclass.
HeroModel* HeroFactory::createModel(int heroId) {
  switch (heroId) {
    case 6:
      return new HeroHuangXX();
    case 9:
      return new HeroYiLY();
    case 18:
      return new HeroWuSC();
    case 35:
      return new HeroSJ();
    case 43:
      return new HeroKuanDQX();
    case 52:
      return new HeroZXS();
    default:
      return new HeroCommon();
  }
}

HeroModel* HeroFactory::createHero(int heroId) {
  const HeroPoolModel* record = HeroPool::getInstance()->getHero(heroId);
  if (!record) {
    Log::autoLog("HeroFactory::createHero: hero %d is not in the hero pool", heroId);
    return nullptr;
  }
  return engine::finishCreate(createModel(heroId), [&](HeroModel* unit) {
    if (!unit->init(heroId, record->star, record->level, record->color, kHeroTypeHero)) return false;
    unit->initHeroDamageData(heroId);
    return true;
  });
}

HeroModel* HeroFactory::createMonster(int heroId, int star, int level, int color) {
  return engine::finishCreate(createModel(heroId), [&](HeroModel* unit) {
    if (!unit->init(heroId, star, level, color, kHeroTypeMonster)) return false;
    unit->initMonsterDamageData(heroId, star, level, color);
    return true;
  });
}

HeroModel* HeroFactory::createEnermy(const HeroPoolModel* rivalHero) {
  if (!rivalHero) {
    Log::autoLog("HeroFactory::createEnermy: no rival hero record");
    return nullptr;
  }
  return engine::finishCreate(createModel(rivalHero->heroId), [&](HeroModel* unit) {
    if (!unit->init(rivalHero->heroId, rivalHero->star, rivalHero->level, rivalHero->color, kHeroTypeEnermy))
      return false;
    unit->initEnermyDamageData(rivalHero);
    return true;
  });
}
