// A campaign battle headless on one core. Two figures, both printed as
// counters:
//  - BM_CampaignBattle: a whole battle of 3 waves, 5 heroes against 5
//    monsters a wave, played on auto; "game_s_per_wall_s" is game time
//    simulated per wall-clock second.
//  - BM_CampaignFrame: one frame of a 10-unit battle in full fight (nobody
//    dies); "frame_budget" is its cost as a fraction of the 16.7 ms frame,
//    "ratio_vs_raw" its cost over a frame of the bare engine (same director,
//    an empty scene), BM_EngineFrame.
// The configuration is the packaged sample with a fifth monster added to
// each wave of check point 1016.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Data/DB/DBUtils.h"
#include "Data/DB/SkillDB.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/BattleSimulator.h"
#include "Fight/FightLayer.h"
#include "Fight/HeroModel.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr int kCheckPoint = 1016;
const std::vector<int> kTeam = {1, 3, 43, 21, 11};
double g_engineFrameSeconds = 0;

bool setUp() {
  static bool ok = [] {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(VELTO_BENCH_PACKAGE_DIR);
    files->setSearchPaths({"velto/"});
    engine::setSystemLogMuted(true);
    const std::string copy = "/tmp/bench_battle_campaign_" + std::to_string(getpid()) + ".db";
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

void BM_CampaignBattle(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no configuration");
  double gameSeconds = 0;
  long battles = 0, wins = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SimBattleResult r = BattleSimulator::run(kCheckPoint, kTeam, 1 + battles);
    if (!r.finished) return state.SkipWithError("battle did not end");
    gameSeconds += r.seconds;
    wins += r.outcome.win;
    ++battles;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["game_s_per_wall_s"] = gameSeconds / wall;
  state.counters["game_s_per_battle"] = gameSeconds / static_cast<double>(battles);
  state.counters["win_rate"] = static_cast<double>(wins) / static_cast<double>(battles);
}
BENCHMARK(BM_CampaignBattle)->Unit(benchmark::kMillisecond);

void BM_EngineFrame(benchmark::State& state) {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->runWithScene(engine::Scene::create());
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    director->mainLoop();
    ++frames;
  }
  g_engineFrameSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  director->reset();
}
BENCHMARK(BM_EngineFrame);

void BM_CampaignFrame(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no configuration");
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setFrameSize(1024, 615);
  director->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  FightLayer* layer = FightLayer::create(kCheckPoint, kTeam, 1, FightLayer::Stories::kSkip);
  if (!layer || layer->monsters.size() != 5) return state.SkipWithError("no 5-monster wave");
  layer->setOutcomeHandler([](const BattleOutcome&) {});
  layer->setAutoFight(true);
  for (HeroModel* u : layer->heros) u->maxHp = u->curHp = 1000000000;
  for (HeroModel* u : layer->monsters) u->maxHp = u->curHp = 1000000000;
  scene->addChild(layer);
  director->runFrames(300);  // past the walk-in, into the fighting
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    director->mainLoop();
    ++frames;
  }
  double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["frame_budget"] = perFrame / (1.0 / 60.0);
  if (g_engineFrameSeconds > 0) state.counters["ratio_vs_raw"] = perFrame / g_engineFrameSeconds;
  director->reset();
}
BENCHMARK(BM_CampaignFrame);

}  // namespace

BENCHMARK_MAIN();
