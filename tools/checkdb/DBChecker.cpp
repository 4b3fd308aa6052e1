/*
 * Checks a SQLite configuration database and, separately, the calls in a source tree that name its
 * rows by literal number or key, and returns what is wrong as a list of texts; an empty list means
 * nothing was found. Static tables describe the expected columns, references, ranges and rewards,
 * and Checker turns their entries into SQL queries that select offending rows. Findings gather in
 * one list that is handed over at the end. checkFile must run checkSchema first, because it fills
 * the set of tables that the later checks ask before they query.
 */
#include "checkdb/DBChecker.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Data/DB/GuideCheckDB.h"
#include "Data/DB/GuideTalkDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/UserGuideDB.h"

// Sections: the expected schema; a small statement helper; the checks
// (schema and value types, references between tables, item kinds against
// the catalogues they are used in, reward triples, rows the code names by
// number or key).

namespace Utils {
namespace {

// The values double as indexes into kTypeNames and kStored in checkSchema: kInt is 0 and picks
// INTEGER and integer, kText is 2 and picks TEXT and text. A new or moved enumerator needs the
// same change in both arrays.
enum ColumnType { kInt, kReal, kText };

// The name goes into double quotes in the queries of checkSchema, since names such as group and
// limit are SQL keywords and 1_label starts with a digit; none of them would parse bare.
struct Column {
  const char* name;
  ColumnType type;
};

struct Table {
  const char* name;
  std::vector<Column> columns;
};

// Every table and column the game reads, with the type it is read as.
const std::vector<Table>& expectedSchema() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The order of the entries is the order in which checkSchema reports. A column that is
  // not listed here gets no type or range test there.
  static const std::vector<Table> tables = {
      {"hero",
       {{"id", kInt},           {"name", kText},          {"description", kText}, {"art", kText},
        {"hero_card", kText},   {"pinyin", kText},        {"profession", kInt},   {"position", kInt},
        {"sequence", kInt},     {"hero_show", kInt},      {"range", kReal},       {"seconds", kReal},
        {"strong", kInt},       {"agility", kInt},        {"intelligence", kInt}, {"health_point", kInt},
        {"attack", kInt},       {"magic_attack", kInt},   {"defence", kInt},      {"magic_defence", kInt},
        {"restore_life", kInt}, {"restore_energy", kInt}, {"crit", kReal},        {"hit_rate", kReal},
        {"miss_rate", kReal},   {"suck_blood", kReal}}},
      {"hero_experience", {{"hero_level", kInt}, {"need_experience", kInt}, {"next_level", kInt}}},
      {"hero_star",
       {{"hero_id", kInt},
        {"star", kInt},
        {"strong_up", kReal},
        {"agility_up", kReal},
        {"intelligence_up", kReal}}},
      {"hero_color",
       {{"hero_id", kInt},
        {"hero_color", kInt},
        {"position", kInt},
        {"equipment_id", kInt},
        {"ui_color", kInt}}},
      {"hero_color_seven",
       {{"hero_id", kInt},
        {"color", kInt},
        {"strong", kInt},
        {"agility", kInt},
        {"intelligence", kInt},
        {"health_point", kInt},
        {"attack", kInt},
        {"magic_attack", kInt},
        {"defence", kInt},
        {"magic_defence", kInt},
        {"restore_life", kInt},
        {"restore_energy", kInt},
        {"crit", kReal},
        {"hit_rate", kReal},
        {"miss_rate", kReal},
        {"suck_blood", kReal}}},
      {"mixin_hero_star",
       {{"hero_id", kInt}, {"hero_star", kInt}, {"hero_broken", kInt}, {"count", kInt}, {"gold", kInt}}},
      {"skill",
       {{"id", kInt},           {"hero_id", kInt},        {"sequence", kInt},     {"name", kText},
        {"description", kText}, {"info", kText},          {"art", kText},         {"damage_type", kInt},
        {"strong", kInt},       {"agility", kInt},        {"intelligence", kInt}, {"health_point", kInt},
        {"attack", kInt},       {"magic_attack", kInt},   {"defence", kInt},      {"magic_defence", kInt},
        {"restore_life", kInt}, {"restore_energy", kInt}, {"crit", kReal},        {"hit_rate", kReal},
        {"miss_rate", kReal},   {"suck_blood", kReal}}},
      {"skill_type",
       {{"id", kInt},
        {"control", kInt},
        {"control_seconds", kReal},
        {"monster_1", kInt},
        {"monster_2", kInt},
        {"monster_3", kInt},
        {"monster_4", kInt},
        {"monster_5", kInt}}},
      {"skill_level",
       {{"skill_sequence", kInt},
        {"skill_level", kInt},
        {"hero_level", kInt},
        {"next_level", kInt},
        {"need_gold", kInt},
        {"open_hero_color", kInt}}},
      {"skill_big",
       {{"id", kInt},
        {"monster_1", kInt},
        {"monster_2", kInt},
        {"monster_3", kInt},
        {"monster_4", kInt},
        {"monster_5", kInt},
        {"big_type", kInt},
        {"typeface", kText}}},
      {"attack_art",
       {{"id", kInt}, {"attack", kInt}, {"skill_tx", kInt}, {"skill_1", kInt}, {"skill_2", kInt}}},
      {"hero_sound",
       {{"id", kInt},
        {"normal_attack_sound", kText},
        {"skill_big_sound", kText},
        {"skill_1_sound", kText},
        {"skill_2_sound", kText},
        {"death_sound", kText}}},
      {"equipment",
       {{"id", kInt},           {"name", kText},          {"description", kText}, {"art", kText},
        {"color", kInt},        {"need_level", kInt},     {"price", kInt},        {"equipment_up", kInt},
        {"strong", kInt},       {"agility", kInt},        {"intelligence", kInt}, {"health_point", kInt},
        {"attack", kInt},       {"magic_attack", kInt},   {"defence", kInt},      {"magic_defence", kInt},
        {"restore_life", kInt}, {"restore_energy", kInt}, {"crit", kReal},        {"hit_rate", kReal},
        {"miss_rate", kReal},   {"suck_blood", kReal}}},
      {"equipment_up",
       {{"equipment_id", kInt},
        {"star", kInt},
        {"next_star", kInt},
        {"next_star_remaining", kInt},
        {"gold", kInt},
        {"diamond", kInt},
        {"add_property_times", kReal}}},
      {"item",
       {{"item_id", kInt},
        {"name", kText},
        {"description", kText},
        {"art", kText},
        {"type", kInt},
        {"color", kInt},
        {"price", kInt},
        {"equipment_up", kInt},
        {"add_hero_experience", kInt}}},
      {"mixin",
       {{"item_id", kInt},
        {"item_type", kInt},
        {"sequence", kInt},
        {"sub_item_type", kInt},
        {"sub_item_id", kInt},
        {"sub_count", kInt},
        {"gold", kInt}}},
      {"check_point",
       {{"id", kInt},
        {"type", kInt},
        {"map_id", kInt},
        {"sequence", kInt},
        {"required_id", kInt},
        {"row_id", kInt},
        {"need_level", kInt},
        {"need_energy", kInt},
        {"limit", kInt},
        {"name", kText},
        {"description", kText},
        {"map_name", kText},
        {"talk_before_start", kInt},
        {"talk_before_end", kInt},
        {"talk_after_start", kInt},
        {"talk_after_end", kInt}}},
      {"check_point_big",
       {{"id", kInt}, {"map_id", kInt}, {"name", kText}, {"description", kText}, {"info", kText}}},
      {"check_point_art",
       {{"id", kInt},
        {"art", kText},
        {"map_art", kText},
        {"x", kInt},
        {"y", kInt},
        {"sub_check_point", kInt},
        {"check_art_1", kText},
        {"check_art_2", kText},
        {"check_art_3", kText}}},
      {"monster",
       {{"check_point_id", kInt},
        {"wave", kInt},
        {"hero_id", kInt},
        {"level", kInt},
        {"star", kInt},
        {"color", kInt},
        {"boss", kInt},
        {"see", kInt}}},
      {"check_point_reward",
       {{"id", kInt}, {"check_point_id", kInt}, {"item_type", kInt}, {"item_id", kInt}, {"count", kInt}}},
      {"pve_battle_map", {{"id", kInt}, {"battle_map", kText}}},
      {"pve_check_point_reward",
       {{"id", kInt},
        {"item_type_1", kInt},
        {"item_id_1", kInt},
        {"item_count_1", kInt},
        {"item_type_2", kInt},
        {"item_id_2", kInt},
        {"item_count_2", kInt}}},
      {"task_check_point_reward",
       {{"id", kInt},
        {"next_id", kInt},
        {"check_point_count", kInt},
        {"item_type", kInt},
        {"item_id", kInt},
        {"item_count", kInt},
        {"name", kText},
        {"description", kText},
        {"art", kText}}},
      {"task_hero_color",
       {{"id", kInt},
        {"next_id", kInt},
        {"hero_count", kInt},
        {"hero_color", kInt},
        {"item_type", kInt},
        {"item_id", kInt},
        {"item_count", kInt},
        {"name", kText},
        {"description", kText},
        {"art", kText}}},
      {"task_user_level",
       {{"id", kInt},
        {"next_id", kInt},
        {"item_type", kInt},
        {"item_id", kInt},
        {"item_count", kInt},
        {"name", kText},
        {"description", kText},
        {"art", kText}}},
      {"task_hero_count",
       {{"id", kInt},
        {"next_id", kInt},
        {"hero_count", kInt},
        {"item_type", kInt},
        {"item_id", kInt},
        {"item_count", kInt},
        {"name", kText},
        {"description", kText},
        {"art", kText}}},
      {"daily_reward",
       {{"action", kInt},
        {"name", kText},
        {"description", kText},
        {"art", kText},
        {"count", kInt},
        {"item_type_1", kInt},
        {"item_id_1", kInt},
        {"item_count_1", kInt},
        {"item_type_2", kInt},
        {"item_id_2", kInt},
        {"item_count_2", kInt}}},
      {"login",
       {{"id", kInt},
        {"diamond", kInt},
        {"item_type", kInt},
        {"item_id", kInt},
        {"item_count", kInt},
        {"art", kText},
        {"vip_level", kInt},
        {"vip_show", kInt},
        {"vip_item_count", kInt}}},
      {"normal_store",
       {{"id", kInt},
        {"store_type", kInt},
        {"refresh_group", kInt},
        {"type", kInt},
        {"item_id", kInt},
        {"item_count", kInt},
        {"currency_type", kInt},
        {"price", kInt}}},
      {"buy_gold",
       {{"id", kInt},
        {"vip_level", kInt},
        {"group", kInt},
        {"limit", kInt},
        {"need_diamond", kInt},
        {"count", kInt}}},
      {"buy_energy", {{"id", kInt}, {"vip_level", kInt}, {"need_diamond", kInt}, {"count", kInt}}},
      {"buy_skill_point",
       {{"id", kInt}, {"vip_level", kInt}, {"limit", kInt}, {"need_diamond", kInt}, {"count", kInt}}},
      {"buy_pvp_point", {{"id", kInt}, {"need_diamond", kInt}}},
      {"vip_info_1",
       {{"id", kInt},
        {"1_label", kText},
        {"2_label", kText},
        {"3_label", kText},
        {"4_label", kText},
        {"5_label", kText},
        {"6_label", kText},
        {"7_label", kText},
        {"8_label", kText},
        {"9_label", kText}}},
      {"pvp_day_rank_reward",
       {{"id", kInt},
        {"rank", kInt},
        {"item_type_1", kInt},
        {"item_id_1", kInt},
        {"item_count_1", kInt},
        {"item_type_2", kInt},
        {"item_id_2", kInt},
        {"item_count_2", kInt},
        {"item_type_3", kInt},
        {"item_id_3", kInt},
        {"item_count_3", kInt},
        {"item_type_4", kInt},
        {"item_id_4", kInt},
        {"item_count_4", kInt},
        {"item_type_5", kInt},
        {"item_id_5", kInt},
        {"item_count_5", kInt}}},
      {"pvp_up_rank_reward",
       {{"id", kInt},
        {"item_type_1", kInt},
        {"item_id_1", kInt},
        {"item_count_1", kInt},
        {"item_type_2", kInt},
        {"item_id_2", kInt},
        {"item_count_2", kInt},
        {"item_type_3", kInt},
        {"item_id_3", kInt},
        {"item_count_3", kInt},
        {"item_type_4", kInt},
        {"item_id_4", kInt},
        {"item_count_4", kInt},
        {"item_type_5", kInt},
        {"item_id_5", kInt},
        {"item_count_5", kInt}}},
      // draw_type and weight: the game server's draw pools
      {"luck_draw",
       {{"id", kInt},
        {"item_type", kInt},
        {"item_id", kInt},
        {"item_count", kInt},
        {"draw_type", kText},
        {"weight", kInt}}},
      {"vip_luck_draw", {{"id", kInt}, {"hero_broken", kInt}}},
      {"user_level",
       {{"id", kInt},
        {"hero_level", kInt},
        {"need_experience", kInt},
        {"energy_base_uplimit", kInt},
        {"add_energy", kInt},
        {"info_1", kText},
        {"info_2", kText}}},
      {"currency_style", {{"type", kInt}, {"art", kText}, {"art_title", kText}, {"info", kText}}},
      {"system_prompt", {{"id", kInt}, {"info", kText}}},
      {"function_limit_level",
       {{"id", kInt}, {"user_level_limit", kInt}, {"vip_level_limit", kInt}, {"description", kText}}},
      {"user_name_change", {{"id", kInt}, {"title", kText}, {"surname", kText}, {"name", kText}}},
      {"game_config", {{"key", kText}, {"value", kText}}},
      {"guide_talk",
       {{"id", kInt}, {"left_right", kInt}, {"talk", kText}, {"hero_name", kText}, {"big_head_art", kText}}},
      {"user_guide", {{"id", kInt}, {"heros", kText}}},
      {"guide_check", {{"id", kInt}, {"text", kText}, {"left_right", kInt}, {"x", kInt}, {"y", kInt}}},
      {"first_battle",
       {{"id", kInt},
        {"friends", kInt},
        {"hero_id", kInt},
        {"level", kInt},
        {"star", kInt},
        {"color", kInt}}},
  };
  return tables;
}

// Prompt numbers of system_prompt that the screens read.
const int kPromptIds[] = {1,  9,  16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 32, 34, 35, 37,
                          39, 40, 41, 42, 44, 45, 47, 48, 49, 55, 56, 57, 58, 59, 60, 61, 62, 63,
                          64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 80};
// game_config keys that the game reads.
const char* const kConfigKeys[] = {
    "refresh_energy",        "energy_automatic_add",        "luck_draw_gold_cost",
    "luck_draw_diamon_cost", "luck_draw_gold_seconds",      "luck_draw_diamond_seconds",
    "ten_draw_discount",     "hot_hero_broken_diamond",     "week_hot_hero_broken",
    "free_pvp_point",        "cancel_pvp_cooldown_diamond", "max_reward_rank",
    "refresh_store_diamond", "refresh_store_time",          "mail_pvp_rank_title",
    "mail_pvp_rank_sender",  "mail_pvp_rank_art",           "mail_pvp_rank_info",
    "newbee_levelId_one",    "newbee_levelId_tow"};
// Keys whose value must be an integer.
const char* const kIntegerConfigKeys[] = {"energy_automatic_add",        "luck_draw_gold_cost",
                                          "luck_draw_diamon_cost",       "luck_draw_gold_seconds",
                                          "luck_draw_diamond_seconds",   "hot_hero_broken_diamond",
                                          "week_hot_hero_broken",        "free_pvp_point",
                                          "cancel_pvp_cooldown_diamond", "max_reward_rank",
                                          "refresh_store_diamond",       "newbee_levelId_one",
                                          "newbee_levelId_tow"};
// Unlockable functions.
const int kFunctions[] = {1, 2, 3, 4, 5, 6, 7, 8};

// Columns holding a reward triple: table, type column, id column, count
// column, and which type codes the table uses.
enum RewardCodes {
  kGeneral,  // 0 gold, 1/2 experience, 9 diamonds; 3 an equipment; 4-8 an item, 7 a hero fragment
  kDaily,    // 0 gold, 1 experience, 8 diamonds, 9/10 coins, 11 energy; 2-5, 7 an item; 6 a hero fragment
  kDraw,     // 0 an equipment; 4 a hero fragment; any other value an item
};
// One slot of a reward: checkRewards reads the type to choose a rule, the id to look the thing up,
// and the count to decide whether the slot is in use. The columns are named per entry because the
// tables differ: check_point_reward has count where login has item_count, and normal_store has
// type where login has item_type.
struct Reward {
  const char* table;
  const char* type;
  const char* id;
  const char* count;
  // Picks both the range of known type codes and the set of id rules, since the same number means
  // different things: 8 is an item under kGeneral but an amount of diamonds under kDaily.
  RewardCodes codes;
};
// A table with several slots has one entry per slot, as pvp_day_rank_reward has five, and each
// slot is checked on its own. A new reward table needs its entries here as well as its columns in
// expectedSchema, because checkRewards works from this list alone.
const Reward kRewards[] = {
    {"check_point_reward", "item_type", "item_id", "count", kGeneral},
    {"pve_check_point_reward", "item_type_1", "item_id_1", "item_count_1", kGeneral},
    {"pve_check_point_reward", "item_type_2", "item_id_2", "item_count_2", kGeneral},
    {"task_check_point_reward", "item_type", "item_id", "item_count", kGeneral},
    {"task_hero_color", "item_type", "item_id", "item_count", kGeneral},
    {"task_user_level", "item_type", "item_id", "item_count", kGeneral},
    {"task_hero_count", "item_type", "item_id", "item_count", kGeneral},
    {"daily_reward", "item_type_1", "item_id_1", "item_count_1", kDaily},
    {"daily_reward", "item_type_2", "item_id_2", "item_count_2", kDaily},
    {"login", "item_type", "item_id", "item_count", kGeneral},
    {"pvp_day_rank_reward", "item_type_1", "item_id_1", "item_count_1", kGeneral},
    {"pvp_day_rank_reward", "item_type_2", "item_id_2", "item_count_2", kGeneral},
    {"pvp_day_rank_reward", "item_type_3", "item_id_3", "item_count_3", kGeneral},
    {"pvp_day_rank_reward", "item_type_4", "item_id_4", "item_count_4", kGeneral},
    {"pvp_day_rank_reward", "item_type_5", "item_id_5", "item_count_5", kGeneral},
    {"pvp_up_rank_reward", "item_type_1", "item_id_1", "item_count_1", kGeneral},
    {"pvp_up_rank_reward", "item_type_2", "item_id_2", "item_count_2", kGeneral},
    {"pvp_up_rank_reward", "item_type_3", "item_id_3", "item_count_3", kGeneral},
    {"pvp_up_rank_reward", "item_type_4", "item_id_4", "item_count_4", kGeneral},
    {"pvp_up_rank_reward", "item_type_5", "item_id_5", "item_count_5", kGeneral},
    {"luck_draw", "item_type", "item_id", "item_count", kDraw},
    {"normal_store", "type", "item_id", "item_count", kGeneral},
};

// A column of one table that must name a row of another: child.column in
// parent.key, for the rows matching `when` (an SQL condition on the child).
struct Reference {
  const char* table;
  const char* column;
  const char* parent;
  const char* key;
  // The condition "1" is true for each row. Conditions such as next_id <> 0 leave out the zero
  // that stands for no successor, which would otherwise be reported as an id without a row.
  const char* when;
};
// Some columns name rows of different tables depending on the row, and then have one entry per
// case with conditions that do not overlap. A check_point_reward with check_point_id 150 is looked
// up in check_point_big, one with 1001 in check_point. A mixin row with item_type 3 is looked up
// in equipment, one with another type in item.
const Reference kReferences[] = {
    {"hero_star", "hero_id", "hero", "id", "1"},
    {"hero_color", "hero_id", "hero", "id", "1"},
    {"hero_color", "equipment_id", "equipment", "id", "1"},
    {"hero_color_seven", "hero_id", "hero", "id", "1"},
    {"mixin_hero_star", "hero_id", "hero", "id", "1"},
    {"mixin_hero_star", "hero_broken", "item", "item_id", "1"},
    {"skill", "hero_id", "hero", "id", "1"},
    {"skill_type", "id", "skill", "id", "1"},
    {"skill_big", "id", "skill", "id", "1"},
    {"attack_art", "id", "hero", "id", "1"},
    {"hero_sound", "id", "hero", "id", "1"},
    {"equipment_up", "equipment_id", "equipment", "id", "1"},
    {"mixin", "sub_item_id", "item", "item_id", "sub_item_type <> 3"},
    {"mixin", "sub_item_id", "equipment", "id", "sub_item_type = 3"},
    {"mixin", "item_id", "item", "item_id", "item_type <> 3"},
    {"mixin", "item_id", "equipment", "id", "item_type = 3"},
    {"check_point", "required_id", "check_point", "id", "required_id <> 0"},
    {"check_point", "talk_before_start", "guide_talk", "id", "talk_before_start <> 0"},
    {"check_point", "talk_before_end", "guide_talk", "id", "talk_before_end <> 0"},
    {"check_point", "talk_after_start", "guide_talk", "id", "talk_after_start <> 0"},
    {"check_point", "talk_after_end", "guide_talk", "id", "talk_after_end <> 0"},
    {"check_point_art", "id", "check_point", "id", "1"},
    {"monster", "check_point_id", "check_point", "id", "1"},
    {"monster", "hero_id", "hero", "id", "1"},
    {"check_point_reward", "check_point_id", "check_point", "id",
     "check_point_id < 100 or check_point_id > 999"},
    {"check_point_reward", "check_point_id", "check_point_big", "id", "check_point_id between 100 and 999"},
    {"task_check_point_reward", "id", "check_point", "id", "1"},
    {"task_check_point_reward", "next_id", "task_check_point_reward", "id", "next_id <> 0"},
    {"task_hero_color", "next_id", "task_hero_color", "id", "next_id <> 0"},
    {"task_user_level", "next_id", "task_user_level", "id", "next_id <> 0"},
    {"task_hero_count", "next_id", "task_hero_count", "id", "next_id <> 0"},
    {"vip_luck_draw", "hero_broken", "item", "item_id", "1"},
    {"first_battle", "hero_id", "hero", "id", "1"},
};

// Values that must lie in a range: rows of `table` where `bad` holds are faults.
struct RangeRule {
  const char* table;
  const char* bad;
  const char* what;
};
// The rules for skill_level.next_level and equipment_up.next_star look only within the same slot
// or equipment, so their subqueries give the inner table an alias and use the full table name for
// the outer row. If slot 1 holds levels 1 and 2, a next_level of 3 there is a fault even when slot
// 2 has a level 3. A next value of 0 ends the chain and passes.
const RangeRule kRanges[] = {
    {"hero", "position not between 1 and 3", "hero.position: outside 1-3 (front, middle, back)"},
    {"hero", "hero_show not in (0, 1)", "hero.hero_show: neither 0 nor 1"},
    {"hero", "\"range\" <= 0 or seconds <= 0", "hero.range/seconds: not positive"},
    {"hero_star", "star not between 1 and 5", "hero_star.star: outside 1-5"},
    {"hero_color", "position not between 1 and 6", "hero_color.position: outside slots 1-6"},
    {"skill", "sequence not between 1 and 4", "skill.sequence: outside 1-4"},
    {"skill_type", "control <> 0 and control_seconds <= 0",
     "skill_type.control_seconds: a control state without time"},
    {"hero_experience", "next_level <> 0 and next_level not in (select hero_level from hero_experience)",
     "hero_experience.next_level: names no level"},
    {"skill_level",
     "next_level <> 0 and next_level not in (select s.skill_level from skill_level s where "
     "s.skill_sequence = skill_level.skill_sequence)",
     "skill_level.next_level: names no level of the slot"},
    {"equipment_up",
     "next_star <> 0 and next_star not in (select u.star from equipment_up u where "
     "u.equipment_id = equipment_up.equipment_id)",
     "equipment_up.next_star: names no star of the equipment"},
    {"equipment_up", "add_property_times < 0", "equipment_up.add_property_times: negative"},
    {"check_point", "type not between 0 and 3", "check_point.type: outside 0-3"},
    {"monster", "wave < 1 or level < 1", "monster.wave/level: below 1"},
    {"normal_store", "store_type not between 0 and 3", "normal_store.store_type: outside 0-3"},
    {"normal_store", "price < 0", "normal_store.price: negative"},
    {"luck_draw", "draw_type not in ('normal', 'diamond')",
     "luck_draw.draw_type: neither normal nor diamond"},
    {"luck_draw", "weight < 0", "luck_draw.weight: negative"},
    {"first_battle", "friends not in (0, 1)", "first_battle.friends: neither 0 nor 1"},
};

// The unit stats the battle adds up (base values, colour bonuses, skills,
// equipment) and the largest magnitude each may hold: beyond it the sums of
// a hero at high level, star and colour no longer fit the integers the
// battle works in. Rates are fractions (0.05 is 5 %).
constexpr double kStatLimit = 1000000;
constexpr double kRateLimit = 100;
// checkStatRanges pairs each table here with each stat and rate column, so a table added to this
// list must have them all. Four tables by 14 columns make 56 queries.
const char* const kStatTables[] = {"hero", "hero_color_seven", "skill", "equipment"};
const char* const kStatColumns[] = {"strong",       "agility",       "intelligence", "health_point",
                                    "attack",       "magic_attack",  "defence",      "magic_defence",
                                    "restore_life", "restore_energy"};
const char* const kRateColumns[] = {"crit", "hit_rate", "miss_rate", "suck_blood"};
// hero.range is compared in whole points and the field is 1024 wide;
// hero.seconds is the wait between two actions.
constexpr double kRangeLimit = 100000;
// One hour. checkStatRanges uses it as the upper bound with 0 below, while kRanges asks for a
// positive value. So a hero with 0 seconds is reported by kRanges alone, and one with -1 by both.
constexpr double kSecondsLimit = 3600;

// Items of one kind (the item table's `type`), as a subquery.
std::string itemsOfKind(int kind) { return "select item_id from item where type = " + std::to_string(kind); }

// A column naming items that the bag must hold under one catalogue, so the
// item's kind must be that catalogue's.
struct KindUse {
  const char* table;
  const char* column;
  int kind;
};
// Both columns also stand in kReferences. The entries there report an id without an item row;
// these judge only items that exist, because checkItemKinds joins with item.
const KindUse kKindUses[] = {
    {"mixin_hero_star", "hero_broken", ItemDB::HERO_BROKEN},
    {"vip_luck_draw", "hero_broken", ItemDB::HERO_BROKEN},
};

// Collects findings as texts in the order the checks run, and goes on after a fault so that one
// run can show many. The table set starts empty, so a check that asks hasTable before checkSchema
// has run skips its work without a word. checkSources gets by without checkSchema because it calls
// only rows and take.
class Checker {
 public:
  // Keeps the pointer without taking ownership: the caller closes the connection, and may do so
  // before take, which touches only strings.
  explicit Checker(sqlite3* db) : db_(db) {}

