// Drops of check points: item type, id and count.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class RewardDB : public BaseDB {
 public:
  RewardDB() = default;
  // Every drop of a check point (multi-row)
  explicit RewardDB(int levelId);
  // Every check point that drops the item (multi-row)
  RewardDB(int itemId, int);

  std::string getDBName() const override { return "check_point_reward"; }

  // The item types of a reward: gold, player and hero experience, then an
  // equipment (3) or an item (4 to 8) by id, diamonds.
  enum ItemType : int {
    kGold = 0,
    kUserExp = 1,
    kHeroExp = 2,
    kEquipment = 3,
    kItemFirst = 3,  // 3 to 8: something the bag holds, by item id
    kItemLast = 8,
    kDiamond = 9,
  };

  void initWithItemType(int levelId, int type);
  void initWithID(int id);

  int getID(int index = -1) const;
  int getCheckPointID(int index = -1) const;
  int getItemType(int index = -1) const;
  int getItemID(int index = -1) const;
  int getCount(int index = -1) const;
};
