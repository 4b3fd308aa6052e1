/*
 * Turns the current contents of the pools into one JSON text, logs it and hands it to the
 * installed GameProxy. Nothing is cached, so the pools must hold the new values before
 * setKQSeverUserInfo is called.
 */
#include "Platform/KQSDK.h"

#include <json/writer.h>

#include <utility>

#include "App/Log.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/ServerListPool.h"
#include "Data/Pool/UserPool.h"
#include "Platform/GameProxy.h"

KQSDK* KQSDK::getInstance() {
  static KQSDK* instance = new KQSDK();  // lives for the process
  return instance;
}

std::string KQSDK::buildRoleJson(const std::string& event) const {
  const UserPool* user = UserPool::getInstance();
  const ServerListPool* servers = ServerListPool::getInstance();
  const int zoneId = servers->getLatestServerID();
  // A null zone only changes the name to the fallback; "zoneId" still carries the id that was
  // looked up.
  const ServerListModel* zone = servers->getServer(zoneId);
  const std::pair<const char*, std::string> members[] = {
      {"partyName", kNoPartyName},
      {"balance", std::to_string(user->diamond)},
      {"vip", std::to_string(user->vip_level)},
      {"_id", event},
      {"roleLevel", std::to_string(user->getUserLv())},
      {"roleName", user->nickname},
      {"zoneName", zone != nullptr ? zone->server_name : std::string(kUnknownZoneName)},
      {"roleId", KQPool::getInstance()->sdkUserId},
      {"zoneId", std::to_string(zoneId)},
  };
  // Written in this order; each value quoted and escaped by JsonCpp (UTF-8
  // text kept as it is).
  Json::StreamWriterBuilder quote;
  quote["emitUTF8"] = true;
  std::string json = "{";
  for (const auto& m : members) {
    // A length of 1 means only the opening brace is there, so the first member gets no comma.
    if (json.size() > 1) json += ",";
    json += "\"";
    json += m.first;
    json += "\":";
    // Wrapping the text in a Json::Value quotes numbers too: level 12 is written as "12".
    json += Json::writeString(quote, Json::Value(m.second));
  }
  json += "}";
  return json;
}

void KQSDK::setKQSeverUserInfo(const std::string& event) {
  const std::string json = buildRoleJson(event);
  Log::autoLog("userJson: %s", json.c_str());
  // The pointer is valid only while `json` lives, which is until this function returns.
  GameProxy::getInstance()->SetExtRoleData(json.c_str());
}