  // Rows of a one-column or two-column query, as texts.
  std::vector<std::vector<std::string>> rows(const std::string& sql, bool* ok = nullptr) {
    // A failed prepare and a query without result both give an empty list; ok tells them apart. A
    // caller that only tests empty() after a failed query thus adds its own finding, such as a
    // missing row, to the one noted here.
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* stmt = nullptr;
    bool prepared = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) *ok = prepared;
    if (!prepared) {
      // The error text belongs to the connection, so it is copied into the finding before a
      // further call can replace it. stmt is null after a failed prepare, and finalizing null does
      // nothing.
      problem("query failed: " + sql + " (" + sqlite3_errmsg(db_) + ")");
      sqlite3_finalize(stmt);
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        // Numbers arrive as text too. SQLite returns a null pointer for NULL, and a std::string
        // must not be built from one. The word NULL takes its place, so callers cannot tell it
        // from a text cell that holds those four letters.
        const unsigned char* t = sqlite3_column_text(stmt, i);
        row.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      out.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return out;
  }

  void problem(const std::string& text) { problems_.push_back(text); }

  // Reports the offending rows of `sql` (columns: a row description, a value).
  void report(const std::string& sql, const std::string& what) {
    // At most five rows are written out and the rest are counted: 8 offending rows give five
    // findings and a sixth that ends in (and 3 more rows). A query that fails to prepare gives no
    // rows here, but rows has already noted it.
    auto found = rows(sql);
    const size_t kShown = 5;
    for (size_t i = 0; i < found.size() && i < kShown; ++i) {
      std::string where = found[i].empty() ? "" : found[i][0];
      std::string value = found[i].size() > 1 ? found[i][1] : "";
      // An empty second column drops the colon. The range rules select '' as the value, so their
      // findings end in the rowid alone, as in (rowid 12).
      problem(what + " (" + where + (value.empty() ? "" : ": " + value) + ")");
    }
    if (found.size() > kShown)
      problem(what + " (and " + std::to_string(found.size() - kShown) + " more rows)");
  }

