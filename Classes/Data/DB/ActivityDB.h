// Daily activities by action number: texts, the count to reach and two
// rewards. The rewards' item types are codes of this table's own, not the
// general reward codes; the client's pictures and the server's grants both
// read them from here.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class ActivityDB : public BaseDB {
 public:
  // daily_reward item types; 2 to 5 and 7 are an item by its id.
  enum RewardType {
    kRewardGold = 0,
    kRewardExp = 1,
    kRewardHeroFragment = 6,  // an item by its id, shown as its hero
    kRewardDiamond = 8,
    kRewardPveCoin = 9,
    kRewardPvpCoin = 10,
    kRewardEnergy = 11,
  };
  static bool isItemReward(int type) { return (type >= 2 && type <= 7); }

  ActivityDB() = default;
  explicit ActivityDB(int action);

  std::string getDBName() const override { return "daily_reward"; }

  int getAction(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDescription(int index = -1) const;
  std::string getIcon(int index = -1) const;
  int getCount(int index = -1) const;

  // Reward n (1 or 2) of the box: item type, id and count; 0 for any other n.
  int getItemType(int n) const;
  int getItemID(int n) const;
  int getItemCount(int n) const;
};
