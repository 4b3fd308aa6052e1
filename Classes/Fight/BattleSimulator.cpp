/*
 * Plays one battle frame by frame and gathers its result. After the scene and layer are set up,
 * run alternates the director's main loop with track, which turns changes in hit points into
 * totals per unit. The loop ends when the layer finishes or the frame limit is reached; the other
 * figures are then read from the units before the layer is released. The state hash depends on the
 * order of the units as well as on their values.
 */
#include "Fight/BattleSimulator.h"

#include <map>

#include "Fight/HeroModel.h"
#include "engine/core/Director.h"

namespace {

// Feeds v in one byte at a time, lowest first, whatever the machine's byte order: 258 goes in as
// 2, 1 and six zeros.
void mix(uint64_t& h, int64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
    h *= 1099511628211ull;
  }
}

int countNodes(const engine::Node* node) {
  int n = 1;
  for (const engine::Node* child : node->getChildren()) n += countNodes(child);
  return n;
}

}  // namespace

uint64_t BattleSimulator::hashUnits(const std::vector<HeroModel*>& units, uint64_t h) {
  for (const HeroModel* u : units) {
    // Positions are cut to hundredths, toward zero: 12.349 goes in as 1234.
    mix(h, static_cast<int64_t>(u->getPositionX() * 100));
    mix(h, static_cast<int64_t>(u->getPositionY() * 100));
    mix(h, u->curHp);
    mix(h, u->energy);
    mix(h, u->actionState);
  }
  return h;
}

uint64_t BattleSimulator::hashUnits(const FightLayer& layer) {
  std::vector<HeroModel*> units;
  for (const auto& u : layer.getAllUnits()) units.push_back(u.get());
  return hashUnits(units);
}

SimBattleResult BattleSimulator::run(int checkPointId, const std::vector<int>& heroIds, long seed) {
  return run(checkPointId, heroIds, seed, Options());
}

SimBattleResult BattleSimulator::run(int checkPointId, const std::vector<int>& heroIds, long seed,
                                     const Options& options) {
  SimBattleResult result;
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setFrameSize(kDesignWidth, kDesignHeight);
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);

  engine::RefPtr<FightLayer> layer =
      FightLayer::create(checkPointId, heroIds, seed, FightLayer::Stories::kSkip);
  if (!layer) {
    director->reset();
    return result;
  }
  result.started = true;
  // The handler refers to the local result, so it must not be called once run has returned.
  layer->setOutcomeHandler([&result](const BattleOutcome& outcome) {
    // The first call sees 0 and is recorded; later ones only raise the count.
    if (result.outcomes++ > 0) return;
    // Ended by the wave clock: the battle itself never came to an end.
    result.finished = !outcome.overrun;
    result.outcome = outcome;
  });
  layer->setAutoFight(options.autoFight);
  scene->addChild(layer.get());

  // Hit points seen at the end of the previous frame, per unit.
  std::map<const HeroModel*, int> lastHp;
  // Holds positions in result.units rather than pointers, because push_back may move the entries.
  std::map<const HeroModel*, size_t> index;
  std::map<const HeroModel*, int> wave;
  auto track = [&] {
    const auto& units = layer->getAllUnits();
    for (const auto& u : units) {
      if (index.count(u.get())) continue;
      index[u.get()] = result.units.size();
      SimUnitStats stats;
      stats.heroId = u->heroId;
      stats.side = u->heroType;
      stats.wave = u->heroType == kHeroTypeHero ? 0 : layer->turn;
      stats.maxHp = u->maxHp;
      result.units.push_back(stats);
      lastHp[u.get()] = u->curHp;
    }
    // Compares net values per frame: a drop from 100 to 70 adds 30 to damageTaken, while a hit of
    // 30 and a heal of 10 within one frame show up as 20 damage.
    for (const auto& u : units) {
      int& before = lastHp[u.get()];
      SimUnitStats& stats = result.units[index[u.get()]];
      if (u->curHp < before) stats.damageTaken += before - u->curHp;
      if (u->curHp > before) stats.healingReceived += u->curHp - before;
      before = u->curHp;
    }
  };
  // Registers the starting units before the first frame, so that their opening hit points are the
  // baseline.
  track();
  const float dt = director->getAnimationInterval();
  while (!layer->isFinished() && result.frames < options.maxFrames) {
    director->mainLoop();
    ++result.frames;
    track();
    // Frames count from 1. If hashAtFrame is 100 and the battle stops at frame 80, the hash stays
    // 0.
    if (options.hashAtFrame > 0 && result.frames == options.hashAtFrame) {
      result.stateHash = hashUnits(*layer);
    }
  }
  result.seconds = result.frames * static_cast<double>(dt);
  if (options.hashAtFrame <= 0) result.stateHash = hashUnits(*layer);
  // Time and hash are already taken, so these extra frames change neither; the figures read from
  // the units below do include them.
  if (result.finished) director->runFrames(options.framesAfterEnd);
  result.sceneNodes = countNodes(scene);
  for (const auto& u : layer->getAllUnits()) {
    SimUnitStats& stats = result.units[index[u.get()]];
    stats.hpLeft = u->curHp;
    stats.alive = u->isAlive;
    stats.damageDone = u->damageDone;
    stats.healingDone = u->healingDone;
  }
  layer = nullptr;
  director->reset();
  return result;
}