  bool hasTable(const std::string& name) { return tables_.count(name) != 0; }

  // Stats within the limits the battle's sums can carry.
  void checkStatRanges() {
    // The bounds text serves both in the SQL and in the finding. %.17g has enough digits to
    // restore a double exactly, and 1000000 still prints as 1000000; two such numbers and the
    // words around them fit in 96 bytes. The typeof filter keeps texts out: SQLite orders a text
    // above any number, so it would look too large here, while its wrong type is already reported
    // by checkSchema.
    auto limit = [this](const char* table, const char* column, double low, double high) {
      char bounds[96];
      std::snprintf(bounds, sizeof bounds, "between %.17g and %.17g", low, high);
      report(std::string("select 'rowid ' || rowid, quote(\"") + column + "\") from " + table + " where \"" +
                 column + "\" is not null and typeof(\"" + column + "\") in ('integer', 'real') and not (\"" +
                 column + "\" " + bounds + ")",
             std::string(table) + "." + column + ": stat outside " + bounds);
    };
    for (const char* table : kStatTables) {
      if (!hasTable(table)) continue;
      for (const char* column : kStatColumns) limit(table, column, -kStatLimit, kStatLimit);
      for (const char* column : kRateColumns) limit(table, column, -kRateLimit, kRateLimit);
    }
    if (hasTable("hero")) {
      limit("hero", "range", 0, kRangeLimit);
      limit("hero", "seconds", 0, kSecondsLimit);
    }
  }

