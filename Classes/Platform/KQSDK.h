// The role report to the channel SDK: the player's level, diamonds, VIP
// level, nickname and newest server as a JSON object of texts, sent with
// GameProxy::SetExtRoleData on entering a server ("enterServer") and on a
// level-up ("levelUp"). Stateless singleton; main thread only (it reads the
// pools).
#pragma once

#include <string>

class KQSDK {
 public:
  static KQSDK* getInstance();

  // Builds the report for `event`, logs it ("userJson: ...") and sends it.
  void setKQSeverUserInfo(const std::string& event);
  // The report: "partyName", "balance", "vip", "_id", "roleLevel",
  // "roleName", "zoneName", "roleId", "zoneId" in that order, every value a
  // JSON-escaped text, so a nickname with quotes or backslashes stays one
  // value.
  std::string buildRoleJson(const std::string& event) const;

  static constexpr const char* kNoPartyName = "无帮派";
  static constexpr const char* kUnknownZoneName = "游戏名称+1服";

 private:
  KQSDK() = default;
};
