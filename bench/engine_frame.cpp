// Frame cost of a scene of 1,000 nodes, each running a sequence of moves and
// fades (repeated, so every frame has work). Reported per frame, with the
// ratio against a plain loop doing the same interpolation on an array of
// structs (no tree, no reference counting, no action objects), the two
// paired in every iteration (goal: at most 4), and the bytes allocated per
// engine frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "CountingNew.h"
#include "Paired.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

constexpr int kNodes = 1000;
constexpr float kDt = 1.f / 60.f;

// Move right 0.5 s, fade out 0.25 s, move back 0.5 s, fade in 0.25 s.
constexpr double kCycle = 1.5;

struct RawSprite {
  float x, y;
  float startX;
  uint8_t opacity;
  double t;
};

void rawFrame(std::vector<RawSprite>& sprites) {
  for (auto& s : sprites) {
    s.t = std::fmod(s.t + kDt, kCycle);
    double t = s.t;
    if (t < 0.5) {
      s.x = s.startX + static_cast<float>(40.0 * t / 0.5);
    } else if (t < 0.75) {
      s.opacity = static_cast<uint8_t>(std::lround(255.0 * (1.0 - (t - 0.5) / 0.25)));
    } else if (t < 1.25) {
      s.x = s.startX + 40.f - static_cast<float>(40.0 * (t - 0.75) / 0.5);
    } else {
      s.opacity = static_cast<uint8_t>(std::lround(255.0 * (t - 1.25) / 0.25));
    }
  }
  benchmark::DoNotOptimize(sprites.data());
}

std::vector<RawSprite> rawSprites() {
  std::vector<RawSprite> sprites(kNodes);
  for (int i = 0; i < kNodes; ++i)
    sprites[i] = {static_cast<float>(i % 100), static_cast<float>(i / 100), static_cast<float>(i % 100), 255,
                  0.0};
  return sprites;
}

engine::Scene* buildScene() {
  auto* director = engine::Director::getInstance();
  director->reset();
  auto* scene = engine::Scene::create();
  director->runWithScene(scene);
  for (int i = 0; i < kNodes; ++i) {
    auto* node = engine::Node::create();
    node->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
    scene->addChild(node);
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(40, 0)), engine::FadeOut::create(0.25f),
        engine::MoveBy::create(0.5f, engine::Vec2(-40, 0)), engine::FadeIn::create(0.25f))));
  }
  director->mainLoop();
  return scene;
}

void BM_EngineFrame1000Nodes(benchmark::State& state) {
  buildScene();
  auto* director = engine::Director::getInstance();
  std::vector<RawSprite> sprites = rawSprites();
  for (int i = 0; i < 120; ++i) {  // warm both sides up
    director->mainLoop();
    rawFrame(sprites);
  }
  benchpair::Pair pair;
  uint64_t bytes = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const uint64_t before = benchalloc::allocatedBytes();
    pair.run([&] { director->mainLoop(); }, [&] { rawFrame(sprites); });
    bytes += benchalloc::allocatedBytes() - before;
    ++frames;
  }
  pair.report(state, 4.0);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["bytes_goal"] = 0;
  director->reset();
}
BENCHMARK(BM_EngineFrame1000Nodes)->Unit(benchmark::kMicrosecond);

// Creating and tearing down the scene: 1,000 nodes with their actions.
void BM_EngineBuildScene1000Nodes(benchmark::State& state) {
  for (auto _ : state) {
    buildScene();
    engine::Director::getInstance()->reset();
  }
}
BENCHMARK(BM_EngineBuildScene1000Nodes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
