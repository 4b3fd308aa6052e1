// A reference game server for tests: its own data directory under the test's
// temp dir, the packaged configuration database, few password rounds (the
// rounds are a setting; the default is exercised separately).
#pragma once

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Data/DB/SkillDB.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/support/RecordingNetUi.h"
#include "core/GameServer.h"
#include "core/GameService.h"
#include "support/TestEnv.h"

inline vserver::ServerConfig testServerConfig(
    const std::string& dataDir = testenv::makeTempSubdir("server")) {
  vserver::ServerConfig config;
  config.port = 0;
  config.dataDir = dataDir;
  config.configDb = testenv::packageDir() + "/velto/common/velto";
  config.passwordIterations = 1000;
  config.ioTimeoutSeconds = 2;
  config.insecureDevKey = true;  // tests sign channel tokens with the default key
  config.arenaBots = 0;          // the arena's bots only where a test asks for them
  return config;
}

inline Json::Value parseJson(const std::string& text) {
  Json::Value v;
  std::istringstream in(text);
  Json::parseFromStream(Json::CharReaderBuilder(), in, &v, nullptr);
  return v;
}

inline std::string toJson(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

// One request to a service, as the client would build it.
inline Json::Value call(vserver::GameService& service, const std::string& action, Json::Value members = {},
                        const std::string& session = std::string()) {
  Json::Value request = members.isObject() ? members : Json::Value(Json::objectValue);
  request["id"] = 0;
  request["action"] = action;
  request["sessionid"] = session;
  request["version"] = "1.2729";
  return parseJson(service.handle(toJson(request)));
}

inline Json::Value credentials(const std::string& user, const std::string& password) {
  Json::Value m(Json::objectValue);
  m["username"] = user;
  m["password"] = password;
  m["sign"] = "s";
  return m;
}

// A hero as the server stores it: no experience, no skills, nothing worn.
inline Json::Value storedHero(int id, int level, int star, int color) {
  Json::Value hero(Json::objectValue);
  hero["id"] = id;
  hero["level"] = level;
  hero["exp"] = 0;
  hero["star"] = star;
  hero["color"] = color;
  hero["skills"] = Json::Value(Json::objectValue);
  hero["wear"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < 6; ++i) hero["wear"].append(Json::Value());
  return hero;
}

// Points the game's network client at `server` on loopback, with every reply
// handler registered, the dispatcher running on the engine's frames and `ui`
// receiving tips and the loading overlay.
inline void connectClient(const vserver::GameServer& server, NetUiDelegate* ui) {
  NetUi::setDelegate(ui);
  NetHandlerManager::getInstance()->registerHandler();
  // Dispatching every frame: a director reset (a scene test's set-up) drops
  // the dispatcher's schedule.
  NetHandlerManager::getInstance()->scheduleOnEngine();
  NetManager::getInstance()->setServerHost("127.0.0.1");
  NetManager::getInstance()->setServerPort(server.port());
}

// A hero of a player's stored state at (level, star, colour): every skill of
// the hero at the hero's level, nothing worn. Reads the skills through the
// client's configuration views.
inline Json::Value heroDocument(int id, int level, int star, int color) {
  Json::Value hero = storedHero(id, level, star, color);
  const SkillDB skills(id, 0);
  for (int i = 0; i < skills.getRowCount(); ++i) {
    Json::Value entry(Json::objectValue);
    entry["id"] = skills.getSkillID(i);
    entry["level"] = level;
    hero["skills"][std::to_string(skills.getSkillID(i))] = entry;
  }
  return hero;
}
