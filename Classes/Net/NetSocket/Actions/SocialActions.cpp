/*
 * Sends chat and mail actions and handles their replies. Parameters are added before sendRequest,
 * and the mail list request has none. Chat replies change no pool, while mail replies refresh the
 * mail and read lists, and claiming a reward also updates currencies, heroes and the bag.
 */
#include "Net/NetSocket/Actions/SocialActions.h"

#include <rapidjson/document.h>

#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ActionMembers.h"
#include "Net/NetSocket/Actions/ReplyMembers.h"

using ReplyMembers::addMembers;
using ReplyMembers::copyInt;

namespace {

JsonHelper* json() { return JsonHelper::getInstance(); }
UserPool* user() { return UserPool::getInstance(); }

}  // namespace

// --- chat ---

void NetWoldTalk::doNetWoldTalk(int latestMessageId, const std::string& message) {
  addMembers(*this, ActionMembers::sendToWorld(latestMessageId, message));
  sendRequest();
}

// Returning true without touching the result still matters: false would suppress the callbacks
// through which the chat window gets its messages.
bool HandlerNetWoldTalk::execute(const std::string&, int, const rapidjson::Value&, const std::string&) {
  return true;
}

// Shares its method name with the world chat request but takes a receiver as well, and goes out as
// chat.send_to_player.
void NetPrivateTalk::doNetWoldTalk(int latestMessageId, const std::string& receiver,
                                   const std::string& message) {
  addMembers(*this, ActionMembers::sendToPlayer(latestMessageId, receiver, message));
  sendRequest();
}

bool HandlerNetPrivateTalk::execute(const std::string&, int, const rapidjson::Value&, const std::string&) {
  return true;
}

// --- mail ---

void NetGetUseMailList::doGetUseMailList() { sendRequest(); }

bool HandNetGetUseMailList::execute(const std::string&, int, const rapidjson::Value& result,
                                    const std::string&) {
  json()->parseMailList(result);
  json()->getUseReadMailId(result);
  return true;
}

void NetGetMailReward::doGetMailReward(int emailId, int emailType, const std::string& emailTime) {
  addMembers(*this, ActionMembers::mailReward(emailId, emailType, emailTime));
  sendRequest();
}

bool HandNetGetMailReward::execute(const std::string&, int, const rapidjson::Value& result,
                                   const std::string&) {
  // The read lists are parsed before the mail lists here, the reverse of HandNetGetUseMailList, so
  // check both parsers before aligning the two.
  json()->getUseReadMailId(result);
  json()->parseMailList(result);
  copyInt(result, "golds", user()->golds);
  copyInt(result, "energy", user()->energy);
  copyInt(result, "diamond", user()->diamond);
  json()->parseHeros(result);
  json()->parsePackage(result);
  copyInt(result, "pvp_coins", user()->pvp_coins);
  return true;
}
