// Pictures and texts of each currency type, and the item types of system
// mail attachments, whose currencies are shown by these rows (the client's
// open mail and the server's mail grants both read them here).
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

// Item types of system mail attachments: 0 gold, 8 diamonds, 9 arena
// coins, 10 expedition coins, 2 an equipment by id, any other an item by id.
namespace MailItemType {
enum : int { kGold = 0, kEquipment = 2, kDiamond = 8, kPvpCoin = 9, kPveCoin = 10 };
// The currency_style row showing a currency type (0 to 3), -1 for the others.
inline int currencyStyleRow(int type) {
  switch (type) {
    case kGold:
      return 0;
    case kDiamond:
      return 1;
    case kPvpCoin:
      return 2;
    case kPveCoin:
      return 3;
    default:
      return -1;
  }
}
}  // namespace MailItemType

class CurrencyStyleImgDB : public BaseDB {
 public:
  CurrencyStyleImgDB() = default;
  explicit CurrencyStyleImgDB(int type);

  std::string getDBName() const override { return "currency_style"; }

  std::string getIcon(int index = -1) const;
  std::string getArtTitle(int index = -1) const;
  std::string getInfo(int index = -1) const;
};
