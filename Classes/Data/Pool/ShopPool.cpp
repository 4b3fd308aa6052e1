/*
 * Creates the store records on first use and picks one of the four by number. The hook registered
 * at the end deletes them all, so neither the instance nor a Store reference may be kept across a
 * reset.
 */
#include "Data/Pool/ShopPool.h"

#include "engine/base/ProcessReset.h"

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

const ShopPool::Store& ShopPool::getShop(int storeType) const {
  // Static because it is returned by reference and must outlive the call; its group stays -1 and
  // its goods stay empty.
  static const Store none;
  switch (storeType) {
    case 0:
      return normal_;
    case 1:
      return pvp_;
    case 2:
      return pve_;
    case 3:
      return vip_;
    default:
      return none;
  }
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetShopPool("ShopPool", engine::ProcessReset::Stage::State,
                                                     [] { ShopPool::destroyInstance(); });
}  // namespace
