#include "Data/Pool/ShopPool.h"

namespace {
ShopPool* g_ShopPool = nullptr;
}

ShopPool* ShopPool::getInstance() {
  if (g_ShopPool == nullptr) g_ShopPool = new ShopPool();
  return g_ShopPool;
}

void ShopPool::destroyInstance() {
  delete g_ShopPool;
  g_ShopPool = nullptr;
}
