// Every rule against hostile requests: members of the wrong type, out of
// range, null or nested where a number is expected. A request is either
// applied or refused with the stored state left exactly as it was; nothing
// crashes.
#include <gtest/gtest.h>

#include "RulesWorld.h"
#include "engine/base/Console.h"
#include "rules/GameRules.h"

using rulestest::object;
using rulestest::RulesWorld;

TEST(MalformedRequests, AreAppliedOrRefusedWholeAndNeverCrashTheServer) {
  const char* members[] = {
      "hero_id",     "skill_id",  "skill_level",       "equipment_ids",  "wear_index", "upgrades",
      "target_star", "item_id",   "check_point_id",    "position",       "status",     "hero_ids",
      "count",       "star",      "refresh_group",     "store_name",     "store_ids",  "items",
      "buy_id",      "draw_type", "free_draw",         "rival_username", "stage_id",   "heros",
      "stage_heros", "message",   "latest_message_id", "receiver",       "email_id",   "email_type",
      "email_time",  "task_type", "task_id",           "reward_actions", "nickname",   "avatar",
      "stage",       "args"};
  Json::Value nestedObject(Json::objectValue);
  nestedObject["1"]["hp"] = "x";
  nestedObject["1"]["EP"] = Json::Value(Json::arrayValue);
  Json::Value nestedArray(Json::arrayValue);
  nestedArray.append(object({{"id", "x"}, {"count", -5}, {"hero_id", 1.5}}));
  nestedArray.append(Json::Value());
  const Json::Value variants[] = {Json::Value("x"), Json::Value(2147483647), Json::Value(-1),
                                  Json::Value(),    Json::Value(1.5),        nestedObject,
                                  nestedArray,      Json::Value(true)};
  RulesWorld w;
  engine::LogCapture capture;
  for (const std::string& action : rules::actionNames()) {
    for (const Json::Value& v : variants) {
      Json::Value request(Json::objectValue);
      for (const char* m : members) request[m] = v;
      const std::string before = RulesWorld::text(w.state());
      auto r = w.act(action, request);
      EXPECT_TRUE(r.result.isObject() || r.result.isNull()) << action;
      if (r.status != 0)
        EXPECT_EQ(RulesWorld::text(w.state()), before) << action << " " << RulesWorld::text(v);
    }
  }
  // the player can still play afterwards
  EXPECT_EQ(w.act("user.refresh_energy").status, 0);
}
