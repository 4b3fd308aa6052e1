// A small world for the game rules: a configuration database built by code
// with a few rows per table, a player state database in the test's temp
// directory and a settable clock, served by a real game service. Player
// "alice" is registered and logged in; she starts with heroes 1 and 2 (the
// guide heroes are 1 and 3; at level 1, star 1, colour 1 hero 1 has 520 hit
// points and hero 2 has 410),
// 1000 gold, 100 diamonds, 50 energy, 10 skill points and a few bag items
// (equipment 3012 has no item row of its own).
#pragma once

#include <gtest/gtest.h>
#include <json/writer.h>
#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "../ServerFixture.h"
#include "core/GameService.h"
#include "support/TestEnv.h"

namespace rulestest {

// The constructor runs this as one script, statement by statement. Tests work out their expected
// sums from these rows, and several append rows with INSERT ... VALUES and no column names, so a
// changed price or an added column breaks them. For example, normal_store must keep eight columns
// for the row (10,1,2,0,601,1,0,50) that the store tests add. The recursive queries fill levels 1
// to 30 of hero_experience, the last with next_level 0, and days 3 to 31 of login with ten times
// the day as item_count.
inline const char* kConfigSql = R"SQL(
CREATE TABLE game_config(key TEXT, value TEXT);
INSERT INTO game_config VALUES
 ('energy_automatic_add','360'),('new_user_golds','1000'),('new_user_diamond','100'),('new_user_skill_point','10'),
 ('new_user_energy','50'),('new_user_heroes','1,2'),('new_user_items','501:2,7001:12,3001:1,3002:1,3003:1,3004:1,3005:1,3006:1,601:4,801:1,802:1,3012:1'),
 ('luck_draw_gold_cost','100'),('luck_draw_diamon_cost','50'),('ten_draw_discount','0.9'),
 ('luck_draw_gold_seconds','600'),('luck_draw_diamond_seconds','3600'),('hot_hero_broken_diamond','30'),
 ('week_hot_hero_broken','7003'),('free_pvp_point','5'),('cancel_pvp_cooldown_diamond','20'),
 ('refresh_store_diamond','10'),('refresh_store_time','09:00:00,21:00:00'),
 ('refresh_energy','12:00:00,14:00:00,18:00:00,20:00:00'),('max_reward_rank','100');
CREATE TABLE user_level(id INTEGER, hero_level INTEGER, need_experience INTEGER, energy_base_uplimit INTEGER, add_energy INTEGER);
INSERT INTO user_level VALUES (1,10,100,60,0),(2,20,200,70,10),(3,30,0,80,10);
CREATE TABLE hero_experience(hero_level INTEGER, need_experience INTEGER, next_level INTEGER);
WITH RECURSIVE n(l) AS (SELECT 1 UNION ALL SELECT l+1 FROM n WHERE l < 30)
 INSERT INTO hero_experience SELECT l, 50*l, CASE WHEN l = 30 THEN 0 ELSE l+1 END FROM n;
CREATE TABLE mixin_hero_star(hero_id INTEGER, hero_star INTEGER, hero_broken INTEGER, count INTEGER, gold INTEGER);
INSERT INTO mixin_hero_star VALUES (1,2,7001,10,500),(1,3,7001,20,1000),(1,6,7001,1,1),(3,0,7003,5,200),(3,2,7003,10,300);
CREATE TABLE hero_color(hero_id INTEGER, hero_color INTEGER, position INTEGER, equipment_id INTEGER, ui_color INTEGER);
INSERT INTO hero_color VALUES (1,1,1,3001,1),(1,1,2,3002,1),(1,1,3,3003,1),(1,1,4,3004,1),(1,1,5,3005,1),(1,1,6,3006,1),
 (1,2,1,3011,2),(1,2,2,3011,2),(1,2,3,3011,2),(1,2,4,3011,2),(1,2,5,3011,2),(1,2,6,3011,2),
 (2,1,1,3001,1),(2,1,2,3002,1),(2,1,3,3003,1),(2,1,4,3004,1),(2,1,5,3005,1),(2,1,6,3006,1),
 (1,9,1,3011,9),(1,9,2,3011,9),(1,9,3,3011,9),(1,9,4,3011,9),(1,9,5,3011,9),(1,9,6,3011,9),(1,10,1,3011,10),
 (3,1,1,3001,1);
CREATE TABLE skill(id INTEGER, hero_id INTEGER, sequence INTEGER, damage_type INTEGER);
INSERT INTO skill VALUES (1001,1,1,0),(1002,1,2,0),(2001,2,1,0),(3001,3,1,0);
CREATE TABLE skill_level(skill_sequence INTEGER, skill_level INTEGER, hero_level INTEGER, next_level INTEGER, need_gold INTEGER, open_hero_color INTEGER);
INSERT INTO skill_level VALUES (1,1,0,2,0,1),(1,2,1,3,100,1),(1,3,2,0,200,1),(2,1,0,2,0,2),(2,2,1,0,100,2);
CREATE TABLE equipment(id INTEGER, color INTEGER, need_level INTEGER, price INTEGER, equipment_up INTEGER, health_point INTEGER);
INSERT INTO equipment VALUES (3001,1,1,50,10,100),(3002,1,1,50,10,0),(3003,1,1,50,10,0),(3004,1,1,50,10,0),(3005,1,1,50,10,0),
 (3006,1,5,50,10,0),(3011,0,1,80,0,30),(3012,0,1,80,0,0);
CREATE TABLE equipment_up(equipment_id INTEGER, star INTEGER, next_star INTEGER, next_star_remaining INTEGER, gold INTEGER, diamond INTEGER, add_property_times REAL);
INSERT INTO equipment_up VALUES (3001,0,1,20,100,5,1.0),(3001,1,2,40,400,10,1.5),(3001,2,0,0,0,0,2.0);
CREATE TABLE item(item_id INTEGER, type INTEGER, price INTEGER, equipment_up INTEGER, add_hero_experience INTEGER);
INSERT INTO item VALUES (501,5,5,0,60),(601,5,8,15,0),(7001,4,1,0,0),(7003,4,1,0,0),(801,2,3,0,0),(802,1,2,0,0),
 (3001,3,50,10,0),(3002,3,50,10,0),(3003,3,50,10,0),(3004,3,50,10,0),(3005,3,50,10,0),(3006,3,50,10,0),(3011,3,80,0,0);
CREATE TABLE mixin(item_id INTEGER, item_type INTEGER, sequence INTEGER, sub_item_type INTEGER, sub_item_id INTEGER, sub_count INTEGER, gold INTEGER);
INSERT INTO mixin VALUES (3002,3,1,4,802,3,100),(3002,3,2,8,601,1,100);
CREATE TABLE check_point(id INTEGER, type INTEGER, map_id INTEGER, sequence INTEGER, required_id INTEGER, row_id INTEGER, need_level INTEGER, need_energy INTEGER, "limit" INTEGER);
INSERT INTO check_point VALUES (101,0,1,1,0,1,1,6,0),(102,0,1,2,101,2,1,6,0),(201,1,1,1,101,1,1,12,3),(103,0,1,3,102,3,3,6,0),
 (301,2,101,1,0,1,1,6,3),(302,2,102,1,0,2,1,6,3),(401,3,104,1,0,1,1,6,3);
CREATE TABLE check_point_reward(id INTEGER, check_point_id INTEGER, item_type INTEGER, item_id INTEGER, count INTEGER);
INSERT INTO check_point_reward VALUES (1,101,0,0,100),(2,101,3,501,1),(3,101,2,0,40),(4,201,7,7001,2);
CREATE TABLE task_check_point_reward(id INTEGER, next_id INTEGER, check_point_count INTEGER, item_type INTEGER, item_id INTEGER, item_count INTEGER);
INSERT INTO task_check_point_reward VALUES (101,102,1,0,0,50),(102,0,2,9,0,10);
CREATE TABLE task_hero_color(id INTEGER, next_id INTEGER, hero_count INTEGER, hero_color INTEGER, item_type INTEGER, item_id INTEGER, item_count INTEGER);
INSERT INTO task_hero_color VALUES (1,0,1,2,9,0,20);
CREATE TABLE task_user_level(id INTEGER, next_id INTEGER, item_type INTEGER, item_id INTEGER, item_count INTEGER);
INSERT INTO task_user_level VALUES (2,3,0,0,300),(3,0,0,0,500);
CREATE TABLE task_hero_count(id INTEGER, next_id INTEGER, hero_count INTEGER, item_type INTEGER, item_id INTEGER, item_count INTEGER);
INSERT INTO task_hero_count VALUES (3,0,3,3,501,2);
CREATE TABLE daily_reward(action INTEGER, count INTEGER, item_type_1 INTEGER, item_id_1 INTEGER, item_count_1 INTEGER, item_type_2 INTEGER, item_id_2 INTEGER, item_count_2 INTEGER);
INSERT INTO daily_reward VALUES (0,1,0,0,200,8,0,5),(7,1,3,501,1,0,0,0),(12,1,11,0,60,0,0,0),(11,1,8,0,100,0,0,0),
 (9,1,10,0,30,9,0,40);
CREATE TABLE login(id INTEGER, diamond INTEGER, item_type INTEGER, item_id INTEGER, item_count INTEGER, vip_level INTEGER, vip_show INTEGER, vip_item_count INTEGER);
INSERT INTO login VALUES (1,10,8,501,1,0,0,0),(2,0,0,0,500,0,1,1000);
WITH RECURSIVE n(d) AS (SELECT 3 UNION ALL SELECT d+1 FROM n WHERE d < 31)
 INSERT INTO login SELECT d, 0, 0, 0, 10*d, 0, 0, 0 FROM n;
CREATE TABLE normal_store(id INTEGER, store_type INTEGER, refresh_group INTEGER, type INTEGER, item_id INTEGER, item_count INTEGER, currency_type INTEGER, price INTEGER);
INSERT INTO normal_store VALUES (1,0,1,0,501,1,0,100),(2,0,1,0,601,2,1,20),(3,0,2,0,801,1,0,50),(7,1,1,0,501,3,0,40),(8,2,1,0,601,1,0,30),(9,3,1,0,802,1,1,5);
CREATE TABLE buy_gold(id INTEGER, vip_level INTEGER, "group" INTEGER, "limit" INTEGER, need_diamond INTEGER, count INTEGER);
INSERT INTO buy_gold VALUES (1,0,1,2,10,1000),(2,1,1,5,20,3000);
CREATE TABLE hero(id INTEGER, health_point INTEGER);
INSERT INTO hero VALUES (1,500),(2,400),(3,300);
CREATE TABLE hero_star(hero_id INTEGER, star INTEGER, strong_up REAL);
INSERT INTO hero_star VALUES (1,1,2.5),(2,1,1.0),(3,1,1.0);
CREATE TABLE hero_color_seven(hero_id INTEGER, color INTEGER, health_point INTEGER);
INSERT INTO hero_color_seven VALUES (1,1,20),(2,1,10),(3,1,0);
CREATE TABLE user_guide(id INTEGER, heros TEXT);
INSERT INTO user_guide VALUES (1,'1000,3000');
CREATE TABLE buy_energy(id INTEGER, vip_level INTEGER, need_diamond INTEGER, count INTEGER);
INSERT INTO buy_energy VALUES (1,0,20,60),(2,0,40,60),(3,1,80,60);
CREATE TABLE buy_skill_point(id INTEGER, vip_level INTEGER, "limit" INTEGER, need_diamond INTEGER, count INTEGER);
INSERT INTO buy_skill_point VALUES (1,0,10,30,10),(2,4,12,40,15);
CREATE TABLE buy_pvp_point(id INTEGER, need_diamond INTEGER);
INSERT INTO buy_pvp_point VALUES (1,10),(2,20);
CREATE TABLE luck_draw(id INTEGER, item_type INTEGER, item_id INTEGER, item_count INTEGER);
INSERT INTO luck_draw VALUES (1,4,7001,1),(2,4,7003,2),(3,3,501,1);
CREATE TABLE vip_luck_draw(id INTEGER, hero_broken INTEGER);
INSERT INTO vip_luck_draw VALUES (1,7003);
CREATE TABLE pve_check_point_reward(id INTEGER, item_type_1 INTEGER, item_id_1 INTEGER, item_count_1 INTEGER, item_type_2 INTEGER, item_id_2 INTEGER, item_count_2 INTEGER);
INSERT INTO pve_check_point_reward VALUES (1,0,0,300,3,501,1),(2,0,0,400,0,0,0);
CREATE TABLE pvp_day_rank_reward(id INTEGER, rank INTEGER, item_type_1 INTEGER, item_id_1 INTEGER, item_count_1 INTEGER,
 item_type_2 INTEGER, item_id_2 INTEGER, item_count_2 INTEGER, item_type_3 INTEGER, item_id_3 INTEGER, item_count_3 INTEGER,
 item_type_4 INTEGER, item_id_4 INTEGER, item_count_4 INTEGER, item_type_5 INTEGER, item_id_5 INTEGER, item_count_5 INTEGER);
INSERT INTO pvp_day_rank_reward VALUES (1,1,9,0,50,0,0,0,0,0,0,0,0,0,0,0,0),(2,10,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0);
CREATE TABLE pvp_up_rank_reward(id INTEGER, item_type_1 INTEGER, item_id_1 INTEGER, item_count_1 INTEGER,
 item_type_2 INTEGER, item_id_2 INTEGER, item_count_2 INTEGER, item_type_3 INTEGER, item_id_3 INTEGER, item_count_3 INTEGER,
 item_type_4 INTEGER, item_id_4 INTEGER, item_count_4 INTEGER, item_type_5 INTEGER, item_id_5 INTEGER, item_count_5 INTEGER);
INSERT INTO pvp_up_rank_reward VALUES (1,9,0,5,0,0,0,0,0,0,0,0,0,0,0,0);
)SQL";

