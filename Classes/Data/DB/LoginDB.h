// Sign-in rewards by day, with their VIP form.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

// View of the login table: construct it with an id, then read the columns. Getters may omit the
// index, which defaults to -1.
class LoginDB : public BaseDB {
 public:
  LoginDB() = default;
  // Explicit, so a bare int never turns silently into a view and a lookup.
  explicit LoginDB(int id);

  std::string getDBName() const override { return "login"; }

  int getGiveDiamond(int index = -1) const;
  int getGiveItemType(int index = -1) const;
  int getGiveItemID(int index = -1) const;
  int getGiveItemCount(int index = -1) const;
  std::string getGetItemImg(int index = -1) const;
  int getVipLevel(int index = -1) const;
  int getVipShow(int index = -1) const;
  int getVipItemCount(int index = -1) const;
};
