/*
 * Creates and destroys four independent singletons that hold draw results and free-draw counts.
 * Each is built on the first getInstance and lives until its destroyInstance, after which pointers
 * to it dangle and the next getInstance builds a fresh one.
 */
#include "Data/Pool/DrawPool.h"

#include "engine/base/ProcessReset.h"

namespace {
OneDrawPool* g_OneDrawPool = nullptr;
}

OneDrawPool* OneDrawPool::getInstance() {
  if (g_OneDrawPool == nullptr) g_OneDrawPool = new OneDrawPool();
  return g_OneDrawPool;
}

void OneDrawPool::destroyInstance() {
  delete g_OneDrawPool;
  // Makes the next getInstance build a new object; deleting a null pointer is harmless, so
  // destroying twice in a row works too.
  g_OneDrawPool = nullptr;
}

namespace {
TenDrawPool* g_TenDrawPool = nullptr;
}

TenDrawPool* TenDrawPool::getInstance() {
  if (g_TenDrawPool == nullptr) g_TenDrawPool = new TenDrawPool();
  return g_TenDrawPool;
}

void TenDrawPool::destroyInstance() {
  delete g_TenDrawPool;
  g_TenDrawPool = nullptr;
}

namespace {
HotDrawPool* g_HotDrawPool = nullptr;
}

HotDrawPool* HotDrawPool::getInstance() {
  if (g_HotDrawPool == nullptr) g_HotDrawPool = new HotDrawPool();
  return g_HotDrawPool;
}

void HotDrawPool::destroyInstance() {
  delete g_HotDrawPool;
  g_HotDrawPool = nullptr;
}

namespace {
DrawCountPool* g_DrawCountPool = nullptr;
}

DrawCountPool* DrawCountPool::getInstance() {
  if (g_DrawCountPool == nullptr) g_DrawCountPool = new DrawCountPool();
  return g_DrawCountPool;
}

void DrawCountPool::destroyInstance() {
  delete g_DrawCountPool;
  g_DrawCountPool = nullptr;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// One registration resets all four pools together. They hold no references to each other, so the
// order of these calls does not matter.
const engine::ProcessReset::Registrar kResetDrawPools("DrawPools", engine::ProcessReset::Stage::State, [] {
  OneDrawPool::destroyInstance();
  TenDrawPool::destroyInstance();
  HotDrawPool::destroyInstance();
  DrawCountPool::destroyInstance();
});
}  // namespace
