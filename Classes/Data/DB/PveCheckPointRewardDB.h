// Reward box of each expedition stage: two rewards.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class PveCheckPointRewardDB : public BaseDB {
 public:
  PveCheckPointRewardDB() = default;
  explicit PveCheckPointRewardDB(int id);

  std::string getDBName() const override { return "pve_check_point_reward"; }

  // Reward n (1 or 2) of the box: item type, id and count; 0 for any other n.
  int getItemType(int n) const;
  int getItemID(int n) const;
  int getItemCount(int n) const;
};
