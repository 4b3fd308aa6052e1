#include "Data/Pool/PoolConfig.h"

#include "Data/DB/HeroDB.h"
#include "Data/DB/LevelDB.h"

namespace PoolConfig {

int heroPosition(int heroId) {
  HeroDB* hero = HeroDB::getInstance();
  hero->initWithHeroID(heroId);
  return hero->getPosition();
}

int heroSequence(int heroId) {
  HeroDB* hero = HeroDB::getInstance();
  hero->initWithHeroID(heroId);
  return hero->getSequence();
}

int checkPointRowId(int levelId) { return LevelDB(levelId).getRowID(); }

}  // namespace PoolConfig
