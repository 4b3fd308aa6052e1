/*
 * Keeps one record per daily activity in a map keyed by number. The constructor seeds the known
 * numbers, insertActivity then updates or adds records, and getActivityInfo looks them up.
 */
#include "Data/Pool/ActivityPool.h"

#include "engine/base/ProcessReset.h"

namespace {
ActivityPool* g_ActivityPool = nullptr;
}

ActivityPool* ActivityPool::getInstance() {
  if (g_ActivityPool == nullptr) g_ActivityPool = new ActivityPool();
  return g_ActivityPool;
}

void ActivityPool::destroyInstance() {
  delete g_ActivityPool;
  // Without the null, the next getInstance would return the deleted object.
  g_ActivityPool = nullptr;
}

ActivityPool::ActivityPool() {
  // Number 8 is absent, so getActivityInfo(8) gives nullptr until insertActivity adds it.
  static const struct {
    int number;
    const char* name;
  } kInitial[] = {
      {0, "normal_check_point"},
      {1, "hard_check_point"},
      {2, "time_walker"},
      {3, "trial"},
      {4, "pve"},
      {5, "upgrade_skill"},
      {6, "upgrade_equipment"},
      {7, "draw"},
      {9, "pvp"},
      {10, "buy_golds"},
      {11, "month_reward"},
      {12, "gift_energy"},
  };
  for (const auto& a : kInitial)
    activities_[a.number] = std::make_unique<ActivityPoolModel>(a.number, a.name);
}

ActivityPoolModel* ActivityPool::getActivityInfo(int number) const {
  auto it = activities_.find(number);
  return it == activities_.end() ? nullptr : it->second.get();
}

void ActivityPool::insertActivity(int number, const std::string& name, int doneCount, bool getReward,
                                  int maxCount, const std::string& date) {
  // For a new number, operator[] adds an empty pointer, which the next line fills. A known model
  // is changed in place, so pointers obtained from getActivityInfo stay valid.
  auto& model = activities_[number];
  if (!model) model = std::make_unique<ActivityPoolModel>(number, name);
  model->name = name;
  model->doneCount = doneCount;
  model->getReward = getReward;
  model->maxCount = maxCount;
  model->lastRewardDate = date;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// Constructed at static initialisation, so the reset is registered without any explicit call.
const engine::ProcessReset::Registrar kResetActivityPool("ActivityPool", engine::ProcessReset::Stage::State,
                                                         [] { ActivityPool::destroyInstance(); });
}  // namespace
