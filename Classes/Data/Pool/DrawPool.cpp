#include "Data/Pool/DrawPool.h"

OneDrawPool* OneDrawPool::getInstance() {
  static OneDrawPool* instance = new OneDrawPool();
  return instance;
}

TenDrawPool* TenDrawPool::getInstance() {
  static TenDrawPool* instance = new TenDrawPool();
  return instance;
}

HotDrawPool* HotDrawPool::getInstance() {
  static HotDrawPool* instance = new HotDrawPool();
  return instance;
}

DrawCountPool* DrawCountPool::getInstance() {
  static DrawCountPool* instance = new DrawCountPool();
  return instance;
}
