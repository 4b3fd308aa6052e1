/*
 * Turns the restock schedules into text stamps and keeps one per store in the account's settings,
 * so that asking whether a restock is due is a plain text comparison. A stamp is computed from the
 * schedule and the server's clock, saved, and later compared with the current time. Once its time
 * has passed, a store stays due until saveStoreRefTime replaces the stamp, so whoever performs the
 * restock must call it. The remaining helpers look up names and pictures, split text and count
 * junk items.
 */
#include "View/UI/UIStoreTools.h"

#include <cstdio>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "App/TimeDefault.h"
#include "App/UserLS.h"
#include "Data/DB/CurrencyStyleImgDB.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/ShopDB.h"
#include "Data/Pool/PackagePool.h"
#include "Logic/LogicHelper.h"

namespace {

// The zero padding is what makes text order equal time order: day 9 is written "09" and sorts
// before "10", while a bare "9" would sort after it. The store window also cuts the time of day
// out by position, so the field widths must not change.
std::string stamp(const timeType& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d:%02d:%02d:%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

void saveStamp(int storeType, const std::string& value) {
  UserLS* ls = UserLS::getInstance();
  switch (storeType) {
    case ShopDB::kNormal:
      ls->saveNormalStoreRefTime(value);
      break;
    case ShopDB::kPvp:
      ls->savepvpStoreRefTime(value);
      break;
    case ShopDB::kPve:
      ls->savepveStoreRefTime(value);
      break;
    case ShopDB::kVip:
      ls->savevipStoreRefTime(value);
      break;
    default:
      Log::autoLog("UIStoreTools: no store of type %d", storeType);
  }
}

}  // namespace

// Kinds 0 and 9 are named without looking at the id. For the others the item table is asked before
// the equipment table, so an id present in both gets the item's name.
std::string UIStoreTools::getStoreItemName(int type, int id) {
  switch (type) {
    case 0:
      return "金币";
    case 9:
      return "钻石";
    default:
      break;
  }
  const ItemDB item(id);
  if (!item.isEmpty()) return item.getName();
  const EquipDB equipment(id);
  if (!equipment.isEmpty()) return equipment.getName();
  Log::autoLog("UIStoreTools: goods %d of kind %d have no name", id, type);
  return std::string();
}

std::string UIStoreTools::getItemImg(int type, int id) {
  std::string path = LogicHelper::getInstance()->getIconPathByRewardID(id, type);
  return path.empty() ? GlobalFunc::getFormatIconPath_String("item/%s", "") : path;
}

std::string UIStoreTools::getCurrencyImg(int currencyType) {
  return GlobalFunc::getFormatIconPath_String("common/%s", CurrencyStyleImgDB(currencyType).getIcon());
}

std::string UIStoreTools::getStoreTitImg(int storeType) {
  return GlobalFunc::getFormatIconPath_String("common/%s", CurrencyStyleImgDB(storeType).getArtTitle());
}

std::string UIStoreTools::getNowTime() { return stamp(TimeDefault::getInstance()->getNowTimeType()); }

std::string UIStoreTools::getNowTimeHMS() {
  const timeType now = TimeDefault::getInstance()->getNowTimeType();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  return buf;
}

std::string UIStoreTools::getStoreRefTime(int storeType) {
  const std::vector<int> times =
      ShopDB::restockTimes(storeType, GameConfigDB("refresh_store_time").getConfigValue());
  const timeType now = TimeDefault::getInstance()->getNowTimeType();
  bool tomorrow = false;
  // The schedule works in seconds since midnight, so 10:30:00 is passed as 37800. A negative
  // result means there is no time to offer, and the empty text then returned also gets saved by
  // saveStoreRefTime, which leaves the store never due.
  const int second = ShopDB::nextRestock(times, now.hour * 3600 + now.minute * 60 + now.second, &tomorrow);
  if (second < 0) {
    Log::autoLog("UIStoreTools: store %d has no restock times", storeType);
    return std::string();
  }
  // Only the date comes from today or the day after; the time fields are all overwritten. For
  // example, second 45000 gives hour 12, minute 30 and second 0.
  timeType next = tomorrow ? TimeDefault::addDay(now, 1) : now;
  next.hour = second / 3600;
  next.minute = second % 3600 / 60;
  next.second = second % 60;
  return stamp(next);
}

std::string UIStoreTools::getNormalStoreRefTime() { return getStoreRefTime(ShopDB::kNormal); }
std::string UIStoreTools::getPvpStoreRefTime() { return getStoreRefTime(ShopDB::kPvp); }
std::string UIStoreTools::getPveStoreRefTime() { return getStoreRefTime(ShopDB::kPve); }
std::string UIStoreTools::getVipStoreRefTime() { return getStoreRefTime(ShopDB::kVip); }

void UIStoreTools::setStoreRefTime() {
  // Counts through the store types, so their constants must stay consecutive from kNormal to kVip;
  // a new store also needs its case in saveStamp and getSavedStoreRefTime.
  for (int type = ShopDB::kNormal; type <= ShopDB::kVip; ++type) saveStoreRefTime(type);
}

void UIStoreTools::saveStoreRefTime(int storeType) { saveStamp(storeType, getStoreRefTime(storeType)); }

std::string UIStoreTools::getSavedStoreRefTime(int storeType) {
  UserLS* ls = UserLS::getInstance();
  switch (storeType) {
    case ShopDB::kNormal:
      return ls->getNormalStroeRefTime();
    case ShopDB::kPvp:
      return ls->getPvpStoreRefTime();
    case ShopDB::kPve:
      return ls->getPveStoreRefTime();
    case ShopDB::kVip:
      return ls->getVipStoreRefTime();
    default:
      return std::string();
  }
}

bool UIStoreTools::isStoreRefreshDue(int storeType) {
  const std::string saved = getSavedStoreRefTime(storeType);
  // The empty text needs its own test because it sorts before every stamp, and the comparison
  // alone would call a store without a saved stamp due.
  return !saved.empty() && getNowTime() >= saved;
}

std::vector<std::string> UIStoreTools::tokenize(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  if (text.empty() || separator.empty()) return pieces;
  size_t from = 0;
  for (;;) {
    // The piece after the last separator is kept as well, even when empty: "a,,b," cut at ","
    // gives "a", "", "b" and "".
    const size_t at = text.find(separator, from);
    pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + separator.size();
  }
  return pieces;
}

std::map<int, int> UIStoreTools::getRubbish() {
  std::map<int, int> held;
  for (int id : kRubbishIds) {
    const int count = PackagePool::getInstance()->getCount(id);
    // Items with a count of zero are left out, which lets haveRubbish test the map for emptiness
    // alone.
    if (count > 0) held[id] = count;
  }
  return held;
}
