// The benchmarks' 10-unit battle: the packaged configuration with a fifth
// monster added to each wave of check point 1016, five heroes of level 36
// in the hero pool, and a battle in full fight where nobody dies. Shared by
// the battle and render benchmarks; header-only (bench/*.cpp are programs).
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Data/DB/DBUtils.h"
#include "Data/DB/SkillDB.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/FightLayer.h"
#include "Fight/HeroModel.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"

namespace benchbattle {

constexpr int kCheckPoint = 1016;
inline const std::vector<int> kTeam = {1, 3, 43, 21, 11};

// Once per process; false when the configuration cannot be opened.
inline bool setUp() {
  static bool ok = [] {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(VELTO_BENCH_PACKAGE_DIR);
    files->setSearchPaths({"velto/"});
    engine::setSystemLogMuted(true);
    const std::string copy = "/tmp/bench_battle_" + std::to_string(getpid()) + ".db";
    {
      std::ifstream in(std::string(VELTO_BENCH_PACKAGE_DIR) + "/velto/common/velto", std::ios::binary);
      std::ofstream out(copy, std::ios::binary);
      out << in.rdbuf();
    }
    sqlite3* db = nullptr;
    bool written = sqlite3_open(copy.c_str(), &db) == SQLITE_OK &&
                   sqlite3_exec(db,
                                "INSERT INTO monster VALUES (1016, 1, 1, 31, 1, 4, 0, 0);"
                                "INSERT INTO monster VALUES (1016, 2, 11, 31, 1, 4, 0, 0);"
                                "INSERT INTO monster VALUES (1016, 3, 21, 31, 1, 4, 0, 0);",
                                nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    bool opened = written && Utils::DBUtils::openDatabase(copy);
    std::remove(copy.c_str());  // loaded into memory
    HeroPool* pool = HeroPool::getInstance();
    for (int id : kTeam) {
      pool->insertHero(id, 36, 0, 4, 6);
      const SkillDB skills(id, 0);
      for (int i = 0; i < skills.getRowCount(); ++i) pool->insertHeroSkill(id, skills.getSkillID(i), 36);
    }
    return opened;
  }();
  return ok;
}

// A battle of seed 1 on `scene` (no guide stories), past the walk-in and
// fighting on auto with every unit immortal; null when the wave does not
// have five monsters.
inline FightLayer* startFullFight(engine::Scene* scene) {
  FightLayer* layer = FightLayer::create(kCheckPoint, kTeam, 1, FightLayer::Stories::kSkip);
  if (!layer || layer->monsters.size() != 5) return nullptr;
  layer->setOutcomeHandler([](const BattleOutcome&) {});
  layer->setAutoFight(true);
  for (HeroModel* u : layer->heros) u->maxHp = u->curHp = 1000000000;
  for (HeroModel* u : layer->monsters) u->maxHp = u->curHp = 1000000000;
  scene->addChild(layer);
  engine::Director::getInstance()->runFrames(300);
  return layer;
}

}  // namespace benchbattle
