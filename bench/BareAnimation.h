// The battle frame benchmarks' raw side, BareAnimations: the engine's
// skeletal animation of each unit's own file advanced directly, plus the
// position maths of a walk back and forth, with no node tree, actions or
// battle logic; and their paired frame loop, pairBattleFrames. Header-only,
// for one file of a program (it brings CountingNew.h); main thread.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "Fight/CoreSkill.h"
#include "Paired.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Director.h"

namespace benchbattle {

class BareAnimations {
 public:
  // One looping "attack" per bone name (a unit's armature file, loaded).
  explicit BareAnimations(const std::vector<std::string>& bones) {
    auto* data = engine::armature::ArmatureDataManager::getInstance();
    for (const std::string& bone : bones) {
      units_.push_back(
          {std::make_unique<engine::armature::ArmatureAnimation>(data->getArmatureData(bone), nullptr), 0.f,
           0.0});
      units_.back().animation->play("attack", -1, 1);
    }
  }
  size_t size() const { return units_.size(); }

  void step(float dt) {
    for (Unit& u : units_) {
      u.animation->update(dt);
      // 50 px to the right in 1 s, back in the next.
      u.t = std::fmod(u.t + dt, 2.0);
      u.x = static_cast<float>(u.t < 1.0 ? 50.0 * u.t : 50.0 * (2.0 - u.t));
    }
    benchmark::DoNotOptimize(units_.data());
  }

 private:
  struct Unit {
    std::unique_ptr<engine::armature::ArmatureAnimation> animation;
    float x;
    double t;
  };
  std::vector<Unit> units_;
};

// A finished core-skill effect stays on its layer, hidden, until the wave
// ends; a battle where nobody dies never ends its wave and would pile them
// up, each frame walking more nodes. Removed between measured frames so
// every measured frame sees the same scene.
inline void sweepFinishedCoreSkills(engine::Node* layer) {
  std::vector<engine::Node*> finished;
  for (engine::Node* child : layer->getChildren()) {
    if (!child->isVisible() && dynamic_cast<CoreSkill*>(child) != nullptr) finished.push_back(child);
  }
  for (engine::Node* child : finished) child->removeFromParent();
}

// The running battle's frames (director frames, core skills cast on
// `coreSkillLayer`) paired with `bare` until the benchmark stops. Counters:
// the pair's, "frame_budget" (the share of the 16.7 ms frame),
// "bytes_per_frame" and "zero_alloc_frames" (the share of frames that
// allocate nothing). Returns the mean seconds of a battle frame.
inline double pairBattleFrames(benchmark::State& state, BareAnimations& bare, engine::Node* coreSkillLayer) {
  engine::Director* director = engine::Director::getInstance();
  const float dt = director->getAnimationInterval();
  for (int i = 0; i < 120; ++i) bare.step(dt);  // warm up as far as the battle
  benchpair::Pair pair;
  uint64_t bytes = 0;
  int64_t frames = 0, quietFrames = 0;
  for (auto _ : state) {
    sweepFinishedCoreSkills(coreSkillLayer);
    const uint64_t before = benchalloc::allocatedBytes();
    pair.run([&] { director->mainLoop(); }, [&] { bare.step(dt); });
    const uint64_t frameBytes = benchalloc::allocatedBytes() - before;
    bytes += frameBytes;
    quietFrames += frameBytes == 0;
    ++frames;
  }
  pair.report(state, 0);  // the goals are the frame budget and the bytes
  if (frames == 0) return 0;
  state.counters["frame_budget"] = pair.oursMean() / (1.0 / 60.0);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["zero_alloc_frames"] = static_cast<double>(quietFrames) / static_cast<double>(frames);
  return pair.oursMean();
}

}  // namespace benchbattle
