// Pictures and texts of each currency type.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class CurrencyStyleImgDB : public BaseDB {
 public:
  CurrencyStyleImgDB() = default;
  explicit CurrencyStyleImgDB(int type);

  std::string getDBName() const override { return "currency_style"; }

  std::string getIcon(int index = -1) const;
  std::string getArtTitle(int index = -1) const;
  std::string getInfo(int index = -1) const;
};
