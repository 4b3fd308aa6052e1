/*
 * Sends hero, item and battle actions and applies the replies to the local pools. A request method
 * has ActionMembers build its parameters, puts them on itself with addMembers and then calls
 * sendRequest, so the members must be in place before sending. The new gold, heroes and bag are
 * written later, in execute of the handler whose getName returns the same action name. Handlers
 * work from result alone and ignore action, status and message. Integers copied with copyInt
 * replace the user's current figure rather than adding to it.
 */
#include "Net/NetSocket/Actions/HeroActions.h"

#include <rapidjson/document.h>

#include "App/FormationFactory.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ActionMembers.h"
#include "Net/NetSocket/Actions/ReplyMembers.h"
#include "Platform/HostBridge.h"

using ReplyMembers::addMembers;
using ReplyMembers::copyInt;

namespace {

// Both accessors look up the singleton on each call, so no pool pointer is kept between replies.
JsonHelper* json() { return JsonHelper::getInstance(); }
UserPool* user() { return UserPool::getInstance(); }

}  // namespace

// --- hero.upgrade_exp ---

void NetAddExp::doAddExp(int itemId, const std::map<int, int>& heroIdToCount) {
  addMembers(*this, ActionMembers::upgradeExp(itemId, heroIdToCount));
  sendRequest();
}

bool HandlerAddExp::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parseHeros(result);
  json()->parsePackage(result);
  return true;
}

// --- hero.upgrade_skill ---

void NetAddSkillLv::doUpSkillLv(int skillId, int skillLevel) {
  addMembers(*this, ActionMembers::upgradeSkill(skillId, skillLevel));
  sendRequest();
}

bool HandlerAddSkillLv::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  // Returns before copyInt or a parser touches the result. This is the one handler here that can
  // return false; the others return true whatever the reply holds.
  if (result.IsNull()) return false;
  copyInt(result, "golds", user()->golds);
  json()->parseHeros(result);
  copyInt(result, "skill_point", user()->skill_point);
  copyInt(result, "skill_point_remain_seconds", user()->skill_point_remain_seconds);
  json()->parseActivityLists(result);
  return true;
}

// --- hero.upgrade_color ---

void NetHeroUpQuality::doUpQuality(int heroId) {
  addMembers(*this, ActionMembers::heroIdOnly(heroId));
  sendRequest();
}

bool HandlerHeroUpQuality::execute(const std::string&, int, const rapidjson::Value& result,
                                   const std::string&) {
  json()->parseHeros(result);
  json()->parseTaskLists(result);
  return true;
}

// --- hero.upgrade_star ---

void NetHeroUpStar::doUpStar(int heroId) {
  addMembers(*this, ActionMembers::heroIdOnly(heroId));
  sendRequest();
}

bool HandlerHeroUpStar::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parsePackage(result);
  json()->parseHeros(result);
  copyInt(result, "golds", user()->golds);
  return true;
}

// --- hero.create ---

void NetGetHero::doGetHero(int heroId) {
  addMembers(*this, ActionMembers::heroIdOnly(heroId));
  sendRequest();
}

bool HandlerGetHero::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  copyInt(result, "golds", user()->golds);
  json()->parsePackage(result);
  json()->parseHeros(result);
  json()->parseTaskLists(result);
  return true;
}

// --- hero.wear_equipment ---

void NetHeroWear::doNetWear(int heroId, int slot, int equipId) {
  // Slots count from 1 and the vector from 0, so the piece in slot 3 lands in current[2]. The list
  // shows what the hero wears before the change; slot and equipId travel beside it, and the pool
  // is not updated here. A hero missing from the pool leaves all six entries at -1, and the
  // request is still sent.
  std::vector<int> current(6, -1);
  if (HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId)) {
    for (int s = 1; s <= 6; ++s) current[s - 1] = hero->getEquipID(s);
  }
  addMembers(*this, ActionMembers::wearEquipment(heroId, slot, equipId, current));
  sendRequest();
}

bool HandlerHeroWear::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parsePackage(result);
  json()->parseHeros(result);
  return true;
}

// --- hero.upgrade_equipment and hero.diamond_upgrade_equipment ---

