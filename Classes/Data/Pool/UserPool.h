// The account and its currencies, as the server last reported them. Fields
// are read and written directly by the reply parsers and handlers; only the
// player level goes through setUserLv, which drives the level-up window.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Told when the player level really rises (not at the first known level).
// The window layer plugs itself in; without it a rise is only stored.
class UserLvUpDelegate {
 public:
  virtual ~UserLvUpDelegate() = default;
  virtual void refreshUserHeadInfo() = 0;
  virtual void showUserLvUpUI(int oldLevel, int newLevel) = 0;
};

class UserPool {
 public:
  static UserPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  // -1 is ignored. The level is stored; a rise from a known level then
  // refreshes the head info and shows the level-up window (both see the new
  // level); a first level or an equal or lower one is stored silently.
  void setUserLv(int level);
  int getUserLv() const { return user_level_; }
  void insertLoginRewardDays(const std::vector<int>& days) { login_reward_days = days; }

  // Seconds to the next energy point as the server reported them; the report
  // is stamped with the device clock, so a countdown started later (after a
  // battle, on a refresh of the energy display) still ends when the server's
  // does.
  void setEnergyRemainSeconds(int seconds);
  // Device-clock time (microseconds since the epoch) at which the next point
  // is due: the stamp plus the reported seconds. A value written straight
  // into energy_remain_seconds counts from now.
  int64_t getEnergyDueMicros() const;

  // Non-owning; null detaches.
  void setLvUpDelegate(UserLvUpDelegate* delegate) { lvUpDelegate_ = delegate; }

  std::string user_name;  // account name used at login
  std::string sign;       // "sign" of the account login
  int buy_energy_count = 0;
  int buy_golds_count = 0;
  int golds = 0;
  int diamond = 0;
  int vip_level = 0;
  int energy = 0;
  int user_exp = 0;
  int complete_user_guide = 0;
  std::string nickname;
  int pvp_coins = 0;
  int pve_coins = 0;
  int skill_point = 0;
  int buy_skill_point_count = 0;
  int skill_point_remain_seconds = 0;
  std::string avatar;  // head picture number as text
  int energy_remain_seconds = 0;
  std::vector<int> login_reward_days;

 private:
  UserPool() = default;

  int user_level_ = -1;           // -1 until the first snapshot
  int64_t energyReportedAt_ = 0;  // device clock of setEnergyRemainSeconds
  int energyReportedSeconds_ = 0;
  UserLvUpDelegate* lvUpDelegate_ = nullptr;
};
