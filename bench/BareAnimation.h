// The raw side of the battle frame benchmarks: the engine's skeletal
// animation of each unit's own file advanced directly, plus the position
// maths of a walk back and forth, with no node tree, actions or battle
// logic. Header-only (bench/*.cpp are programs); main thread.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"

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

}  // namespace benchbattle
