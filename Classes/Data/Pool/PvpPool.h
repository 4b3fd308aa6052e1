// The player's arena state and the current rival list (players owned by the
// pool). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/Pool/PVPUserModel.h"

class PvpPool {
 public:
  using UserList = std::vector<std::unique_ptr<PVPUserModel>>;

  static PvpPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  // Everything but the free battle count.
  void setMyPVPInfo(int maxRank, int buyCount, int rank, int cooldown, const std::vector<int>& heroIds);

  PVPUserModel* insertPVPUser(int avatar, int userLevel, int rank, const std::string& userName,
                              const std::string& nickName);
  const UserList& getPVPUsers() const { return pvpUsers_; }
  void clearPVPUsers() { pvpUsers_.clear(); }

  int max_rank = 0;   // best rank ever
  int buy_count = 0;  // arena-point purchases today
  int free_battle_count = 0;
  int rank = 0;
  int remaining_cooldown_seconds = 0;
  std::vector<int> heroIds;  // the saved arena team

 private:
  PvpPool() = default;

  UserList pvpUsers_;
};
