// Arena rewards for reaching a better rank: five rewards each.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class PvpUpDB : public BaseDB {
 public:
  PvpUpDB() = default;
  explicit PvpUpDB(int id);

  std::string getDBName() const override { return "pvp_up_rank_reward"; }

  // Reward n (1-5): item type, id and count; 0 for any other n.
  int getItemType(int n) const;
  int getItemID(int n) const;
  int getItemCount(int n) const;
  // Any column read as an integer.
  int getJsonIntValue(const char* column) const { return getInt(-1, column); }
};
