#include "Data/Pool/UserPool.h"

#include "engine/base/ProcessReset.h"
#include "engine/platform/DeviceClock.h"

namespace {
UserPool* g_UserPool = nullptr;
}

UserPool* UserPool::getInstance() {
  if (g_UserPool == nullptr) g_UserPool = new UserPool();
  return g_UserPool;
}

void UserPool::destroyInstance() {
  delete g_UserPool;
  g_UserPool = nullptr;
}

void UserPool::setUserLv(int level) {
  if (level == -1) return;
  const int old = user_level_;
  // Stored first: the head info and the role report of the level-up read
  // the new level.
  user_level_ = level;
  if (old != -1 && level > old && lvUpDelegate_) {
    lvUpDelegate_->refreshUserHeadInfo();
    lvUpDelegate_->showUserLvUpUI(old, level);
  }
}

void UserPool::setEnergyRemainSeconds(int seconds) {
  energy_remain_seconds = seconds;
  energyReportedSeconds_ = seconds;
  energyReportedAt_ = engine::DeviceClock::get()->microsecondsSinceEpoch();
}

int64_t UserPool::getEnergyDueMicros() const {
  const int64_t now = engine::DeviceClock::get()->microsecondsSinceEpoch();
  // Written directly (not through the setter) or never reported: from now.
  if (energyReportedAt_ == 0 || energy_remain_seconds != energyReportedSeconds_) {
    return now + static_cast<int64_t>(energy_remain_seconds) * 1000000;
  }
  return energyReportedAt_ + static_cast<int64_t>(energyReportedSeconds_) * 1000000;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetUserPool("UserPool", engine::ProcessReset::Stage::State,
                                                     [] { UserPool::destroyInstance(); });
}  // namespace
