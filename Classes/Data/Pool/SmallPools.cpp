// Instances of the one-value pools.
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/LoginTimePool.h"
#include "Data/Pool/VipBuyDiamondPool.h"

GuideStagePool* GuideStagePool::getInstance() {
  static GuideStagePool* instance = new GuideStagePool();
  return instance;
}

LoginTimePool* LoginTimePool::getInstance() {
  static LoginTimePool* instance = new LoginTimePool();
  return instance;
}

KQPool* KQPool::getInstance() {
  static KQPool* instance = new KQPool();
  return instance;
}

vipBuyDiamondPool* vipBuyDiamondPool::getInstance() {
  static vipBuyDiamondPool* instance = new vipBuyDiamondPool();
  return instance;
}
