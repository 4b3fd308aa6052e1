/*
 * Sends store, exchange and draw actions and applies their replies to the user, store and bag
 * data. Requests with parameters add them through ActionMembers before sendRequest; those without
 * call sendRequest directly, and the action name tells them apart. The handler with the same
 * action name copies the currencies and counters that are present and hands the whole result to
 * the JsonHelper parsers. All handlers here return true, even when the reply carries none of the
 * expected members.
 */
#include "Net/NetSocket/Actions/ShopActions.h"

#include <rapidjson/document.h>

#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ActionMembers.h"
#include "Net/NetSocket/Actions/ReplyMembers.h"

using ReplyMembers::addMembers;
using ReplyMembers::copyInt;

namespace {

JsonHelper* json() { return JsonHelper::getInstance(); }
UserPool* user() { return UserPool::getInstance(); }

}  // namespace

// --- stores and exchanges ---

void NetBuyItems::doNetBuyItems(int refreshGroup, int storeItemId, const std::string& storeName) {
  addMembers(*this, ActionMembers::buyItems(refreshGroup, storeItemId, storeName));
  sendRequest();
}

// Any of the five currencies may have paid or changed, so each is looked for; those the reply
// leaves out keep their value.
bool HandlerBuyItems::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  copyInt(result, "golds", user()->golds);
  copyInt(result, "diamond", user()->diamond);
  copyInt(result, "energy", user()->energy);
  copyInt(result, "pvp_coins", user()->pvp_coins);
  copyInt(result, "pve_coins", user()->pve_coins);
  json()->parseStoreInfo(result);
  json()->parsePackage(result);
  return true;
}

void NetRefreshStore::doNetRefreshStore(int refreshGroup, const std::string& storeName) {
  addMembers(*this, ActionMembers::refreshStore(refreshGroup, storeName));
  sendRequest();
}

// Unlike a purchase, a refresh updates no bag and neither of the coin counts, just three
// currencies and the store contents.
bool HandlerNetRefreshStore::execute(const std::string&, int, const rapidjson::Value& result,
                                     const std::string&) {
  copyInt(result, "golds", user()->golds);
  copyInt(result, "energy", user()->energy);
  copyInt(result, "diamond", user()->diamond);
  json()->parseStoreInfo(result);
  return true;
}

// Builds a second map with the same keys as the first, so each item sold has a catalogue entry.
// The names are read from the bag before sending, while the items are still in it; HandlerSellItem
// updates the bag only from the reply. An empty map is not filtered out and still sends a request.
void NetSellItem::doSellItem(const std::map<int, int>& itemIdToCount) {
  std::map<int, std::string> catalogs;
  for (const auto& entry : itemIdToCount)
    catalogs[entry.first] = PackagePool::getInstance()->getName(entry.first);
  addMembers(*this, ActionMembers::sellItems(itemIdToCount, catalogs));
  sendRequest();
}

// Wraps the pair in a one-entry map: doSellItem(7, 3) sells {7: 3} through the overload above, so
// both forms send the same kind of request.
void NetSellItem::doSellItem(int itemId, int count) { doSellItem(std::map<int, int>{{itemId, count}}); }

bool HandlerSellItem::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  copyInt(result, "golds", user()->golds);
  json()->parsePackage(result);
  return true;
}

void NetBuyGolds::doNetBuyGolds(int buyId) {
  addMembers(*this, ActionMembers::buyGolds(buyId));
  sendRequest();
}

bool HandlerBuyGolds::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  copyInt(result, "golds", user()->golds);
  // The reply gives the purchase count itself, so it is not incremented locally.
  copyInt(result, "buy_golds_count", user()->buy_golds_count);
  copyInt(result, "diamond", user()->diamond);
  json()->parseActivityLists(result);
  return true;
}

void NetBuyEnergy::doBuyEnergy() { sendRequest(); }

bool HandlerBuyEnergy::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  copyInt(result, "buy_energy_count", user()->buy_energy_count);
  copyInt(result, "diamond", user()->diamond);
  copyInt(result, "energy", user()->energy);
  return true;
}

void NetBuySkillPoint::doBuySkillPoint() { sendRequest(); }

bool HandlerBuySkillPoint::execute(const std::string&, int, const rapidjson::Value& result,
                                   const std::string&) {
  copyInt(result, "skill_point", user()->skill_point);
  copyInt(result, "diamond", user()->diamond);
  copyInt(result, "buy_skill_point_count", user()->buy_skill_point_count);
  return true;
}

void NetGetSkillPoint::doGetSkillPoint() { sendRequest(); }

// Takes both the points and the remaining seconds from the reply, so the two stay in step;
// HandlerAddSkillLv refreshes the same pair after a skill upgrade.
bool HandlerGetSkillPoint::execute(const std::string&, int, const rapidjson::Value& result,
                                   const std::string&) {
  copyInt(result, "skill_point", user()->skill_point);
  copyInt(result, "skill_point_remain_seconds", user()->skill_point_remain_seconds);
  return true;
}

// --- draws ---

void NetOneDraw::doOneDraw(const std::string& drawType, int freeDraw) {
  addMembers(*this, ActionMembers::oneDraw(drawType, freeDraw));
  sendRequest();
}

bool HandlerOneDraw::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parsePackage(result);
  // the guide's draws give their hero
  json()->parseHeros(result);
  copyInt(result, "golds", user()->golds);
  copyInt(result, "diamond", user()->diamond);
  // Only the single draw updates the free-draw state; the ten and hot draws have no such step.
  json()->setFreeDraw(result);
  json()->parseOneDraw(result);
  json()->parseActivityLists(result);
  return true;
}

void NetTenDraw::doTenDraw(const std::string& drawType) {
  addMembers(*this, ActionMembers::tenDraw(drawType));
  sendRequest();
}

// Differs from the single draw in reading neither heroes nor free draws, so heroes in this reply
// would not reach the pool through parseHeros.
bool HandlerTenDraw::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parsePackage(result);
  copyInt(result, "golds", user()->golds);
  copyInt(result, "diamond", user()->diamond);
  json()->parseTenDraw(result);
  json()->parseActivityLists(result);
  return true;
}

void NetHotDraw::doHotDraw() { sendRequest(); }

bool HandlerHotDraw::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parsePackage(result);
  copyInt(result, "golds", user()->golds);
  copyInt(result, "diamond", user()->diamond);
  // Energy is copied for this draw only; the one and ten draws leave it alone.
  copyInt(result, "energy", user()->energy);
  json()->parseActivityLists(result);
  json()->parseHotDraw(result);
  return true;
}
