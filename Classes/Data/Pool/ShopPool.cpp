#include "Data/Pool/ShopPool.h"

ShopPool* ShopPool::getInstance() {
  static ShopPool* instance = new ShopPool();
  return instance;
}
