// Daily arena rewards by rank band: five rewards each.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class PvpRankDB : public BaseDB {
 public:
  PvpRankDB() = default;
  explicit PvpRankDB(int id);
  // The row of a place (1 the best): the first in id order whose rank is
  // not below it; empty when none is.
  void initForPlace(int place);

  std::string getDBName() const override { return "pvp_day_rank_reward"; }

  int getRank(int index = -1) const;

  // Reward n (1-5): item type, id and count; 0 for any other n.
  int getItemType(int n) const;
  int getItemID(int n) const;
  int getItemCount(int n) const;
  // Any column read as an integer.
  int getJsonIntValue(const char* column) const { return getInt(-1, column); }
};
