/*
 * Keeps level records in four maps, one per kind, behind a singleton created on first use.
 * insertLevel picks the map and insertInto updates the record there or creates it with its config
 * row id, which curLevelId later ranks by. The pool owns the records, so pointers from getLevel
 * die with clear or destroyInstance.
 */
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

void LevelPool::insertInto(LevelMap& map, int levelId, int star, int count,
                           const PoolConfig::RowIds* rowIds) {
  // The end hint makes a level above every stored one (a login's levels,
  // in ascending order) an append.
  std::unique_ptr<LevelPoolModel>& level = map.try_emplace(map.end(), levelId)->second;
  // A non-null pointer means the level was already stored; updating in place keeps its rowId and
  // pointers to it valid.
  if (level) {
    modifyLevel(level.get(), star, count);
    return;
  }
  // A level missing from rowIds keeps row 0.
  int rowId = 0;
  if (rowIds) {
    auto found = rowIds->find(levelId);
    if (found != rowIds->end()) rowId = found->second;
  } else {
    rowId = PoolConfig::checkPointRowId(levelId);
  }
  level = std::make_unique<LevelPoolModel>(levelId, count, star, rowId);
}

void LevelPool::insertLevel(Kind kind, int levelId, int star, int count, const PoolConfig::RowIds& rowIds) {
  // The kind's numeric value is the index, so this order must match the enum.
  LevelMap* maps[] = {&common_, &hard_, &timer_, &training_};
  insertInto(*maps[static_cast<int>(kind)], levelId, star, count, &rowIds);
}

LevelPoolModel* LevelPool::find(const LevelMap& map, int levelId) {
  auto it = map.find(levelId);
  return it == map.end() ? nullptr : it->second.get();
}

LevelPoolModel* LevelPool::getLevel(int levelId) const {
  // If several maps hold the id, the earliest in this order wins.
  for (const LevelMap* map : {&common_, &hard_, &timer_, &training_}) {
    if (LevelPoolModel* model = find(*map, levelId)) return model;
  }
  return nullptr;
}

int LevelPool::curLevelId(const LevelMap& map) {
  int bestId = -1;
  const LevelPoolModel* best = nullptr;
  for (const auto& [id, model] : map) {
    // On equal rows the earlier entry stays: rows 3, 7, 7 yield the second entry's id. An empty
    // map yields -1.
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
