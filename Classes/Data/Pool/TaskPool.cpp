/*
 * Keeps task progress in one object created on first use. Both level inserts go through set, which
 * fills an empty slot on the first report and overwrites its record after that; destroying the
 * pool frees the records too.
 */
#include "Data/Pool/TaskPool.h"

#include "engine/base/ProcessReset.h"

namespace {
TaskPool* g_TaskPool = nullptr;
}

TaskPool* TaskPool::getInstance() {
  if (g_TaskPool == nullptr) g_TaskPool = new TaskPool();
  return g_TaskPool;
}

void TaskPool::destroyInstance() {
  delete g_TaskPool;
  g_TaskPool = nullptr;
}

void TaskPool::set(std::unique_ptr<TaskLevelPoolModel>& slot, int checkPointId, int doneCount, bool getReward,
                   int maxCount) {
  // Assigning into the existing record keeps its address, so a pointer from getCommonLevelInfo or
  // getHardLevelInfo stays valid and shows the new values until the pool is destroyed.
  if (slot) {
    *slot = TaskLevelPoolModel(checkPointId, doneCount, getReward, maxCount);
  } else {
    slot = std::make_unique<TaskLevelPoolModel>(checkPointId, doneCount, getReward, maxCount);
  }
}

void TaskPool::insertCommonLevelInfo(int checkPointId, int doneCount, bool getReward, int maxCount) {
  set(commonLevel_, checkPointId, doneCount, getReward, maxCount);
}

void TaskPool::insertHardLevelInfo(int checkPointId, int doneCount, bool getReward, int maxCount) {
  set(hardLevel_, checkPointId, doneCount, getReward, maxCount);
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetTaskPool("TaskPool", engine::ProcessReset::Stage::State,
                                                     [] { TaskPool::destroyInstance(); });
}  // namespace
