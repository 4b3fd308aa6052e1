// Store goods: which store, refresh group, goods kind, item, count, currency and price.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class ShopDB : public BaseDB {
 public:
  ShopDB() = default;
  explicit ShopDB(int id);
  // A row of the store's highest refresh group
  ShopDB(int storeType, int);
  // Reusable view, refilled by the init methods before each use.
  static ShopDB* getInstance();

  std::string getDBName() const override { return "normal_store"; }

  void init(int id);
  // A row of the store's highest refresh group
  void initWithStoreType(int storeType);

  int getID(int index = -1) const;
  int getStoreType(int index = -1) const;
  int getRefreshGroup(int index = -1) const;
  int getType(int index = -1) const;
  int getItemID(int index = -1) const;
  int getItemCount(int index = -1) const;
  int getCurrencyType(int index = -1) const;
  int getPrice(int index = -1) const;
};
