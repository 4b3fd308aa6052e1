/*
 * Sends the arena, expedition and ranking requests and applies their replies. Requests with input
 * take their members from ActionMembers and add them before sendRequest; the others send straight
 * away. On the reply side most handlers pass the whole result to one or more JsonHelper parsers,
 * and a few copy single counters into UserPool or PvpPool. Replies with the same kind of content
 * share a parser, so a change to parseMyPvp or parseMyPve affects more than one action.
 */
#include "Net/NetSocket/Actions/ArenaActions.h"

#include <rapidjson/document.h>

#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ReplyMembers.h"

using ReplyMembers::addMembers;
using ReplyMembers::copyInt;

namespace {

// The unnamed namespace keeps these helpers local. AccountActions.cpp defines functions with the
// same names, and without it the two sets would clash when linking.
JsonHelper* json() { return JsonHelper::getInstance(); }
UserPool* user() { return UserPool::getInstance(); }

}  // namespace

// --- arena ---

void NetGetMyPvp::doGetMyPvp() { sendRequest(); }

bool HandlerGetMyPvp::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parseMyPvp(result);
  return true;
}

void NetGetRival::doGetRival() { sendRequest(); }

bool HandlerGetRival::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parsePvpGetRival(result);
  return true;
}

void NetPvpGetTopPlayers::doGetTopPlayers() { sendRequest(); }

bool HandlerPvpGetTopPlayers::execute(const std::string&, int, const rapidjson::Value& result,
                                      const std::string&) {
  // The arena list has its own parser; the diamond ranking at the end goes through parseRankList
  // instead.
  json()->parsePvpRankList(result);
  return true;
}

void NetSetupTopHeros::doSetupTopHeros(const std::vector<int>& heroIds) {
  // An empty heroIds is sent as a null "hero_ids", not as an empty array.
  addMembers(*this, ActionMembers::setupTopHeros(heroIds));
  sendRequest();
}

bool HandlerSetupTopHeros::execute(const std::string&, int, const rapidjson::Value&, const std::string&) {
  return true;
}

void NetBuyPvpPoints::doBuyPvpPoints() { sendRequest(); }

bool HandlerBuyPvpPoint::execute(const std::string&, int, const rapidjson::Value& result,
                                 const std::string&) {
  copyInt(result, "diamond", user()->diamond);
  // stored even when absent (-1)
  PvpPool::getInstance()->free_battle_count = ReplyMembers::intMember(result, "free_battle_count");
  return true;
}

void NetPvpCancelCooldown::doCancelCooldown() { sendRequest(); }

bool HandlerPvpCancelCooldown::execute(const std::string&, int, const rapidjson::Value& result,
                                       const std::string&) {
  // Only the diamond counter is applied; this handler does not touch the stored arena state.
  copyInt(result, "diamond", user()->diamond);
  return true;
}

void NetPVPEndBattle::endBattle(const std::string& rivalUsername, bool win) {
  addMembers(*this, ActionMembers::pvpEndBattle(rivalUsername, win));
  sendRequest();
}

bool HandlerNetPVPEndBattle::execute(const std::string&, int, const rapidjson::Value& result,
                                     const std::string&) {
  copyInt(result, "energy", user()->energy);
  json()->parseActivityLists(result);
  // The same parser as for pvp.get_my_pvp, so the arena state is updated from this reply without a
  // second request.
  json()->parseMyPvp(result);
  return true;
}

// --- expedition ---

void NetGetMyPve::doGetMypve() { sendRequest(); }

bool HandlerNetGetMyPve::execute(const std::string&, int, const rapidjson::Value& result,
                                 const std::string&) {
  json()->parseMyPve(result);
  return true;
}

void NetResetPve::doResetpve() { sendRequest(); }

bool HandlerResetPve::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  // A reset is answered in the same form as pve.get_my_pve, and the reply goes through the same
  // parser.
  json()->parseMyPve(result);
  return true;
}

void NetGetPveRival::dogetPveRival(int checkPointId) {
  addMembers(*this, ActionMembers::pveGetRival(checkPointId));
  sendRequest();
}

bool HandlerNetGetPveRival::execute(const std::string&, int, const rapidjson::Value& result,
                                    const std::string&) {
  json()->parseGetPveRival(result);
  return true;
}

void NetPVEEndBattle::doEndBattle(int stageId, bool win,
                                  const std::vector<ActionMembers::UnitState>& ownUnits,
                                  const std::vector<ActionMembers::UnitState>& stageUnits) {
  // The two unit lists have the same type, so swapping them would still compile but would send the
  // player's units as "stage_heros".
  addMembers(*this, ActionMembers::pveEndBattle(stageId, win, ownUnits, stageUnits));
  sendRequest();
}

bool HandlerPVEEndBattle::execute(const std::string&, int, const rapidjson::Value& result,
                                  const std::string&) {
  // Applies the bag, heroes and activities in turn. The expedition state is not parsed here,
  // unlike the arena state after an arena battle.
  json()->parsePackage(result);
  json()->parseHeros(result);
  json()->parseActivityLists(result);
  // Gold is copied after the parsers, so it is the last write to that counter in this handler.
  copyInt(result, "golds", user()->golds);
  return true;
}

// --- ranking ---

void NetRank::doRank() { sendRequest(); }

bool HandlerRank::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  json()->parseRankList(result);
  return true;
}
