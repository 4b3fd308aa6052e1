// The account and session actions: socket registration ("user.register"),
// password login ("user.login"), channel login ("tarvin.check_login") and
// the server clock ("server.get_datetime"). Request objects are short-lived
// locals; handlers are registered once. Main thread only.
#pragma once

#include <string>

#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetHandler.h"

class NetRegister : public NetBase {
 public:
  std::string getName() const override { return "user.register"; }
  void doRegister(const std::string& username, const std::string& password, const std::string& sign);
};

class NetLogin : public NetBase {
 public:
  std::string getName() const override { return "user.login"; }
  void doLogin(const std::string& username, const std::string& password);
};

class NetTarvinCheckLogin : public NetBase {
 public:
  std::string getName() const override { return "tarvin.check_login"; }
  void doTarvinCheckLogin(const std::string& userId, const std::string& channel, const std::string& token,
                          const std::string& productCode);
};

class NetGetSeverDateTime : public NetBase {
 public:
  std::string getName() const override { return "server.get_datetime"; }
  void doGetServerTime();
};

// Applies nothing.
class HandlerRegister : public NetHandler {
 public:
  std::string getName() const override { return "user.register"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The login snapshot; a null "result" applies nothing and suppresses the
// callbacks.
class HandlerLogin : public NetHandler {
 public:
  std::string getName() const override { return "user.login"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The login snapshot, applied even when "result" is null.
class HandlerTarvinCheckLogin : public NetHandler {
 public:
  std::string getName() const override { return "tarvin.check_login"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// "server_datetime" (empty when absent) into LoginTimePool.
class HandlerGetSeverDateTime : public NetHandler {
 public:
  std::string getName() const override { return "server.get_datetime"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Applies a whole login snapshot to the pools. The snapshot describes the
// entire account, so the heroes, the bag and the check points of any earlier
// login are forgotten first.
void applyLoginSnapshot(const rapidjson::Value& result);