  void checkSchema() {
    // Only entries of type table count, so a view with an expected name is reported as a missing
    // table. Names are kept as stored, and hasTable compares them with exact case although SQLite
    // itself would not.
    for (const auto& r : rows("select name from sqlite_master where type = 'table'")) tables_.insert(r[0]);
    // The declared type and the stored type are separate matters in SQLite: an INTEGER column
    // still keeps a text that is no number. So the declaration is compared with the first array
    // and the typeof of each value with the second.
    static const char* const kTypeNames[] = {"INTEGER", "REAL", "TEXT"};
    static const char* const kStored[] = {"integer", "real", "text"};
    for (const Table& table : expectedSchema()) {
      if (!hasTable(table.name)) {
        problem(std::string(table.name) + ": table missing");
        continue;
      }
      std::map<std::string, std::string> declared;
      // upper makes the comparison ignore the case of the declaration, but the word itself must
      // match: integer passes, while INT is reported as declared INT, read as INTEGER.
      for (const auto& r :
           rows(std::string("select name, upper(type) from pragma_table_info('") + table.name + "')")) {
        declared[r[0]] = r[1];
      }
      for (const Column& column : table.columns) {
        std::string where = std::string(table.name) + "." + column.name;
        auto it = declared.find(column.name);
        if (it == declared.end()) {
          problem(where + ": column missing");
          // By default SQLite takes a double-quoted name that matches no column as a string.
          // Without this step the queries below would not fail on a missing column but would judge
          // its name as a text value in each row.
          continue;
        }
        if (it->second != kTypeNames[column.type]) {
          problem(where + ": declared " + it->second + ", read as " + kTypeNames[column.type]);
        }
        // NULL is accepted whatever the column's type. quote keeps the type visible in the
        // finding: the text 5 appears as '5' and the number as 5. Since rowid is selected, these
        // tables must not be declared WITHOUT ROWID.
        report(std::string("select 'rowid ' || rowid, quote(\"") + column.name + "\") from " + table.name +
                   " where typeof(\"" + column.name + "\") not in ('null', '" + kStored[column.type] + "')",
               where + ": value is not " + kStored[column.type]);
        // Every number is read into an int (directly, or after the battle's
        // arithmetic): it must fit one, and a real must be finite.
        if (column.type != kText) {
          // Infinity is stored as a real and fails the upper bound, so this one comparison covers
          // the finite requirement too. 2147483647 passes and 2147483648 is reported.
          report(std::string("select 'rowid ' || rowid, quote(\"") + column.name + "\") from " + table.name +
                     " where typeof(\"" + column.name + "\") in ('integer', 'real') and not (\"" +
                     column.name + "\" between -2147483648 and 2147483647)",
                 where + ": number beyond the integer range");
        }
      }
      // An expected table without content is a finding of its own, because the checks that select
      // offending rows find none in an empty table.
      if (rows(std::string("select 1 from ") + table.name + " limit 1").empty())
        problem(std::string(table.name) + ": no rows");
    }
  }

