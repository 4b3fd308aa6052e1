// Cost of one battle frame: 6 to 40 units of the sample content fighting on
// a bare layer (loop, hits, energy, core skills, effects, armature playback,
// walking), against the bare animation work of the same units (their
// skeletal animations advanced directly and a walk's maths, no battle
// logic), paired in every iteration (bench/Paired.h). Goals: at 40 units at
// most 0.25 % of the 16.7 ms frame with a flat cost per unit, and no bytes
// allocated on most frames.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BareAnimation.h"

#include "Data/DB/DBUtils.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/FightHelper.h"
#include "Fight/FightLayerDelegate.h"
#include "Fight/HeroFactory.h"
#include "Fight/HeroModel.h"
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

// A battle of `units` units (half heroes, half monsters, ids repeating)
// fighting on `layer`, past the walk-in; the bones of its units, in order.
std::vector<std::string> startBattle(EndlessLayer* layer, int units) {
  HeroPool::getInstance()->clear();
  for (int id : kTeam) HeroPool::getInstance()->insertHero(id, 20, 0, 2, 3);
  std::vector<HeroModel*> heroes, monsters;
  std::vector<std::string> bones;
  for (int i = 0; i < units / 2; ++i) {
    const float y = 120.f + static_cast<float>(i / 5) * 90.f;
    HeroModel* h =
        place(layer, HeroFactory::createHero(kTeam[i % 3]), 200.f - static_cast<float>(i % 5) * 40.f, layer);
    h->setPositionY(y);
    heroes.push_back(h);
    HeroModel* m = place(layer, HeroFactory::createMonster(kRivals[i % 3], 2, 20, 3),
                         700.f + static_cast<float>(i % 5) * 40.f, layer);
    m->setPositionY(y);
    m->setActionScaleX(-1);
    monsters.push_back(m);
  }
  for (HeroModel* h : heroes) {
    h->targets = monsters;
    h->friends = heroes;
    h->walkToFirstTarget();
    bones.push_back(h->boneName);
  }
  for (HeroModel* m : monsters) {
    m->targets = heroes;
    m->friends = monsters;
    m->walkToFirstTarget();
    bones.push_back(m->boneName);
  }
  FightHelper::seedBattleRandom(1);
  engine::Director::getInstance()->runFrames(600);  // past the walk-in, into the fighting
  return bones;
}

// Nodes in the tree below `node`, itself included.
size_t treeSize(const engine::Node* node) {
  size_t n = 1;
  for (const engine::Node* child : node->getChildren()) n += treeSize(child);
  return n;
}

// One battle frame of N units against the same units' bare animation work,
// paired in every iteration; the frame's share of the 16.7 ms budget, its
// cost per unit, and what it allocates: bytes per frame and the share of
// frames that allocate nothing. "scene_growth" is the node tree's size at
// the end over its size at the start: a steady scene stays near 1 (pooled
// floating numbers and bullets grow early to the most that overlap, then
// stay).
void BM_BattleFrame(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("sample configuration database not found");
  const int units = static_cast<int>(state.range(0));
  engine::Scene* scene = freshScene();
  auto* layer = engine::finishCreate(new EndlessLayer(), &EndlessLayer::init);
  scene->addChild(layer);
  benchbattle::BareAnimations bare(startBattle(layer, units));
  const size_t nodesAtStart = treeSize(scene);
  const double oursSeconds = benchbattle::pairBattleFrames(state, bare, layer);
  if (units >= 40) state.counters["budget_goal"] = 0.0025;
  state.counters["us_per_unit"] = oursSeconds * 1e6 / units;
  state.counters["scene_growth"] = static_cast<double>(treeSize(scene)) / static_cast<double>(nodesAtStart);
  engine::Director::getInstance()->reset();
}
BENCHMARK(BM_BattleFrame)->Arg(6)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