namespace {

// Shared by the gold and the diamond upgrade, so a change here affects both actions. A currency
// missing from the reply keeps its present value, which lets one routine serve either way of
// paying.
void applyEquipmentRaise(const rapidjson::Value& result) {
  copyInt(result, "golds", user()->golds);
  copyInt(result, "energy", user()->energy);
  copyInt(result, "diamond", user()->diamond);
  json()->parseHeros(result);
  json()->parsePackage(result);
  json()->parseActivityLists(result);
}

}  // namespace

void NetUpEqUseGold::doNetUseGoldUpEq(int heroId, int wearIndex, const std::map<int, int>& itemIdToCount,
                                      const std::map<int, std::string>& itemIdToCatalog) {
  addMembers(*this, ActionMembers::upgradeEquipment(heroId, wearIndex, itemIdToCount, itemIdToCatalog));
  sendRequest();
}

bool HandNetUpEqUseGold::execute(const std::string&, int, const rapidjson::Value& result,
                                 const std::string&) {
  applyEquipmentRaise(result);
  return true;
}

void NetUpEqUseDiam::doNetUseDiamUpEq(int heroId, int wearIndex, int targetStar) {
  addMembers(*this, ActionMembers::diamondUpgradeEquipment(heroId, wearIndex, targetStar));
  sendRequest();
}

bool HandNetUpEqUseDiam::execute(const std::string&, int, const rapidjson::Value& result,
                                 const std::string&) {
  applyEquipmentRaise(result);
  return true;
}

// --- item.mixin ---

void NetItemCombine::doCombine(int itemId) {
  addMembers(*this, ActionMembers::mixin(itemId));
  sendRequest();
}

bool HandlerItemCombine::execute(const std::string&, int, const rapidjson::Value& result,
                                 const std::string&) {
  json()->parsePackage(result);
  // RapidJSON allows FindMember on objects only, hence the check before the lookup and again on
  // the member found. With {"package":{"golds":500}} the user's gold becomes 500; a "golds" beside
  // "package" is not read for this action.
  if (result.IsObject()) {
    auto package = result.FindMember("package");
    if (package != result.MemberEnd() && package->value.IsObject())
      copyInt(package->value, "golds", user()->golds);
  }
  return true;
}

// --- battle.start_battle ---

void NetStartBattle::doStartBattle(int checkPointId, const std::vector<int>& heroIds) {
  addMembers(*this, ActionMembers::startBattle(checkPointId, heroIds));
  sendRequest();
  // Runs as soon as sendRequest returns and does not depend on what the reply says.
  HostBridge::startLevel(checkPointId);
}

bool HandlerStartBattle::execute(const std::string&, int, const rapidjson::Value& result,
                                 const std::string&) {
  copyInt(result, "energy", user()->energy);
  return true;
}

// --- battle.end_battle ---

void NetEndBattle::doEndBattle(int checkPointId, const std::vector<int>& heroIds, bool win, int star,
                               int count) {
  addMembers(*this, ActionMembers::endBattle(checkPointId, heroIds, win, star, count));
  sendRequest();
}

bool NetEndBattle::doSweep(int checkPointId, int count) {
  FormationLS* formation = FormationFactory::getInstance()->getFormationLS(Formation_Level);
  // A null formation and one without heroes are treated alike: nothing goes out, so a caller that
  // gets false has no reply to wait for.
  if (formation == nullptr || formation->getHeroIds().empty()) return false;
  // doSweep(12, 10) becomes doEndBattle(12, ids, true, 3, 10), so its reply arrives under
  // battle.end_battle and is applied by HandlerEndBattle, like that of a fought battle.
  doEndBattle(checkPointId, formation->getHeroIds(), true, 3, count);
  return true;
}

bool HandlerEndBattle::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  copyInt(result, "user_exp", user()->user_exp);
  copyInt(result, "golds", user()->golds);
  copyInt(result, "energy", user()->energy);
  // The level goes through a setter, so copyInt, which needs an int to write into, does not fit.
  // intMember passes its -1 on to setUserLv when the level is absent.
  user()->setUserLv(ReplyMembers::intMember(result, "user_level"));
  json()->parsePackage(result);
  json()->parseHeros(result);
  json()->parseTaskLists(result);
  json()->parseActivityLists(result);
  json()->parseBattleInfo(result);
  return true;
}