  void checkReferences() {
    for (const Reference& r : kReferences) {
      if (!hasTable(r.table) || !hasTable(r.parent)) continue;
      // The parentheses hold an "or" in the condition together. Without them, the condition on
      // check_point_id below 100 or above 999 would report each row below 100, because "and" binds
      // tighter. NULL keys are left out of the list because a single NULL in it turns "not in"
      // into NULL for an unmatched value, and the id without a row would go unreported.
      std::string sql = std::string("select 'rowid ' || rowid, \"") + r.column + "\" from " + r.table +
                        " where (" + r.when + ") and \"" + r.column + "\" not in (select \"" + r.key +
                        "\" from " + r.parent + " where \"" + r.key + "\" is not null)";
      report(sql, std::string(r.table) + "." + r.column + ": no " + r.parent + " row with this " + r.key);
    }
    if (hasTable("hero") && hasTable("skill")) {
      for (int seq = 1; seq <= 3; ++seq) {
        report(
            "select 'hero ' || id, name from hero where id not in (select hero_id from skill where sequence "
            "= " +
                std::to_string(seq) + ")",
            "skill: hero without a skill of sequence " + std::to_string(seq));
      }
      // Sequences 1 to 3 need a skill_type row, and sequence 1 needs a skill_big row as well;
      // sequence 4, which kRanges allows, needs neither. kReferences covers the other direction,
      // rows of those two tables whose id is no skill.
      report(
          "select 'skill ' || id, hero_id from skill where sequence in (1, 2, 3) and id not in (select id "
          "from skill_type)",
          "skill_type: cast skill without a row");
      report(
          "select 'skill ' || id, hero_id from skill where sequence = 1 and id not in (select id from "
          "skill_big)",
          "skill_big: core skill without a row");
    }
    for (const RangeRule& r : kRanges) {
      if (!hasTable(r.table)) continue;
      report(std::string("select 'rowid ' || rowid, '' from ") + r.table + " where " + r.bad, r.what);
    }
    if (hasTable("check_point") && hasTable("monster")) {
      report(
          "select 'check point ' || id, name from check_point where id not in (select check_point_id from "
          "monster)",
          "monster: check point without monsters");
    }
    checkStatRanges();
    // Unlike the entries of kRanges, this range and the next one show the skill id and the
    // offending value instead of a rowid.
    if (hasTable("skill_big")) {
      report("select 'skill ' || id, big_type from skill_big where big_type not between 0 and 4",
             "skill_big.big_type: outside 0-4");
    }
    if (hasTable("skill_type")) {
      report("select 'skill ' || id, control from skill_type where control not between 0 and 4",
             "skill_type.control: outside 0-4");
    }
  }

