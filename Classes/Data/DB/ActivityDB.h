// Daily activities by action number: texts, the count to reach and two rewards.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class ActivityDB : public BaseDB {
 public:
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