// The service's clock is a lambda holding this object's address, so an instance has to stay where
// it was constructed; after a move the service would go on reading `now` in the old object. Set-up
// steps use EXPECT and not ASSERT because gtest's fatal checks cannot return from a constructor or
// from a function with a result. A failed step is therefore reported and the code runs on.
class RulesWorld {
 public:
  // Status 0 means the action was accepted. A field absent from the answer is a JSON null, which
  // reads as 0 or as empty text, so a check against 0 cannot tell a missing value from a zero one.
  struct Reply {
    int status = 0;
    std::string message;
    Json::Value result;
  };

  // `tune` may change the server's settings before it starts, `configSql`
  // the configuration after the rows above.
  explicit RulesWorld(const std::function<void(vserver::ServerConfig&)>& tune = {},
                      const std::string& configSql = std::string()) {
    const std::string dir = testenv::makeTempSubdir("rules");
    const std::string configPath = dir + "/velto";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(configPath.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // sqlite3_exec stops at the first failing statement and keeps the rows before it, as no
    // transaction surrounds the script. The message in err belongs to SQLite, hence sqlite3_free,
    // and it is null on success, when it must not be streamed as a C string.
    EXPECT_EQ(sqlite3_exec(db, kConfigSql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    err = nullptr;
    // Running after the base rows lets a test UPDATE, DELETE or ALTER what is already there,
    // besides adding rows of its own.
    EXPECT_EQ(sqlite3_exec(db, configSql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    // The connection is closed before the service starts, so the server meets a finished
    // configuration and no second writer.
    sqlite3_close(db);
    vserver::ServerConfig config = testServerConfig(dir);
    config.configDb = configPath;
    // This comes after configDb is set, so `tune` sees the complete settings and has the last word
    // on them. The test for emptiness is needed because calling an empty std::function throws, and
    // the default argument is an empty one.
    if (tune) tune(config);
    service = std::make_unique<vserver::GameService>(config);
    EXPECT_TRUE(service->start());
    // The lambda reads the member anew at each call, so a test moves the server's time just by
    // assigning `now`. It is installed before alice joins, so her registration and login already
    // run with it in place.
    service->setClock([this] { return now; });
    alice = join("alice");
  }

  // Registers and logs in a player; returns the session id.
  std::string join(const std::string& name) {
    // Each player joined here gets the same password, which is how relogin and moveToWeekday can
    // log alice in again without keeping it anywhere.
    EXPECT_EQ(call(*service, "user.register", credentials(name, "secret1"))["status"].asInt(), 0);
    Json::Value login = call(*service, "user.login", credentials(name, "secret1"));
    EXPECT_EQ(login["status"].asInt(), 0);
    return login["result"]["sessionid"].asString();
  }
  // Logs alice in again at `now` (a session idles out after a day).
  void relogin() {
    Json::Value login = call(*service, "user.login", credentials("alice", "secret1"));
    EXPECT_EQ(login["status"].asInt(), 0);
    // act sends this id by default, so the old one has to be replaced here or later requests would
    // still carry the idle session.
    alice = login["result"]["sessionid"].asString();
  }
  // Turns a player's name into the account id that the state store uses as its key. An unknown
  // name fails the test but still returns the id of an untouched Account.
  int64_t accountOf(const std::string& name) {
    vserver::Account account;
    EXPECT_TRUE(service->store().findAccount(name, &account));
    return account.id;
  }

  // An empty `session` stands for alice's current one, so this helper cannot send a request with
  // an empty session id; use call directly for that.
  Reply act(const std::string& action, const Json::Value& request = Json::Value(Json::objectValue),
            const std::string& session = std::string()) {
    Json::Value r = call(*service, action, request, session.empty() ? alice : session);
    return Reply{r["status"].asInt(), r["message"].asString(), r["result"]};
  }
  // Reads what is stored, past the service, so no request is made and the result includes the
  // "private" part that the login answer leaves out. Compare it with a Reply to see whether a
  // change was saved as well as answered.
  Json::Value state(const std::string& name = "alice") {
    Json::Value s;
    EXPECT_TRUE(service->store().loadState(accountOf(name), &s));
    return s;
  }
  // Edits the stored state of a player directly (test set-up).
  template <typename F>
  void edit(F change, const std::string& name = "alice") {
    // The whole state is loaded, changed and written back, so members that `change` does not touch
    // keep their values. Members it names for the first time are created by the JSON operator[].
    Json::Value s = state(name);
    change(s);
    EXPECT_TRUE(service->store().saveState(accountOf(name), s));
  }
  // Gives one line of JSON without indentation. JsonCpp keeps object members sorted by key, so two
  // equal states give equal texts and a plain string comparison shows whether anything changed.
  static std::string text(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
  }

  // Seconds of a local date and time.
  static std::time_t at(int year, int month, int day, int hour, int minute, int second) {
    // std::tm counts years from 1900 and months from 0. mktime carries values that are out of
    // range into the next unit, and tests use this: hour 33 on 5 January is 09:00 on 6 January.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime find out for itself whether daylight saving time applies on
    // that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
  }

  // This is 10:00 UTC on 1 January 2026, a Thursday; tests that store "2026-01-01" as the player's
  // day rely on it. The member is declared before `service`, so it is set before the constructor
  // body runs and outlives the service whose clock reads it.
  std::time_t now = 1767261600;  // a fixed local day
  // The same hour of the next day of that weekday (0 Sunday ... 6 Saturday);
  // alice logs in again, her session having gone idle on the way.
  void moveToWeekday(int weekday) {
    // The day is tested before it is moved, so `now` stays put if it already falls on that
    // weekday. From Thursday 1 January, weekday 1 takes four steps to Monday the 5th. Weekdays are
    // those of local time.
    for (int i = 0; i < 7; ++i) {
      std::tm tm{};
      localtime_r(&now, &tm);
      if (tm.tm_wday == weekday) break;
      now += 24 * 3600;
    }
    Json::Value login = call(*service, "user.login", credentials("alice", "secret1"));
    EXPECT_EQ(login["status"].asInt(), 0);
    alice = login["result"]["sessionid"].asString();
  }
  std::unique_ptr<vserver::GameService> service;
  // Holds the session id of her latest login, not her name or account id.
  std::string alice;
};

// Starts from an object value, so an empty list gives {} and not null. If a key is listed twice,
// the later value wins.
inline Json::Value object(std::initializer_list<std::pair<const char*, Json::Value>> members) {
  Json::Value v(Json::objectValue);
  for (const auto& [k, val] : members) v[k] = val;
  return v;
}

// Keeps the order of the items. JSON values compare by type as well as content, so in the tests
// array({1}) equals a list holding the integer 1 but not one holding the text "1", and an empty
// array differs from null.
inline Json::Value array(std::initializer_list<Json::Value> items) {
  Json::Value v(Json::arrayValue);
  for (const Json::Value& i : items) v.append(i);
  return v;
}

}  // namespace rulestest