  // The item kind decides the bag catalogue (ItemDB::getCatalogueName): an
  // item named where one catalogue is meant must be of its kind, an
  // equipment's own item row of the equipment kind, and an item of the
  // equipment kind must be an equipment.
  void checkItemKinds() {
    if (!hasTable("item")) return;
    for (const KindUse& use : kKindUses) {
      if (!hasTable(use.table)) continue;
      const std::string catalogue = ItemDB::getCatalogueName(use.kind);
      // "is not" counts a NULL type as a wrong kind, where <> would yield NULL and drop the row.
      report(std::string("select 'rowid ' || u.rowid, u.\"") + use.column +
                 "\" || ' is of kind ' || i.type from " + use.table + " u join item i on i.item_id = u.\"" +
                 use.column + "\" where i.type is not " + std::to_string(use.kind),
             std::string(use.table) + "." + use.column + ": item is no " + catalogue + " (kind " +
                 std::to_string(use.kind) + ")");
    }
    if (!hasTable("equipment")) return;
    const std::string equipmentKind = std::to_string(ItemDB::EQUIPMENT);
    // An equipment without any item row passes; only an item row that shares its id is judged.
    // Item and equipment ids therefore share one number range: an id found in both tables is taken
    // as the same thing.
    report(
        "select 'item ' || item_id, 'kind ' || type from item where item_id in (select id from equipment) "
        "and type is not " +
            equipmentKind,
        "item.type: the item row of an equipment is not of kind " + equipmentKind + " (equipment)");
    report("select 'item ' || item_id, name from item where type = " + equipmentKind +
               " and item_id not in (select id from equipment where id is not null)",
           "item.type: kind " + equipmentKind + " (equipment) without an equipment row");
  }

  // Every reward with a count must use a known type code, and the id of a
  // reward that is a thing must name that thing.
  void checkRewards() {
    struct Rule {
      const char* types;   // SQL condition on the type column, "@" standing for it
      std::string parent;  // where the id must be found
      const char* what;
    };
    const std::string heroFragments = itemsOfKind(ItemDB::HERO_BROKEN);
    // The type condition selects the rows, and their id must then occur in the result of the
    // parent query. Rules can overlap: a reward of type 7 meets both the item rule and the
    // fragment rule, so an id that is no item gives two findings, and an item of another kind
    // gives only the second.
    const Rule general[] = {{"@ = 3", "select id from equipment", "reward of type 3 names no equipment"},
                            {"@ between 4 and 8", "select item_id from item", "reward names no item"},
                            {"@ = 7", heroFragments, "reward of type 7 names no hero fragment"}};
    // Types 0, 1 and 8 to 11 have no rule here: they are amounts, and their id column is not
    // looked at.
    const Rule daily[] = {{"@ in (2, 3, 4, 5, 7)", "select item_id from item", "reward names no item"},
                          {"@ = 6", heroFragments, "reward of type 6 names no hero fragment"}};
    const Rule draw[] = {{"@ = 0", "select id from equipment", "draw of type 0 names no equipment"},
                         {"@ <> 0", "select item_id from item", "draw names no item"},
                         {"@ = 4", heroFragments, "draw of type 4 names no hero fragment"}};
    // Writes the column name, in double quotes, for each @: with item_type_1, the pattern @
    // between 4 and 8 becomes "item_type_1" between 4 and 8. This lets one rule serve columns of
    // different names.
    auto fill = [](const char* pattern, const char* column) {
      std::string out;
      for (const char* p = pattern; *p; ++p) {
        if (*p == '@') {
          out += std::string("\"") + column + "\"";
        } else {
          out += *p;
        }
      }
      return out;
    };
    for (const Reward& r : kRewards) {
      if (!hasTable(r.table)) continue;
      const char* valid =
          r.codes == kGeneral ? "@ between 0 and 9" : (r.codes == kDaily ? "@ between 0 and 11" : "@ >= 0");
      std::string head = std::string("select 'rowid ' || rowid, ");
      // A row whose count is 0 or NULL is taken as an unused slot, and neither its type nor its id
      // is looked at. The text ends in "and", so a condition must follow it.
      std::string from = std::string(" from ") + r.table + " where \"" + r.count + "\" > 0 and ";
      report(head + "\"" + r.type + "\"" + from + "not (" + fill(valid, r.type) + ")",
             std::string(r.table) + "." + r.type + ": unknown reward type");
      const Rule* rules = r.codes == kGeneral ? general : (r.codes == kDaily ? daily : draw);
      // The array is only a pointer by now, so its length is repeated by hand: 3, 2 and 3. A rule
      // added to one of the arrays is not run until its number here is raised.
      size_t n = r.codes == kGeneral ? 3 : (r.codes == kDaily ? 2 : 3);
      for (size_t i = 0; i < n; ++i) {
        report(head + "\"" + r.id + "\"" + from + fill(rules[i].types, r.type) + " and \"" + r.id +
                   "\" not in (" + rules[i].parent + ")",
               std::string(r.table) + "." + r.id + ": " + rules[i].what);
      }
    }
  }

