// Account, guide, task, daily activity, VIP and sign-in actions: request
// classes (short-lived locals of a screen) and their reply handlers
// (registered once). Main thread only.
#pragma once

#include <string>

#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetHandler.h"

// Declares requests and reply handlers in pairs: the request class gives its action string through
// getName and starts the send in its do method, and the handler declared after it returns the same
// string and receives the reply in execute. That string is the only thing the two classes of a
// pair share here, so both copies have to change together. Input enters through the parameters of
// the do method, and no class here declares data members of its own. What the handlers take from a
// reply goes to the shared pools, not back into the request object.
class NetModifyName : public NetBase {
 public:
  std::string getName() const override { return "user.modify_nickname"; }
  void doMofifyName(const std::string& nickname);
};
// Applies nothing.
class HandlerModifyName : public NetHandler {
 public:
  std::string getName() const override { return "user.modify_nickname"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The method has the same name as the one in NetModifyName, so the class of the object decides
// which action is sent. The avatar number goes out unchanged as "avatar", with no range check on
// this side.
class NetModifyHeadImg : public NetBase {
 public:
  std::string getName() const override { return "user.setup_avatar"; }
  void doMofifyName(int avatar);
};
// Applies nothing; the screen reads "result" through its callback.
class HandlerNetModifyHeadImg : public NetHandler {
 public:
  std::string getName() const override { return "user.setup_avatar"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Adds no action members. The countdown in the reply is optional: the stored seconds stay as they
// are when it is missing.
class NetRefreshEnergy : public NetBase {
 public:
  std::string getName() const override { return "user.refresh_energy"; }
  void doNetRefreshEnergy();
};
// Energy and the seconds to the next point.
class HandlerRefreshEnergy : public NetHandler {
 public:
  std::string getName() const override { return "user.refresh_energy"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Reports one completed stage in "stage". NetUserGuide is a separate action for the end of the
// guide, so sending a last stage here does not send that one as well.
class NetGuideStage : public NetBase {
 public:
  std::string getName() const override { return "user.guide_complete_stage"; }
  void doGuideStage(int stage);
};
// Applies nothing.
class HandlerGuideStage : public NetHandler {
 public:
  std::string getName() const override { return "user.guide_complete_stage"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Needs no arguments, because the action name alone says that the guide is done. The reply goes to
// the hero parser, which makes this the guide action that can change local data.
class NetUserGuide : public NetBase {
 public:
  std::string getName() const override { return "user.complete_user_guide"; }
  void doFinishGuide();
};
// Heroes.
class HandlerUserGuide : public NetHandler {
 public:
  std::string getName() const override { return "user.complete_user_guide"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Sends no action members, and its handler accepts the reply without storing any of it.
class NetTemp : public NetBase {
 public:
  std::string getName() const override { return "temp.get_all_items"; }
  void doTest();
};
// Applies nothing.
class HandlerTemp : public NetHandler {
 public:
  std::string getName() const override { return "temp.get_all_items"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The kind is turned into text before sending. Kinds 0 and 1 both become "check_point", so for
// those two the server sees a difference only in the task id.
class NetFinishTask : public NetBase {
 public:
  std::string getName() const override { return "task.get_reward"; }
  // `type` is a task kind (enum_Task_Type)
  void doFinishTask(int type, int taskId);
};
// Tasks, bag, account.
class HandlerFinishTask : public NetHandler {
 public:
  std::string getName() const override { return "task.get_reward"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The argument is a local activity type that is never sent itself. It is looked up in
// ActivityPool, so the activity has to be in the pool before the call for its name to reach the
// server.
class NetFinishActivity : public NetBase {
 public:
  std::string getName() const override { return "daily_action.get_reward"; }
  // Sends the action name the activity arrived with (empty when unknown).
  void doFinishActivity(int activityType);
};
// Account, bag, activities.
class HandlerFinishActivity : public NetHandler {
 public:
  std::string getName() const override { return "daily_action.get_reward"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Takes no amount; the diamond figure comes from the reply and is not worked out here.
class NetGetMonthlyDiamond : public NetBase {
 public:
  std::string getName() const override { return "vip.get_monthly_diamond"; }
  void doGetMonthlyDiamond();
};
// Diamonds.
class HandlerGetMonthlyDiamond : public NetHandler {
 public:
  std::string getName() const override { return "vip.get_monthly_diamond"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The reply is used in two ways: single members are copied straight into UserPool, and the whole
// result also goes to the VIP parser.
class NetGetVipInfo : public NetBase {
 public:
  std::string getName() const override { return "vip.get_vip_info"; }
  void doGetVipInfo();
};
// Gold, diamonds, VIP information, VIP level.
class HandlerGetVipInfo : public NetHandler {
 public:
  std::string getName() const override { return "vip.get_vip_info"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Claims the login reward, as the action string shows, and passes no credentials. Its handler
// touches more data than the others here: three counters first, then the hero, bag and account
// parsers.
class NetSignIn : public NetBase {
 public:
  std::string getName() const override { return "user.get_login_reward"; }
  void doNetSignIn();
};
// Gold, energy, diamonds, heroes, bag, account.
class HandNetSignIn : public NetHandler {
 public:
  std::string getName() const override { return "user.get_login_reward"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};
