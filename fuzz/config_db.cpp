// A battle on a configuration whose numbers are anything. The input is a
// list of 12-byte changes to numeric columns of the packaged database
// (column, row, kind, 8 value bytes), applied to a fresh copy of it; the
// copy is loaded and plays a short battle of check point 1001. Whatever
// the numbers: no undefined behaviour, no crash, no leak, and every unit's
// hit points stay within 0..its maximum.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Data/DB/DBUtils.h"
#include "Data/DB/SkillDB.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/BattleSimulator.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

namespace {

struct NumberColumn {
  const char* table;
  const char* column;
};
// What the battle reads: unit stats and timing, skills, control states,
// core-skill layouts, the check point's monsters and the growth tables.
const NumberColumn kColumns[] = {
    {"hero", "range"},
    {"hero", "seconds"},
    {"hero", "health_point"},
    {"hero", "attack"},
    {"hero", "magic_attack"},
    {"hero", "defence"},
    {"hero", "magic_defence"},
    {"hero", "strong"},
    {"hero", "agility"},
    {"hero", "intelligence"},
    {"hero", "crit"},
    {"hero", "hit_rate"},
    {"hero", "miss_rate"},
    {"hero", "suck_blood"},
    {"hero", "restore_life"},
    {"hero", "restore_energy"},
    {"hero", "sequence"},
    {"skill", "attack"},
    {"skill", "magic_attack"},
    {"skill", "defence"},
    {"skill", "damage_type"},
    {"skill", "crit"},
    {"skill", "sequence"},
    {"skill_type", "control"},
    {"skill_type", "control_seconds"},
    {"skill_type", "monster_1"},
    {"skill_type", "monster_5"},
    {"skill_big", "big_type"},
    {"skill_big", "monster_1"},
    {"monster", "level"},
    {"monster", "star"},
    {"monster", "color"},
    {"monster", "hero_id"},
    {"hero_star", "strong_up"},
    {"hero_star", "agility_up"},
    {"hero_color_seven", "attack"},
    {"hero_color_seven", "health_point"},
    {"skill_level", "skill_level"},
    {"attack_art", "attack"},
};
constexpr size_t kRecord = 12;

std::string g_template;  // the packaged database's bytes
std::string g_copy;      // path of the changed copy

void applyChange(sqlite3* db, const uint8_t* r) {
  const NumberColumn& c = kColumns[r[0] % (sizeof kColumns / sizeof kColumns[0])];
  const int row = r[1];  // 255: every row
  const int kind = r[2] % 4;
  uint64_t bits = 0;
  std::memcpy(&bits, r + 4, sizeof bits);
  std::string sql = std::string("UPDATE ") + c.table + " SET \"" + c.column + "\" = ?";
  if (row != 255) {
    sql += " WHERE rowid = (SELECT rowid FROM " + std::string(c.table) + " ORDER BY rowid LIMIT 1 OFFSET " +
           std::to_string(row) + ")";
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return;
  }
  switch (kind) {
    case 0:  // any 64-bit integer
      sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(bits));
      break;
    case 1: {  // any double: infinities, subnormals, huge (NaN is stored as NULL)
      double d;
      std::memcpy(&d, &bits, sizeof d);
      sqlite3_bind_double(stmt, 1, d);
      break;
    }
    case 2:  // a small integer, where lookups and layouts live
      sqlite3_bind_int(stmt, 1, static_cast<int>(bits % 2001) - 1000);
      break;
    default:
      sqlite3_bind_null(stmt, 1);
      break;
  }
  sqlite3_step(stmt);
  sqlite3_finalize(stmt);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setSystemLogMuted(true);
  ::setenv("VELTO_PACKAGE_DIR", VELTO_FUZZ_PACKAGE_DIR, 1);
  ::setenv("VELTO_WRITABLE_PATH", VELTO_FUZZ_WRITABLE_DIR, 1);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->reset();
  files->addSearchPath("velto/");
  engine::FileUtils::createDirectories(VELTO_FUZZ_WRITABLE_DIR);
  std::ifstream in(std::string(VELTO_FUZZ_PACKAGE_DIR) + "/velto/common/velto", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  g_template = bytes.str();
  g_copy = std::string(VELTO_FUZZ_WRITABLE_DIR) + "config.db";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_template.empty() || size > kRecord * 32) return 0;
  {
    std::ofstream out(g_copy, std::ios::binary | std::ios::trunc);
    out.write(g_template.data(), static_cast<std::streamsize>(g_template.size()));
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(g_copy.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return 0;
  }
  for (size_t at = 0; at + kRecord <= size; at += kRecord) applyChange(db, data + at);
  sqlite3_close(db);
  if (!Utils::DBUtils::openDatabase(g_copy)) return 0;

  HeroPool* pool = HeroPool::getInstance();
  pool->clear();
  const std::vector<int> team = {1, 3};
  for (int id : team) {
    pool->insertHero(id, 30, 0, 3, 5);
    const SkillDB skills(id, 0);
    for (int i = 0; i < skills.getRowCount(); ++i) pool->insertHeroSkill(id, skills.getSkillID(i), 30);
  }
  BattleSimulator::Options options;
  options.maxFrames = 60 * 8;  // a short battle: the first seconds of contact
  SimBattleResult r = BattleSimulator::run(1001, team, static_cast<long>(size), options);
  for (const SimUnitStats& u : r.units) {
    if (u.maxHp < 1 || u.hpLeft < 0 || u.hpLeft > u.maxHp) __builtin_trap();
  }
  pool->clear();
  Utils::DBUtils::destroyInstance();
  return 0;
}
