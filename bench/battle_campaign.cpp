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

#include <chrono>

#include "Fight/BattleSimulator.h"
#include "TenUnitBattle.h"

namespace {

using benchbattle::kCheckPoint;
using benchbattle::kTeam;
using benchbattle::setUp;
double g_engineFrameSeconds = 0;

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
  if (!benchbattle::startFullFight(scene)) return state.SkipWithError("no 5-monster wave");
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
