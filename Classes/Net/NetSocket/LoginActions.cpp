/*
 * Sends the account requests and applies their replies to the data pools. Each request method
 * copies its arguments into the request before sending it, since the send turns the members into
 * text at once. Both login handlers share one routine that replaces the account's pools, but they
 * treat a reply without an object differently.
 */
#include "Net/NetSocket/LoginActions.h"

#include <rapidjson/document.h>

#include "Data/Pool/HeroPool.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/LoginTimePool.h"
#include "Data/Pool/PackagePool.h"

void NetRegister::doRegister(const std::string& username, const std::string& password,
                             const std::string& sign) {
  addParam("username", username);
  addParam("password", password);
  addParam("sign", sign);
  sendRequest();
}

void NetLogin::doLogin(const std::string& username, const std::string& password) {
  addParam("username", username);
  addParam("password", password);
  sendRequest();
}

void NetTarvinCheckLogin::doTarvinCheckLogin(const std::string& userId, const std::string& channel,
                                             const std::string& token, const std::string& productCode) {
  addParam("userId", userId);
  addParam("channel", channel);
  addParam("token", token);
  addParam("productCode", productCode);
  sendRequest();
}

void NetGetSeverDateTime::doGetServerTime() { sendRequest(); }

bool HandlerRegister::execute(const std::string&, int, const rapidjson::Value&, const std::string&) {
  return true;
}

void applyLoginSnapshot(const rapidjson::Value& result) {
  // Anything but an object leaves these three pools uncleared, yet still reaches the parser below.
  if (result.IsObject()) {
    HeroPool::getInstance()->clear();
    PackagePool::getInstance()->clear();
    LevelPool::getInstance()->clear();
  }
  JsonHelper::getInstance()->parseLoginSnapshot(result);
}

bool HandlerLogin::execute(const std::string&, int, const rapidjson::Value& result, const std::string&) {
  // Stops before the pools are cleared, so a reply without an object keeps the earlier login's
  // data.
  if (!result.IsObject()) return false;
  applyLoginSnapshot(result);
  return true;
}

bool HandlerTarvinCheckLogin::execute(const std::string&, int, const rapidjson::Value& result,
                                      const std::string&) {
  applyLoginSnapshot(result);
  return true;
}

bool HandlerGetSeverDateTime::execute(const std::string&, int, const rapidjson::Value& result,
                                      const std::string&) {
  const rapidjson::Value* text = nullptr;
  // A missing member, or one that is not a string, leaves the pointer null and an empty string is
  // passed on; the handler returns true either way.
  if (result.IsObject()) {
    auto it = result.FindMember("server_datetime");
    if (it != result.MemberEnd() && it->value.IsString()) text = &it->value;
  }
  LoginTimePool::getInstance()->insertServerTime(
      text ? std::string(text->GetString(), text->GetStringLength()) : std::string());
  return true;
}
