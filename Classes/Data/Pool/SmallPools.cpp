// Instances of the one-value pools.
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/LoginTimePool.h"
#include "Data/Pool/VipBuyDiamondPool.h"
#include "engine/base/ProcessReset.h"

namespace {
GuideStagePool* g_GuideStagePool = nullptr;
}

GuideStagePool* GuideStagePool::getInstance() {
  // Built on first use without a lock, so callers must stay on one thread.
  if (g_GuideStagePool == nullptr) g_GuideStagePool = new GuideStagePool();
  return g_GuideStagePool;
}

void GuideStagePool::destroyInstance() {
  // Deleting null does nothing, so this may run before any getInstance or twice in a row. Clearing
  // the pointer makes the next getInstance build a fresh object instead of returning the deleted
  // one.
  delete g_GuideStagePool;
  g_GuideStagePool = nullptr;
}

namespace {
LoginTimePool* g_LoginTimePool = nullptr;
}

LoginTimePool* LoginTimePool::getInstance() {
  if (g_LoginTimePool == nullptr) g_LoginTimePool = new LoginTimePool();
  return g_LoginTimePool;
}

void LoginTimePool::destroyInstance() {
  delete g_LoginTimePool;
  g_LoginTimePool = nullptr;
}

namespace {
KQPool* g_KQPool = nullptr;
}

KQPool* KQPool::getInstance() {
  if (g_KQPool == nullptr) g_KQPool = new KQPool();
  return g_KQPool;
}

void KQPool::destroyInstance() {
  delete g_KQPool;
  g_KQPool = nullptr;
}

namespace {
vipBuyDiamondPool* g_vipBuyDiamondPool = nullptr;
}

vipBuyDiamondPool* vipBuyDiamondPool::getInstance() {
  if (g_vipBuyDiamondPool == nullptr) g_vipBuyDiamondPool = new vipBuyDiamondPool();
  return g_vipBuyDiamondPool;
}

void vipBuyDiamondPool::destroyInstance() {
  delete g_vipBuyDiamondPool;
  g_vipBuyDiamondPool = nullptr;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// One registration covers all four pools. Each call clears its own pointer, and a pool that was
// never created stays that way, since destroyInstance does not go through getInstance.
const engine::ProcessReset::Registrar kResetSmallPools("SmallPools", engine::ProcessReset::Stage::State, [] {
  GuideStagePool::destroyInstance();
  LoginTimePool::destroyInstance();
  KQPool::destroyInstance();
  vipBuyDiamondPool::destroyInstance();
});
}  // namespace