  void checkNamedRows() {
    auto missingIds = [this](const char* table, const int* ids, size_t n, const char* what) {
      if (!hasTable(table)) return;
      for (size_t i = 0; i < n; ++i) {
        if (rows(std::string("select 1 from ") + table + " where id = " + std::to_string(ids[i])).empty()) {
          problem(std::string(table) + ": " + what + " " + std::to_string(ids[i]) + " missing");
        }
      }
    };
    missingIds("system_prompt", kPromptIds, sizeof(kPromptIds) / sizeof(kPromptIds[0]), "prompt");
    const std::vector<int>& bubbles = GuideCheckDB::guideBubbleIds();
    missingIds("guide_check", bubbles.data(), bubbles.size(), "bubble");
    // Both ends belong to a story: one with first 5 and last 7 would ask for talks 5, 6 and 7.
    for (const GuideStory& story : {kFirstAttackStory, kCoreSkillStory}) {
      for (int id = story.first; id <= story.last; ++id) missingIds("guide_talk", &id, 1, "talk");
    }
    missingIds("function_limit_level", kFunctions, sizeof(kFunctions) / sizeof(kFunctions[0]), "function");
    const int guideRow[] = {1};
    missingIds("user_guide", guideRow, 1, "guide hero row");
    checkGuideHeroes();
    if (hasTable("system_prompt")) {
      report("select 'prompt ' || id, info from system_prompt where info is null or info = ''",
             "system_prompt.info: empty");
    }
    // What follows reads game_config, and checkStartingState relies on this test because it makes
    // none of its own for that table.
    if (!hasTable("game_config")) return;
    for (const char* key : kConfigKeys) {
      // An empty or NULL value counts as missing, since the comparison with '' is not true for
      // either.
      if (rows(std::string("select 1 from game_config where key = '") + key + "' and value <> ''").empty()) {
        problem(std::string("game_config: key ") + key + " missing");
      }
    }
    for (const char* key : kIntegerConfigKeys) {
      auto found = rows(std::string("select value from game_config where key = '") + key + "'");
      // The integer keys are all in kConfigKeys too, so a missing one has been reported by the
      // loop above.
      if (found.empty()) continue;
      const std::string& v = found[0][0];
      // Digits alone are accepted: 30 passes, while -1, 1.5 and a value with a space do not.
      bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
      if (!digits) problem(std::string("game_config: key ") + key + " is not an integer: " + v);
    }
    checkStartingState();
    // VIP level v buys arena battles v + 1 times a day: every such purchase
    // has its price.
    if (hasTable("buy_pvp_point") && hasTable("vip_info_1")) {
      // n runs from 1 to the highest id plus 1. With a highest VIP id of 3 it yields 1, 2, 3 and
      // 4, because 3 still meets the condition and adds 4. An empty vip_info_1 gives 0 through
      // coalesce and leaves the single purchase 1.
      report(
          "with recursive n(i) as (select 1 union all select i + 1 from n"
          " where i <= (select coalesce(max(id), 0) from vip_info_1))"
          " select 'purchase ' || i, '' from n where i not in (select id from buy_pvp_point)",
          "buy_pvp_point: no price for a purchase a VIP level allows");
    }
    // The value column holds text, so it is cast before it is compared with item ids. A text
    // without leading digits casts to 0 and is looked up as id 0.
    report(
        "select 'key ' || key, value from game_config where key = 'week_hot_hero_broken' and "
        "cast(value as integer) not in (" +
            itemsOfKind(ItemDB::HERO_BROKEN) + ")",
        "game_config: week_hot_hero_broken names no hero fragment");
    const char* const refs[] = {"newbee_levelId_one", "newbee_levelId_tow"};
    for (const char* key : refs) {
      report(std::string("select 'key ' || key, value from game_config where key = '") + key +
                 "' and cast(value as integer) not in (select id from check_point)",
             std::string("game_config: ") + key + " names no check point");
    }
  }

  // Row 1 of user_guide names three guide heroes that exist.
  void checkGuideHeroes() {
    if (!hasTable("user_guide") || !hasTable("hero")) return;
    auto row = rows("select heros from user_guide where id = " + std::to_string(UserGuideDB::kGuideHeroRow));
    if (row.empty()) return;
    const std::vector<int> heroes = UserGuideDB::guideHeroIds(row[0][0]);
    // More than three are accepted, and the ids that are named are looked up even when there are
    // too few.
    if (heroes.size() < 3) problem("user_guide: row 1 names fewer than three guide heroes: " + row[0][0]);
    for (int hero : heroes) {
      if (rows("select 1 from hero where id = " + std::to_string(hero)).empty()) {
        problem("user_guide: guide hero " + std::to_string(hero) + " is no hero");
      }
    }
  }

