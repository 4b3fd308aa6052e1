#include "Net/NetSocket/Actions/ActionMembers.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace {

Json::Value parse(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value out;
  std::string errors;
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &out, &errors)) << text << ": " << errors;
  return out;
}

std::string compact(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, v);
}

struct Case {
  const char* what;
  Json::Value built;
  const char* expected;  // the members, as JSON text
};

}  // namespace

TEST(ActionMembers, BuildsExactlyTheMembersOfEveryAction) {
  using namespace ActionMembers;
  const Case cases[] = {
      {"nickname", modifyNickname("小明"), R"({"nickname":"小明"})"},
      {"avatar", setupAvatar(7), R"({"avatar":7})"},
      {"guide stage", guideCompleteStage(3), R"({"stage":3})"},
      {"exp items in ascending hero id", upgradeExp(401, {{12, 2}, {5, 1}}),
       R"({"args":[{"hero_id":5,"item_count":1,"item_id":401},{"hero_id":12,"item_count":2,"item_id":401}]})"},
      {"exp items for nobody", upgradeExp(401, {}), R"({"args":null})"},
      {"skill", upgradeSkill(1001, 4), R"({"skill_id":1001,"skill_level":4})"},
      {"hero id", heroIdOnly(9), R"({"hero_id":9})"},
      {"wear slot 3 with slots 1 and 3 filled", wearEquipment(9, 3, 3050, {3001, -1, 3002, -1, -1, -1}),
       R"({"hero_id":9,"equipment_ids":[3001,null,3050,null,null,null]})"},
      {"wear with fewer known slots", wearEquipment(9, 6, 3050, {3001}),
       R"({"hero_id":9,"equipment_ids":[3001,null,null,null,null,3050]})"},
      {"upgrade leaves out zero counts",
       upgradeEquipment(9, 2, {{502, 0}, {501, 3}, {600, 1}}, {{501, "equipment"}}),
       R"({"upgrades":[{"catalog":"equipment","count":3,"id":501},{"catalog":"","count":1,"id":600}],
           "wear_index":2,"hero_id":9})"},
      {"upgrade with nothing", upgradeEquipment(9, 2, {{502, 0}}, {}),
       R"({"upgrades":null,"wear_index":2,"hero_id":9})"},
      {"diamond upgrade", diamondUpgradeEquipment(9, 1, 4),
       R"({"wear_index":1,"hero_id":9,"target_star":4})"},
      {"mixin", mixin(3100), R"({"item_id":3100})"},
      {"start with three heroes", startBattle(101, {4, 8, 2}),
       R"({"check_point_id":101,"position":[4,8,2,null,null]})"},
      {"start with no heroes", startBattle(101, {}),
       R"({"check_point_id":101,"position":[null,null,null,null,null]})"},
      {"start with six heroes keeps five", startBattle(101, {1, 2, 3, 4, 5, 6}),
       R"({"check_point_id":101,"position":[1,2,3,4,5]})"},
      {"end won", endBattle(101, {4, 8}, true, 2, 1),
       R"({"check_point_id":101,"status":"success","hero_ids":[4,8],"count":1,"star":2})"},
      {"end lost without heroes", endBattle(101, {}, false, 0, 1),
       R"({"check_point_id":101,"status":"failure","hero_ids":null,"count":1,"star":0})"},
      {"buy in the arena store", buyItems(2, 7, storeName(1)),
       R"({"refresh_group":2,"store_name":"pvp","store_ids":[7]})"},
      {"refresh the vip store", refreshStore(1, storeName(3)), R"({"refresh_group":1,"store_name":"vip"})"},
      {"sell one", sellItems({{501, 2}}, {{501, "equipment"}}),
       R"({"items":[{"id":501,"count":2,"catalog":"equipment"}]})"},
      {"sell many in ascending id", sellItems({{9, 1}, {3, 4}}, {{3, "supply"}, {9, "page"}}),
       R"({"items":[{"id":3,"count":4,"catalog":"supply"},{"id":9,"count":1,"catalog":"page"}]})"},
      {"buy golds", buyGolds(3), R"({"buy_id":3})"},
      {"one free draw", oneDraw("normal", 1), R"({"draw_type":"normal","free_draw":1})"},
      {"ten draw", tenDraw("diamond"), R"({"draw_type":"diamond"})"},
      {"arena team", setupTopHeros({3, 1}), R"({"hero_ids":[3,1]})"},
      {"empty arena team", setupTopHeros({}), R"({"hero_ids":null})"},
      {"arena end", pvpEndBattle("rival01", false), R"({"rival_username":"rival01","status":"failure"})"},
      {"expedition rival", pveGetRival(4), R"({"check_point_id":4})"},
      {"expedition end keyed by hero id", pveEndBattle(2, true, {{3, 120, 500}, {15, 0, 1000}}, {}),
       R"({"stage_id":2,"status":"success","heros":{"3":{"hp":120,"EP":500},"15":{"hp":0,"EP":1000}},
           "stage_heros":null})"},
      {"expedition end with a repeated unit", pveEndBattle(2, false, {}, {{7, 10, 1}, {7, 20, 2}}),
       R"({"stage_id":2,"status":"failure","heros":null,"stage_heros":{"7":{"hp":20,"EP":2}}})"},
      {"world chat", sendToWorld(41, "你好"), R"({"message":"你好","latest_message_id":41})"},
      {"private chat", sendToPlayer(0, "bob", "hi"),
       R"({"latest_message_id":0,"message":"hi","receiver":"bob"})"},
      {"arena rank mail", mailReward(12, 2, "2026-01-02 03:04:05"),
       R"({"email_id":12,"email_type":"pvp_rank","email_time":"2026-01-02 03:04:05"})"},
      {"unknown mail type", mailReward(12, 4, ""), R"({"email_id":12,"email_type":"","email_time":""})"},
      {"campaign task", finishTask(1, 30), R"({"task_type":"check_point","task_id":30})"},
      {"unknown task type", finishTask(9, 30), R"({"task_type":"","task_id":30})"},
      {"activity", finishActivity("draw"), R"({"reward_actions":["draw"]})"},
  };
  for (const Case& c : cases) {
    // key order of an object is irrelevant; values, nulls and array order count
    EXPECT_EQ(compact(c.built), compact(parse(c.expected))) << c.what;
  }
}

TEST(ActionMembers, NamesStoresMailsAndTasksByTheirCodes) {
  struct Names {
    int code;
    const char* store;
    const char* email;
    const char* task;
  };
  const Names rows[] = {
      {0, "normal", "system_emails", "check_point"},
      {1, "pvp", "user_emails", "check_point"},
      {2, "pve", "pvp_rank", "hero_color"},
      {3, "vip", "pvp_upgrade", "user_level"},
      {4, "", "", "hero_count"},
      {-1, "", "", ""},
      {5, "", "", ""},
  };
  for (const Names& r : rows) {
    EXPECT_EQ(ActionMembers::storeName(r.code), r.store) << r.code;
    EXPECT_EQ(ActionMembers::emailTypeName(r.code), r.email) << r.code;
    EXPECT_EQ(ActionMembers::taskTypeName(r.code), r.task) << r.code;
  }
}
