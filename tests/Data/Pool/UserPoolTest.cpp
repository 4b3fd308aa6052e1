/*
 * Checks how the user pool announces level changes, replaces login reward days and works out when
 * the next energy point is due. A recording delegate notes each callback with the level stored at
 * that moment, which shows both the callback order and that the level is stored first. The energy
 * test runs on a manual clock. The pool is a singleton, and the tests expect to find it in its
 * starting state.
 */
#include "Data/Pool/UserPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/DeviceClock.h"

namespace {

struct RecordingDelegate : UserLvUpDelegate {
  void refreshUserHeadInfo() override {
    // The pair (-1, -1) marks a head refresh, so both callbacks share one ordered list.
    calls.emplace_back(-1, -1);
    levelsSeen.push_back(UserPool::getInstance()->getUserLv());
  }
  void showUserLvUpUI(int oldLevel, int newLevel) override {
    calls.emplace_back(oldLevel, newLevel);
    levelsSeen.push_back(UserPool::getInstance()->getUserLv());
  }
  std::vector<std::pair<int, int>> calls;
  std::vector<int> levelsSeen;  // the stored level during each call
};

TEST(UserPool, ShowsTheLevelUpOnlyOnARealRiseAfterTheFirstKnownLevel) {
  UserPool* user = UserPool::getInstance();
  RecordingDelegate delegate;
  user->setLvUpDelegate(&delegate);
  EXPECT_EQ(user->getUserLv(), -1);

  user->setUserLv(-1);
  EXPECT_EQ(user->getUserLv(), -1);
  user->setUserLv(5);  // first snapshot: silent
  EXPECT_EQ(user->getUserLv(), 5);
  EXPECT_TRUE(delegate.calls.empty());

  user->setUserLv(6);
  user->setUserLv(6);   // equal: silent
  user->setUserLv(4);   // lower: silent
  user->setUserLv(-1);  // ignored
  EXPECT_EQ(user->getUserLv(), 4);
  const std::vector<std::pair<int, int>> expected = {{-1, -1}, {5, 6}};  // head refresh, then the window
  EXPECT_EQ(delegate.calls, expected);
  EXPECT_EQ(delegate.levelsSeen, (std::vector<int>{6, 6}));  // the head and the window show the new level

  // The delegate is a local object, so detaching it also keeps the pool from holding a dangling
  // pointer.
  user->setLvUpDelegate(nullptr);
  user->setUserLv(9);  // no window layer: only stored
  EXPECT_EQ(user->getUserLv(), 9);
}

TEST(UserPool, StartsEmptyAndReplacesLoginRewardDays) {
  UserPool* user = UserPool::getInstance();
  EXPECT_TRUE(user->user_name.empty());
  EXPECT_EQ(user->golds, 0);
  EXPECT_EQ(user->energy_remain_seconds, 0);
  user->insertLoginRewardDays({1, 2, 3});
  user->insertLoginRewardDays({4});
  EXPECT_EQ(user->login_reward_days, std::vector<int>{4});
}

TEST(UserPool, TheNextEnergyPointIsDueWhenTheServerSaidItWouldBe) {
  // The installed clock owns itself through the unique_ptr; this raw pointer is valid until the
  // next install.
  auto* clock = static_cast<engine::ManualClock*>(
      engine::DeviceClock::install(std::make_unique<engine::ManualClock>(2015, 3, 7, 9, 5, 0)));
  const int64_t start = clock->microsecondsSinceEpoch();
  UserPool* user = UserPool::getInstance();
  user->setEnergyRemainSeconds(120);
  clock->advanceSeconds(50);  // read later: still the same moment
  EXPECT_EQ(user->getEnergyDueMicros(), start + 120 * 1000000LL);
  // Set 50 s after the start with nothing remaining, so the point is due at that moment.
  user->setEnergyRemainSeconds(0);
  EXPECT_EQ(user->getEnergyDueMicros(), start + 50 * 1000000LL);
  // 50 s elapsed plus 30 s remaining gives 80 s after the start.
  user->energy_remain_seconds = 30;  // written directly: counts from now
  EXPECT_EQ(user->getEnergyDueMicros(), start + 80 * 1000000LL);
  engine::DeviceClock::install(nullptr);
}

}  // namespace
