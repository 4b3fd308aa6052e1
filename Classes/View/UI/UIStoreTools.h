// What the store windows share: names and pictures of goods and currencies,
// the stores' next free restocks kept as stamps in the account's settings,
// text splitting and the junk items of the bag. The login snapshot writes
// the stamps through setStoreRefTime (installed by the shell). Static
// helpers; main thread only.
//
// A stamp is "YYYY:MM:DD:hh:mm:ss" (two digits for every field but the
// year), so that stamps compare as texts. Both the stamps and "now" are
// read on the server's clock (TimeDefault).
#pragma once

#include <map>
#include <string>
#include <vector>

class UIStoreTools {
 public:
  // The junk items the bag offers to sell at once.
  static constexpr int kRubbishIds[] = {13001, 13002, 13003, 13004};

  // Goods by kind (the reward type codes of normal_store's `type`) and id:
  // its name and picture.
  static std::string getStoreItemName(int type, int id);
  static std::string getItemImg(int type, int id);
  // currency_style pictures: of a currency type, and a store's title.
  static std::string getCurrencyImg(int currencyType);
  static std::string getStoreTitImg(int storeType);

  // The server's date and time as a stamp, and its time of day "hh:mm:ss".
  static std::string getNowTime();
  static std::string getNowTimeHMS();
  // The store's next free restock: the first scheduled time strictly after
  // now (ShopDB::restockTimes), today or tomorrow. Empty when the store has
  // no schedule.
  static std::string getStoreRefTime(int storeType);
  static std::string getNormalStoreRefTime();
  static std::string getPvpStoreRefTime();
  static std::string getPveStoreRefTime();
  static std::string getVipStoreRefTime();
  // Saves the next restock of every store (at login), or of one (after its
  // free restock).
  static void setStoreRefTime();
  static void saveStoreRefTime(int storeType);
  // The saved stamp of a store; empty when none is saved.
  static std::string getSavedStoreRefTime(int storeType);
  // Whether the store's free restock is due: now is not before its saved
  // stamp (equal counts as due). Never due without a saved stamp.
  static bool isStoreRefreshDue(int storeType);

  // `text` cut at every `separator` (empty pieces kept); nothing for an
  // empty text or separator.
  static std::vector<std::string> tokenize(const std::string& text, const std::string& separator);

  // The junk items held: item id -> count.
  static std::map<int, int> getRubbish();
  static bool haveRubbish() { return !getRubbish().empty(); }
};
