/*
 * Sends the account, guide, task, activity, VIP and sign-in requests and applies their replies to
 * the shared pools. A do method first adds its action's members, where it has any, and then calls
 * sendRequest; the members have to be in the request before it goes out. The matching execute
 * works from the result value alone, copying single counters into UserPool or handing the whole
 * result to a JsonHelper parser. Every execute here returns true, including those that store
 * nothing.
 */
#include "Net/NetSocket/Actions/AccountActions.h"

#include <rapidjson/document.h>

#include "Data/Pool/ActivityPool.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ActionMembers.h"
#include "Net/NetSocket/Actions/ReplyMembers.h"

using ReplyMembers::addMembers;
using ReplyMembers::copyInt;

namespace {

// Asks for the singleton on each use, so no pool pointer is kept between one reply and the next.
JsonHelper* json() { return JsonHelper::getInstance(); }
UserPool* user() { return UserPool::getInstance(); }

}  // namespace

// --- account and guide ---

void NetModifyName::doMofifyName(const std::string& nickname) {
  addMembers(*this, ActionMembers::modifyNickname(nickname));
  sendRequest();
}

bool HandlerModifyName::execute(const std::string&, int, const rapidjson::Value&, const std::string&) {
  return true;
}

void NetModifyHeadImg::doMofifyName(int avatar) {
  addMembers(*this, ActionMembers::setupAvatar(avatar));
  sendRequest();
}

bool HandlerNetModifyHeadImg::execute(const std::string&, int, const rapidjson::Value&, const std::string&) {
  return true;
}

void NetRefreshEnergy::doNetRefreshEnergy() { sendRequest(); }

bool HandlerRefreshEnergy::execute(const std::string&, int, const rapidjson::Value& result,
                                   const std::string&) {
  copyInt(result, "energy", user()->energy);
  // A missing member reads as -1, which leaves the stored countdown as it was. A reply with 0
  // still passes the test and is stored as 0.
  const int remain = ReplyMembers::intMember(result, "energy_remain_seconds");
  if (remain != -1) user()->setEnergyRemainSeconds(remain);
  return true;
}

void NetGuideStage::doGuideStage(int stage) {
  addMembers(*this, ActionMembers::guideCompleteStage(stage));
  sendRequest();
}

bool HandlerGuideStage::execute(const std::string&, int, const rapidjson::Value&, const std::string&) {
  return true;
}

void NetUserGuide::doFinishGuide() { sendRequest(); }

bool HandlerUserGuide::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parseHeros(result);
  return true;
}

void NetTemp::doTest() { sendRequest(); }

bool HandlerTemp::execute(const std::string&, int, const rapidjson::Value&, const std::string&) {
  return true;
}

// --- tasks and activities ---

void NetFinishTask::doFinishTask(int type, int taskId) {
  addMembers(*this, ActionMembers::finishTask(type, taskId));
  sendRequest();
}

bool HandlerFinishTask::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parseTaskLists(result);
  json()->parsePackage(result);
  json()->parseUserInfo(result);
  return true;
}

void NetFinishActivity::doFinishActivity(int activityType) {
  // The lookup can give null. The request is still sent then, and "reward_actions" holds one empty
  // string rather than being an empty array.
  const ActivityPoolModel* activity = ActivityPool::getInstance()->getActivityInfo(activityType);
  addMembers(*this, ActionMembers::finishActivity(activity ? activity->name : std::string()));
  sendRequest();
}

bool HandlerFinishActivity::execute(const std::string&, int, const rapidjson::Value& result,
                                    const std::string&) {
  json()->parseUserInfo(result);
  json()->parsePackage(result);
  json()->parseActivityLists(result);
  return true;
}

// --- VIP and sign-in ---

void NetGetMonthlyDiamond::doGetMonthlyDiamond() { sendRequest(); }

bool HandlerGetMonthlyDiamond::execute(const std::string&, int, const rapidjson::Value& result,
                                       const std::string&) {
  copyInt(result, "diamond", user()->diamond);
  return true;
}

void NetGetVipInfo::doGetVipInfo() { sendRequest(); }

bool HandlerGetVipInfo::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  copyInt(result, "golds", user()->golds);
  copyInt(result, "diamond", user()->diamond);
  json()->parseGetVipInfo(result);
  // Copied after parseGetVipInfo has run, so this top-level member is the last write to the VIP
  // level in this handler.
  copyInt(result, "vip_level", user()->vip_level);
  return true;
}

void NetSignIn::doNetSignIn() { sendRequest(); }

bool HandNetSignIn::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  copyInt(result, "golds", user()->golds);
  copyInt(result, "energy", user()->energy);
  copyInt(result, "diamond", user()->diamond);
  json()->parseHeros(result);
  json()->parsePackage(result);
  // Runs after the three direct copies above, so if the account data also carries gold, energy or
  // diamonds, the parser's values are the ones that remain. Keep this order when adding members.
  json()->parseUserInfo(result);
  return true;
}
