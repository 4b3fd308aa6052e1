// Cost of one battle frame: six units of the sample content fighting on a
// bare layer (loop, hits, energy, core skills, effects, armature playback,
// walking), against the engine doing the bare animation work of the same
// scene: six nodes each advancing a skeletal animation of the same files and
// running a move, with no battle logic. Reports "ratio_vs_raw": battle frame
// time over the bare frame time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Data/DB/DBUtils.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/FightHelper.h"
#include "Fight/FightLayerDelegate.h"
#include "Fight/HeroFactory.h"
#include "Fight/HeroModel.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Console.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"

namespace {

const int kTeam[] = {1, 3, 43};
const int kRivals[] = {21, 11, 14};

// Nobody dies (hit points are huge), so the battle runs for ever; core
// skills are cast at full energy without freezing the field.
class EndlessLayer : public engine::Node, public FightLayerDelegate {
 public:
  void onTargetDead(enum_Hero_Type) override {}
  void notificateEnergyPercent(HeroModel* unit, float percent) override {
    if (percent < 100) return;
    if (unit->heroType == kHeroTypeHero) {
      unit->playSkillCore();
    } else {
      unit->playCoreSkillOnNextAction();
    }
  }
  void adjustHeroPosY(enum_Hero_Type, HeroModel*) override {}
  void notificateToPause(HeroModel*) override {}
  void notificateToResume(HeroModel*) override {}
};

bool setUp() {
  static bool ok = [] {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(VELTO_BENCH_PACKAGE_DIR);
    files->setSearchPaths({"velto/"});
    engine::setSystemLogMuted(true);
    return Utils::DBUtils::openDatabase(std::string(VELTO_BENCH_PACKAGE_DIR) + "/velto/common/velto");
  }();
  return ok;
}

engine::Scene* freshScene() {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  director->runFrames(1);
  return scene;
}

HeroModel* place(engine::Node* layer, HeroModel* unit, float x, FightLayerDelegate* delegate) {
  unit->maxHp = unit->curHp = 1000000000;
  unit->fightLayerDelegate = delegate;
  unit->effectLayer = layer;
  unit->coreSkillLayer = layer;
  unit->setPosition(x, 300);
  layer->addChild(unit);
  return unit;
}

double battleFrameSeconds(benchmark::State* state) {
  engine::Scene* scene = freshScene();
  auto* layer = engine::finishCreate(new EndlessLayer(), &EndlessLayer::init);
  scene->addChild(layer);
  HeroPool::getInstance()->clear();
  std::vector<HeroModel*> heroes, monsters;
  float x = 200;
  for (int id : kTeam) {
    HeroPool::getInstance()->insertHero(id, 20, 0, 2, 3);
    heroes.push_back(place(layer, HeroFactory::createHero(id), x, layer));
    x -= 110;
  }
  x = 700;
  for (int id : kRivals) {
    HeroModel* m = place(layer, HeroFactory::createMonster(id, 2, 20, 3), x, layer);
    m->setActionScaleX(-1);
    monsters.push_back(m);
    x += 110;
  }
  for (HeroModel* h : heroes) {
    h->targets = monsters;
    h->friends = heroes;
    h->walkToFirstTarget();
  }
  for (HeroModel* m : monsters) {
    m->targets = heroes;
    m->friends = monsters;
    m->walkToFirstTarget();
  }
  FightHelper::seedBattleRandom(1);
  engine::Director* director = engine::Director::getInstance();
  director->runFrames(600);  // past the walk-in, into the fighting
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  if (state) {
    for (auto _ : *state) {
      director->mainLoop();
      ++frames;
    }
  } else {
    for (; frames < 3000; ++frames) director->mainLoop();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  director->reset();
  return seconds / static_cast<double>(frames);
}

// The same animation files advanced by plain nodes running a move.
class BareUnit : public engine::Node {
 public:
  explicit BareUnit(const std::string& bone)
      : animation_(engine::armature::ArmatureDataManager::getInstance()->getArmatureData(bone), nullptr) {
    animation_.play("attack", -1, 1);
  }
  void onEnter() override {
    Node::onEnter();
    scheduleUpdate();
  }
  void update(float dt) override { animation_.update(dt); }

 private:
  engine::armature::ArmatureAnimation animation_;
};

double bareFrameSeconds() {
  engine::Scene* scene = freshScene();
  for (int id : {1, 3, 43, 21, 11, 14}) {
    HeroModel* probe = HeroFactory::createMonster(id, 2, 20, 3);  // loads the unit's file
    auto* unit = engine::finishCreate(new BareUnit(probe->boneName), &BareUnit::init);
    unit->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(50, 0)),
                                 engine::MoveBy::create(1.0f, engine::Vec2(-50, 0)))));
    scene->addChild(unit);
  }
  engine::Director* director = engine::Director::getInstance();
  director->runFrames(600);
  auto start = std::chrono::steady_clock::now();
  const int frames = 3000;
  for (int i = 0; i < frames; ++i) director->mainLoop();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  director->reset();
  return seconds / frames;
}

void BM_BattleFrame(benchmark::State& state) {
  if (!setUp()) {
    state.SkipWithError("sample configuration database not found");
    return;
  }
  double raw = bareFrameSeconds();
  double battle = battleFrameSeconds(&state);
  state.counters["ratio_vs_raw"] = battle / raw;
  state.counters["raw_us_per_frame"] = raw * 1e6;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
