/*
 * Turns settings from outside into checked values: a JSON file becomes a list of game servers, and
 * a word becomes a failure mode. Both parsers return false on bad input and leave the caller's
 * output as it was. The server list is built in a local vector and handed over only after the last
 * entry has passed, so one bad entry rejects the whole file.
 */
#include "account/AccountConfig.h"

#include <json/value.h>

#include <fstream>
#include <sstream>

#include "engine/base/JsonText.h"

namespace vserver {

// `status` and `maxOnline` keep the defaults of the struct.
GameServerEntry defaultGameServer() {
  GameServerEntry entry;
  entry.address = "127.0.0.1";
  entry.port = 43257;  // velto-server's default port
  entry.name = "1服";
  return entry;
}

bool loadGameServers(const std::string& path, std::vector<GameServerEntry>* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json::Value list;
  std::string reason;
  if (!engine::json::parse(text.str(), &list, &reason)) {
    *error = path + ": " + reason;
    return false;
  }
  if (!list.isArray()) {
    *error = path + ": not a JSON array of servers";
    return false;
  }
  std::vector<GameServerEntry> servers;
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    const Json::Value& v = list[i];
    // Messages count entries from 0, as the ids do, while the fallback name below counts from 1:
    // the second entry is "server 1" in an error and "2服" in the list.
    const std::string where = path + ": server " + std::to_string(i);
    // The object test must come first, since jsoncpp does not allow a lookup by key on a number or
    // a text. A missing key reads as null, which is not a string, so it is refused here as well.
    if (!v.isObject() || !v[AccountProtocol::kServerAddress].isString() ||
        v[AccountProtocol::kServerAddress].asString().empty()) {
      *error = where + " has no \"server_address\"";
      return false;
    }
    const Json::Value& port = v[AccountProtocol::kServerPort];
    if (!port.isInt() || port.asInt() < 1 || port.asInt() > 65535) {
      *error = where + " has no \"server_port\" from 1 to 65535";
      return false;
    }
    GameServerEntry entry;
    entry.address = v[AccountProtocol::kServerAddress].asString();
    entry.port = port.asInt();
    entry.name = std::to_string(i + 1) + "服";
    for (auto text : {std::make_pair(AccountProtocol::kServerName, &entry.name),
                      std::make_pair(AccountProtocol::kServerStatus, &entry.status)}) {
      const Json::Value& member = v[text.first];
      // An explicit null counts as absent: the name stays the numbered one and the status stays
      // the struct's default.
      if (member.isNull()) continue;
      if (!member.isString()) {
        *error = where + ": \"" + text.first + "\" is not a text";
        return false;
      }
      *text.second = member.asString();
    }
    const Json::Value& max = v[AccountProtocol::kServerMaxOnline];
    if (!max.isNull()) {
      if (!max.isInt()) {
        *error = where + ": \"max_online_count\" is not an integer";
        return false;
      }
      entry.maxOnline = max.asInt();
    }
    servers.push_back(entry);
  }
  *out = std::move(servers);
  return true;
}

bool parseFailureMode(const std::string& text, FailureMode* out) {
  // The match is exact, including case: "Delay" finds nothing.
  static const std::pair<const char*, FailureMode> modes[] = {
      {"none", FailureMode::None},        {"500", FailureMode::ServerError},
      {"empty", FailureMode::EmptyReply}, {"not-json", FailureMode::NotJson},
      {"delay", FailureMode::Delay},      {"refuse", FailureMode::Refused}};
  for (const auto& m : modes) {
    if (text == m.first) {
      *out = m.second;
      return true;
    }
  }
  return false;
}

}  // namespace vserver