  // The new account's heroes ("6,9") and bag entries ("9001:5,13001:2")
  // must name existing heroes and items.
  void checkStartingState() {
    // An absent key gives an empty text, which split turns into no parts. The two starting-state
    // keys are not in kConfigKeys, so leaving them out is no finding.
    auto value = [this](const char* key) {
      auto found = rows(std::string("select value from game_config where key = '") + key + "'");
      return found.empty() ? std::string() : found[0][0];
    };
    auto split = [](const std::string& text) {
      std::vector<std::string> parts;
      std::string part;
      // The added comma ends the last part: "6,9" is read as "6,9," and gives 6 and 9. Empty parts
      // are skipped and spaces dropped wherever they stand, so "6, ,9" gives the same two.
      for (char ch : text + ",") {
        if (ch == ',') {
          if (!part.empty()) parts.push_back(part);
          part.clear();
        } else if (ch != ' ') {
          part += ch;
        }
      }
      return parts;
    };
    auto isNumber = [](const std::string& t) {
      return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    for (const std::string& hero : split(value("new_user_heroes"))) {
      // The order matters: isNumber comes first so that only digits are put into the SQL text, and
      // any other entry is reported without a query.
      if (!isNumber(hero) || rows("select 1 from hero where id = " + hero).empty()) {
        problem("game_config: new_user_heroes names no hero: " + hero);
      }
    }
    for (const std::string& entry : split(value("new_user_items"))) {
      // For "9001:5" the colon is at 4, the id is 9001 and the count 5. Without a colon the id is
      // the whole entry and the count stays empty, which isNumber refuses; "9001:5:2" fails as
      // well because its count is 5:2.
      size_t colon = entry.find(':');
      std::string id = entry.substr(0, colon);
      std::string count = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
      if (!isNumber(id) || !isNumber(count)) {
        problem("game_config: new_user_items entry is not id:count: " + entry);
      } else if (rows("select 1 from item where item_id = " + id +
                      " union select 1 from equipment where id = " + id)
                     .empty()) {
        problem("game_config: new_user_items names no item: " + id);
      }
    }
  }

  // Empties the list as it hands it over, so a second call returns only what was reported in
  // between.
  std::vector<std::string> take() { return std::move(problems_); }

 private:
  sqlite3* db_;
  std::set<std::string> tables_;
  std::vector<std::string> problems_;
};

// Folders whose sources are not the game's: tests (which name missing rows
// on purpose), hidden folders, and build trees.
bool isSkippedFolder(const std::filesystem::path& dir) {
  // This is the last part of the path, so a folder called tests is skipped at any depth. The
  // error_code form of exists returns false on an error instead of throwing, and a folder that
  // cannot be examined then does not count as a build tree.
  const std::string name = dir.filename().string();
  std::error_code ec;
  return name == "tests" || (!name.empty() && name[0] == '.') ||
         std::filesystem::exists(dir / "CMakeCache.txt", ec);
}

}  // namespace

std::vector<std::string> DBChecker::checkFile(const std::string& path) {
  sqlite3* db = nullptr;
  // Read-only mode also keeps SQLite from creating an empty database when the path does not exist;
  // that case fails here instead.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // A failed open normally still leaves a handle, which carries the error text and must be
    // closed. It is null when memory ran out, and sqlite3_close accepts null. The text is copied
    // first because it goes away with the handle.
    std::string error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return {path + ": cannot open (" + error + ")"};
  }
  Checker checker(db);
  bool ok = false;
  // Opening does not yet read the content, so a file that is no database is found out by the first
  // query. quick_check returns the single row ok for a sound file and otherwise rows that describe
  // the damage. The remaining checks are then left out, as they would read the same damaged file.
  auto integrity = checker.rows("PRAGMA quick_check", &ok);
  if (!ok || integrity.empty() || integrity[0][0] != "ok") {
    std::vector<std::string> problems = checker.take();
    problems.push_back(path + ": not a sound SQLite database");
    sqlite3_close(db);
    return problems;
  }
  checker.checkSchema();
  checker.checkReferences();
  checker.checkItemKinds();
  checker.checkRewards();
  checker.checkNamedRows();
  sqlite3_close(db);
  return checker.take();
}

std::vector<std::string> DBChecker::checkSources(const std::string& path, const std::string& sourceDir) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {path + ": cannot open"};
  }
  Checker checker(db);
  // One kind of call that names a row. The query must contain a question mark, since its position
  // is used without a test. The marker must be part of any text the pattern can match, or such
  // calls would be passed over.
  struct Use {
    const char* marker;  // cheap test before the regular expression
    std::regex pattern;
    std::string query;  // "?" is replaced by the captured value
    std::string what;
  };
  // The patterns match literal arguments. The closing [,)] makes sure that the number is the whole
  // argument: isFunctionOpen(3) is looked up, isFunctionOpen(3 + n) and isFunctionOpen(id) are
  // not. A captured key consists of letters, digits and underscores, so it can stand between the
  // quotes of its query without escaping.
  const Use uses[] = {
      {"getSystemPromp", std::regex(R"(getSystemPromp\(\s*([0-9]+)\s*[,)])"),
       "select 1 from system_prompt where id = ?", "prompt"},
      {"isFunctionOpen", std::regex(R"(isFunctionOpen\(\s*([0-9]+)\s*[,)])"),
       "select 1 from function_limit_level where id = ?", "function"},
      {"GameConfigDB", std::regex(R"(GameConfigDB(?:::getIntValue)?\(\s*"([A-Za-z0-9_]+)\")"),
       "select 1 from game_config where key = '?'", "game_config key"},
  };
  std::vector<std::string> problems;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // Both the constructor and increment report through ec and leave the iterator at its end on
  // failure. The walk stops there, and the files found so far are still searched.
  for (auto it = std::filesystem::recursive_directory_iterator(sourceDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec)) {
      // This has to come before the increment, which would enter the folder. The starting folder
      // itself is not tested, so a tree rooted in a folder called tests is still read.
      if (isSkippedFolder(it->path())) it.disable_recursion_pending();
      continue;
    }
    const auto ext = it->path().extension();
    if (it->is_regular_file(ec) && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
  }
  if (ec) problems.push_back(sourceDir + ": cannot list (" + ec.message() + ")");
  // A directory walk has no fixed order; sorting makes the findings come out in the same order on
  // each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    // Lines are matched one at a time, so a call is seen when its name, parenthesis and first
    // argument share a line. A match inside a comment counts as well.
    while (std::getline(in, line)) {
      ++number;
      for (const Use& use : uses) {
        if (line.find(use.marker) == std::string::npos) continue;
        // One line may hold several calls, and the iterator visits each of them. It points into
        // line, which must not change inside this loop.
        for (std::sregex_iterator m(line.begin(), line.end(), use.pattern), end; m != end; ++m) {
          std::string value = (*m)[1].str();
          std::string query = use.query;
          query.replace(query.find('?'), 1, value);
          if (checker.rows(query).empty()) {
            problems.push_back(file.string() + ":" + std::to_string(number) + ": " + use.what + " " + value +
                               " is not in the configuration (add it under content/db/)");
          }
        }
      }
    }
  }
  // Queries that could not be prepared, for example because a table does not exist, left their
  // error texts in the checker; these follow the findings on the sources.
  for (auto& p : checker.take()) problems.push_back(std::move(p));
  sqlite3_close(db);
  return problems;
}

}  // namespace Utils
