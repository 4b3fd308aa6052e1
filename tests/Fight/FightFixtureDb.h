// The configuration database of the battle tests: a few heroes, skills and
// equipment written by code into the test's own directory and loaded as the
// configuration. Header-only.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "Data/DB/DBUtils.h"
#include "Data/Pool/HeroPool.h"
#include "support/TestEnv.h"

namespace fightfx {

// Hero ids of the fixture database.
constexpr int kBlade = 1;    // power hero, four skills, melee
// Crit and miss rates are 0 and the hit rate is 1 in this row, against 0.05, 0.1 and 0.9 for
// kBlade. It has no hero_sound row, so its attacks add nothing to a recorded sound list, and its
// attack_art kind of 7 shows no hit flash.
constexpr int kSwift = 2;    // agility hero, two skill rows, no skill ever unlocked
// Has no rows in `skill`, and its strength, agility and intelligence are all 10.
constexpr int kOdd = 3;      // profession 3: no main attribute
// Its range is 400, against 120 to 300 for the others, and like kOdd it has no skills.
// writeFixtureArt draws its bullet as fx_archer_attack_zd.png.
constexpr int kArcher = 4;   // ranged, fires bullets
// Skill 601 carries 50 magic attack. Its skill_big row marks no monster slot, while its skill_type
// row marks slots 1 and 2.
constexpr int kHuang = 6;    // HeroHuangXX: the core skill heals friends
// Skill 3501 marks all five monster slots in skill_type but none in skill_big, so the two tables
// give opposite answers for the same skill.
constexpr int kSj = 35;      // HeroSJ: the core skill lands with the hero's own pose
// Skill 4302, sequence 2, carries 40 magic attack against 10 for its neighbours 4301 and 4303, so
// an amount shows which skill was used. It is also the only one of the three with a skill_type
// row.
constexpr int kHealer = 43;  // HeroKuanDQX: skill 1 heals friends

// One script holds the whole configuration. The inserts name no columns, so their values must
// match the CREATE TABLE above them in order and number; a column added to a table needs a value
// in each of its rows. Skill ids are the hero id times 100 plus the sequence, for example 3502 for
// the second skill of hero 35, and skill_type and skill_big use the same ids. The hero ids must
// agree with the constants above.
inline const char* fixtureSql() {
  // A raw literal, so quotes and line breaks reach SQLite as written. SQLite takes the text as
  // UTF-8, so the file has to keep that encoding for the Chinese names.
  return R"SQL(
CREATE TABLE hero (id INTEGER PRIMARY KEY, name TEXT, pinyin TEXT, profession INTEGER, position INTEGER,
  sequence INTEGER, hero_show INTEGER, range REAL, seconds REAL, strong INTEGER, agility INTEGER,
  intelligence INTEGER, health_point INTEGER, attack INTEGER, magic_attack INTEGER, defence INTEGER,
  magic_defence INTEGER, restore_life INTEGER, restore_energy INTEGER, crit REAL, hit_rate REAL,
  miss_rate REAL, suck_blood REAL);
INSERT INTO hero VALUES (1, '岩刃', 'fx_blade', 0, 0, 1, 1, 150.0, 1.0, 20, 10, 5, 300, 50, 10, 7, 3, 10, 20,
  0.05, 0.9, 0.1, 0.0);
INSERT INTO hero VALUES (2, '疾风', 'fx_swift', 1, 0, 2, 1, 120.0, 0.5, 10, 30, 10, 400, 40, 5, 0, 0, 0, 0,
  0.0, 1.0, 0.0, 0.0);
INSERT INTO hero VALUES (3, '怪客', 'fx_odd', 3, 1, 3, 1, 120.0, 0.5, 10, 10, 10, 400, 20, 5, 0, 0, 0, 0,
  0.0, 1.0, 0.0, 0.0);
INSERT INTO hero VALUES (4, '弓手', 'fx_archer', 1, 2, 4, 1, 400.0, 0.5, 10, 10, 10, 400, 20, 5, 0, 0, 0, 0,
  0.0, 1.0, 0.0, 0.0);
INSERT INTO hero VALUES (6, '仙医', 'fx_hxx', 2, 2, 6, 1, 300.0, 0.5, 10, 10, 20, 500, 10, 30, 0, 0, 0, 0,
  0.0, 1.0, 0.0, 0.0);
INSERT INTO hero VALUES (35, '剑影', 'fx_sj', 1, 0, 7, 1, 150.0, 0.5, 10, 20, 10, 500, 30, 5, 0, 0, 0, 0,
  0.0, 1.0, 0.0, 0.0);
INSERT INTO hero VALUES (43, '医者', 'fx_healer', 2, 2, 5, 1, 300.0, 0.5, 10, 10, 20, 500, 10, 30, 0, 0, 0, 0,
  0.0, 1.0, 0.0, 0.0);

CREATE TABLE hero_star (hero_id INTEGER, star INTEGER, strong_up REAL, agility_up REAL, intelligence_up REAL);
INSERT INTO hero_star VALUES (1, 1, 2.5, 1.0, 0.5);

CREATE TABLE hero_color_seven (hero_id INTEGER, color INTEGER, strong INTEGER, agility INTEGER,
  intelligence INTEGER, health_point INTEGER, attack INTEGER, magic_attack INTEGER, defence INTEGER,
  magic_defence INTEGER, restore_life INTEGER, restore_energy INTEGER, crit REAL, hit_rate REAL,
  miss_rate REAL, suck_blood REAL);
INSERT INTO hero_color_seven VALUES (1, 1, 5, 2, 1, 40, 3, 2, 1, 1, 0, 0, 0.01, 0.05, 0.0, 0.1);
INSERT INTO hero_color_seven VALUES (1, 2, 5, 2, 1, 40, 3, 2, 1, 1, 0, 0, 0.01, 0.05, 0.0, 0.1);

CREATE TABLE skill (id INTEGER PRIMARY KEY, hero_id INTEGER, sequence INTEGER, name TEXT, damage_type INTEGER,
  strong INTEGER, agility INTEGER, intelligence INTEGER, health_point INTEGER, attack INTEGER,
  magic_attack INTEGER, defence INTEGER, magic_defence INTEGER, restore_life INTEGER, restore_energy INTEGER,
  crit REAL, hit_rate REAL, miss_rate REAL, suck_blood REAL);
INSERT INTO skill VALUES (101, 1, 1, '裂地', 0, 0, 0, 0, 0, 30, 0, 0, 0, 5, 50, 0, 0, 0, 0);
INSERT INTO skill VALUES (102, 1, 2, '震慑', 1, 0, 2, 0, 0, 0, 20, 0, 0, 7, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (103, 1, 3, '虚招', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (104, 1, 4, '铁骨', 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (201, 2, 1, '疾斩', 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (202, 2, 2, '回旋', 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (601, 6, 1, '回天', 1, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (602, 6, 2, '清心', 1, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (3501, 35, 1, '影袭', 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (3502, 35, 2, '影步', 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (4301, 43, 1, '回春', 1, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (4302, 43, 2, '妙手', 2, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO skill VALUES (4303, 43, 3, '针灸', 1, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0);

CREATE TABLE skill_level (skill_sequence INTEGER, skill_level INTEGER, hero_level INTEGER, next_level INTEGER,
  need_gold INTEGER, open_hero_color INTEGER);
INSERT INTO skill_level VALUES (1, 1, 1, 2, 0, 1);
INSERT INTO skill_level VALUES (1, 4, 10, 5, 0, 1);
INSERT INTO skill_level VALUES (2, 1, 1, 2, 0, 0);
INSERT INTO skill_level VALUES (2, 4, 10, 5, 0, 0);
INSERT INTO skill_level VALUES (3, 1, 1, 2, 0, 2);
INSERT INTO skill_level VALUES (3, 4, 10, 5, 0, 2);
INSERT INTO skill_level VALUES (4, 1, 1, 2, 0, 3);
INSERT INTO skill_level VALUES (4, 4, 10, 5, 0, 3);

CREATE TABLE skill_type (id INTEGER PRIMARY KEY, control INTEGER, control_seconds REAL, monster_1 INTEGER,
  monster_2 INTEGER, monster_3 INTEGER, monster_4 INTEGER, monster_5 INTEGER);
INSERT INTO skill_type VALUES (101, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type VALUES (102, 2, 3.0, 1, 0, 0, 0, 0);
INSERT INTO skill_type VALUES (103, 0, 0.0, 0, 0, 0, 0, 1);
INSERT INTO skill_type VALUES (104, 0, 0.0, 0, 0, 0, 0, 0);
INSERT INTO skill_type VALUES (201, 0, 0.0, 0, 1, 0, 0, 0);
INSERT INTO skill_type VALUES (601, 0, 0.0, 1, 1, 0, 0, 0);
INSERT INTO skill_type VALUES (3501, 0, 0.0, 1, 1, 1, 1, 1);
INSERT INTO skill_type VALUES (4302, 0, 0.0, 1, 1, 1, 1, 1);

CREATE TABLE skill_big (id INTEGER PRIMARY KEY, monster_1 INTEGER, monster_2 INTEGER, monster_3 INTEGER,
  monster_4 INTEGER, monster_5 INTEGER, big_type INTEGER, typeface TEXT);
INSERT INTO skill_big VALUES (101, 1, 1, 1, 1, 1, 0, 'fx_blade_name.png');
INSERT INTO skill_big VALUES (201, 1, 1, 1, 1, 1, 9, '');
INSERT INTO skill_big VALUES (601, 0, 0, 0, 0, 0, 0, 'fx_hxx_name.png');
INSERT INTO skill_big VALUES (3501, 0, 0, 0, 0, 0, 0, 'fx_sj_name.png');

CREATE TABLE equipment (id INTEGER PRIMARY KEY, name TEXT, color INTEGER, need_level INTEGER, price INTEGER,
  equipment_up INTEGER, strong INTEGER, agility INTEGER, intelligence INTEGER, health_point INTEGER,
  attack INTEGER, magic_attack INTEGER, defence INTEGER, magic_defence INTEGER, restore_life INTEGER,
  restore_energy INTEGER, crit REAL, hit_rate REAL, miss_rate REAL, suck_blood REAL);
INSERT INTO equipment VALUES (501, '赤刃', 2, 1, 10, 1, 0, 4, 0, 100, 20, 0, 0, 0, 0, 0, 0.02, 0, 0, 0);
INSERT INTO equipment VALUES (502, '木盾', 0, 1, 10, 1, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO equipment VALUES (503, '铁环', 1, 1, 10, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

CREATE TABLE equipment_up (equipment_id INTEGER, star INTEGER, next_star INTEGER, next_star_remaining INTEGER,
  gold INTEGER, diamond INTEGER, add_property_times REAL);
INSERT INTO equipment_up VALUES (501, 2, 3, 10, 10, 10, 1.5);
INSERT INTO equipment_up VALUES (502, 3, 4, 10, 10, 10, 2.0);
INSERT INTO equipment_up VALUES (503, 1, 2, 10, 10, 10, 0.0);

CREATE TABLE attack_art (id INTEGER PRIMARY KEY, attack INTEGER, skill_tx INTEGER, skill_1 INTEGER,
  skill_2 INTEGER);
INSERT INTO attack_art VALUES (1, 0, 0, 0, 0);
INSERT INTO attack_art VALUES (2, 7, 0, 0, 0);

CREATE TABLE hero_sound (id INTEGER PRIMARY KEY, normal_attack_sound TEXT, skill_big_sound TEXT,
  skill_1_sound TEXT, skill_2_sound TEXT, death_sound TEXT);
INSERT INTO hero_sound VALUES (1, 'fx_attack.mp3', 'fx_big.mp3', 'fx_s1.mp3', '', 'fx_die.mp3');
)SQL";
}

// Writes the fixture database and loads it as the configuration.
inline bool useFixtureDatabase() {
  // The script uses plain CREATE TABLE and needs a file without tables. A database left over from
  // an earlier call would stop it at the first statement and make this function return false.
  std::string path = testenv::makeTempSubdir("fightdb") + "/velto";
  sqlite3* db = nullptr;
  // SQLite creates the file if it does not exist yet, so the directory has to be there but the
  // database need not be.
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  char* error = nullptr;
  // Runs the statements in order and stops at the first that fails; those before it stay in the
  // file, as no transaction encloses them. No row callback is needed because nothing is selected.
  int rc = sqlite3_exec(db, fixtureSql(), nullptr, nullptr, &error);
  // Set only when the script failed. The text gives the reason, which the bool result cannot
  // carry. SQLite allocated it, so sqlite3_free has to release it.
  if (error) {
    std::fprintf(stderr, "fixture database: %s\n", error);
    sqlite3_free(error);
  }
  // Done whether or not the script succeeded, and before DBUtils opens the same file, so the two
  // connections do not overlap.
  sqlite3_close(db);
  // openDatabase is called only if the whole script ran, so a half-filled database does not become
  // the configuration.
  return rc == SQLITE_OK && Utils::DBUtils::openDatabase(path);
}

}  // namespace fightfx
