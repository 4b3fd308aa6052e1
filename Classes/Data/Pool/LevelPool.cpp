#include "Data/Pool/LevelPool.h"

#include "Data/Pool/PoolConfig.h"
#include "engine/base/ProcessReset.h"

namespace {
LevelPool* g_LevelPool = nullptr;
}

LevelPool* LevelPool::getInstance() {
  if (g_LevelPool == nullptr) g_LevelPool = new LevelPool();
  return g_LevelPool;
}

void LevelPool::destroyInstance() {
  delete g_LevelPool;
  g_LevelPool = nullptr;
}

void LevelPool::modifyLevel(LevelPoolModel* model, int star, int count) {
  model->star = star;
  model->count = count;
}

void LevelPool::insertInto(LevelMap& map, int levelId, int star, int count) {
  auto it = map.find(levelId);
  if (it != map.end()) {
    modifyLevel(it->second.get(), star, count);
    return;
  }
  map.emplace(levelId,
              std::make_unique<LevelPoolModel>(levelId, count, star, PoolConfig::checkPointRowId(levelId)));
}

LevelPoolModel* LevelPool::find(const LevelMap& map, int levelId) {
  auto it = map.find(levelId);
  return it == map.end() ? nullptr : it->second.get();
}

LevelPoolModel* LevelPool::getLevel(int levelId) const {
  for (const LevelMap* map : {&common_, &hard_, &timer_, &training_}) {
    if (LevelPoolModel* model = find(*map, levelId)) return model;
  }
  return nullptr;
}

int LevelPool::curLevelId(const LevelMap& map) {
  int bestId = -1;
  const LevelPoolModel* best = nullptr;
  for (const auto& [id, model] : map) {
    if (!best || model->rowId > best->rowId) {
      best = model.get();
      bestId = id;
    }
  }
  return bestId;
}

void LevelPool::clear() {
  common_.clear();
  hard_.clear();
  timer_.clear();
  training_.clear();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetLevelPool("LevelPool", engine::ProcessReset::Stage::State,
                                                      [] { LevelPool::destroyInstance(); });
}  // namespace
