#include "Fight/HeroFactory.h"

#include "App/Log.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/HeroCommon.h"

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

namespace {
HeroModel* finish(HeroModel* unit, bool ok) {
  if (!ok) {
    unit->release();
    return nullptr;
  }
  unit->autorelease();
  return unit;
}
}  // namespace

HeroModel* HeroFactory::createHero(int heroId) {
  const HeroPoolModel* record = HeroPool::getInstance()->getHero(heroId);
  if (!record) {
    Log::autoLog("HeroFactory::createHero: hero %d is not in the hero pool", heroId);
    return nullptr;
  }
  HeroModel* unit = createModel(heroId);
  bool ok = unit->init(heroId, record->star, record->level, record->color, kHeroTypeHero);
  if (ok) unit->initHeroDamageData(heroId);
  return finish(unit, ok);
}

HeroModel* HeroFactory::createMonster(int heroId, int star, int level, int color) {
  HeroModel* unit = createModel(heroId);
  bool ok = unit->init(heroId, star, level, color, kHeroTypeMonster);
  if (ok) unit->initMonsterDamageData(heroId, star, level, color);
  return finish(unit, ok);
}

HeroModel* HeroFactory::createEnermy(const HeroPoolModel* rivalHero) {
  if (!rivalHero) {
    Log::autoLog("HeroFactory::createEnermy: no rival hero record");
    return nullptr;
  }
  HeroModel* unit = createModel(rivalHero->heroId);
  bool ok =
      unit->init(rivalHero->heroId, rivalHero->star, rivalHero->level, rivalHero->color, kHeroTypeEnermy);
  if (ok) unit->initEnermyDamageData(rivalHero);
  return finish(unit, ok);
}
