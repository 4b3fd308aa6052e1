// The rankings: the diamond ranking and the arena top list (players owned by
// the pool). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/Pool/PVPUserModel.h"

struct rankDiamondData {
  int diamond = 0;
  int avatar = 0;
  int level = 0;
  std::string nickname;  // display name
  std::string username;
};

class RankPool {
 public:
  using UserList = std::vector<std::unique_ptr<PVPUserModel>>;

  static RankPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  // Diamond ranking, in server order; replaced whole by each reply.
  std::vector<rankDiamondData> diamondRanks;

  // Adds a player to the arena top list and returns it for its heroes.
  PVPUserModel* insertPVPUser(int avatar, int userLevel, int rank, const std::string& userName,
                              const std::string& nickName);
  const UserList& getRankUsers() const { return rankUsers_; }
  void clearRankUsers() { rankUsers_.clear(); }

 private:
  RankPool() = default;

  UserList rankUsers_;
};
