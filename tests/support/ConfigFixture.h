// Small configuration databases built by game tests: a schema of the tables
// the pools and rules read (with the column types of the content files),
// filled with the rows a test needs and loaded as the process's
// configuration. For game_tests only (needs the configuration loader).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "Data/DB/DBUtils.h"
#include "support/TestEnv.h"

namespace testconfig {

// The tables the rules read, with the column types of the content files.
inline const char* schema() {
  return R"sql(
create table hero(id integer, name text, art text, profession integer, position integer, sequence integer,
  strong integer, agility integer, intelligence integer, health_point integer, attack integer,
  magic_attack integer, defence integer, magic_defence integer, restore_life integer, restore_energy integer,
  crit real, hit_rate real, miss_rate real, suck_blood real);
create table hero_star(hero_id integer, star integer, strong_up real, agility_up real, intelligence_up real);
create table hero_color_seven(hero_id integer, color integer, strong integer, agility integer,
  intelligence integer, health_point integer, attack integer, magic_attack integer, defence integer,
  magic_defence integer, restore_life integer, restore_energy integer, crit real, hit_rate real,
  miss_rate real, suck_blood real);
create table skill(id integer, hero_id integer, sequence integer, damage_type integer, attack integer,
  magic_attack integer);
create table equipment(id integer, name text, art text, color integer, strong integer, agility integer,
  intelligence integer, health_point integer, attack integer, magic_attack integer, defence integer,
  magic_defence integer, restore_life integer, restore_energy integer, crit real, hit_rate real,
  miss_rate real, suck_blood real);
create table equipment_up(equipment_id integer, star integer, next_star integer, add_property_times real);
create table item(item_id integer, name text, art text, type integer);
create table mixin(item_id integer, item_type integer, sequence integer, sub_item_type integer,
  sub_item_id integer, sub_count integer, gold integer);
create table system_prompt(id integer, info text);
create table function_limit_level(id integer, user_level_limit integer, vip_level_limit integer,
  description text);
create table hero_experience(hero_level integer, need_experience integer, next_level integer);
create table skill_level(skill_sequence integer, skill_level integer, hero_level integer, next_level integer,
  need_gold integer, open_hero_color integer);
create table user_name_change(id integer, title text, surname text, name text);
create table game_config(key text, value text);
create table check_point(id integer, type integer, map_id integer, sequence integer, required_id integer,
  row_id integer);
)sql";
}

// Builds a database from the SQL text in the test's own directory and loads
// it. False when a statement failed or the database did not load.
inline bool loadConfigSql(const std::string& sql) {
  const std::string path = testenv::makeTempSubdir("config") + "/velto";
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  if (error) ADD_FAILURE() << error;
  sqlite3_free(error);
  sqlite3_close(db);
  return rc == SQLITE_OK && Utils::DBUtils::openDatabase(path);
}

// The schema above plus `rows` (SQL inserts).
inline bool loadConfig(const std::string& rows) { return loadConfigSql(std::string(schema()) + rows); }

}  // namespace testconfig
