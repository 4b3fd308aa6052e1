// Chat and mail actions: request classes (short-lived locals of a screen)
// and their reply handlers (registered once). Main thread only.
#pragma once

#include <string>

#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetHandler.h"

class NetWoldTalk : public NetBase {
 public:
  std::string getName() const override { return "chat.send_to_world"; }
  void doNetWoldTalk(int latestMessageId, const std::string& message);
};
// Applies nothing; the chat window reads "messages" through its callback.
class HandlerNetWoldTalk : public NetHandler {
 public:
  std::string getName() const override { return "chat.send_to_world"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetPrivateTalk : public NetBase {
 public:
  std::string getName() const override { return "chat.send_to_player"; }
  void doNetWoldTalk(int latestMessageId, const std::string& receiver, const std::string& message);
};
// Applies nothing; the chat window reads "messages" through its callback.
class HandlerNetPrivateTalk : public NetHandler {
 public:
  std::string getName() const override { return "chat.send_to_player"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetGetUseMailList : public NetBase {
 public:
  std::string getName() const override { return "email.list"; }
  void doGetUseMailList();
};
// The mail lists, then the read lists.
class HandNetGetUseMailList : public NetHandler {
 public:
  std::string getName() const override { return "email.list"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetGetMailReward : public NetBase {
 public:
  std::string getName() const override { return "email.get_reward"; }
  // `emailType` 0 system, 1 user, 2 arena rank, 3 arena promotion
  void doGetMailReward(int emailId, int emailType, const std::string& emailTime);
};
// Read lists, mail lists, gold, energy, diamonds, heroes, bag, arena coins.
class HandNetGetMailReward : public NetHandler {
 public:
  std::string getName() const override { return "email.get_reward"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};
