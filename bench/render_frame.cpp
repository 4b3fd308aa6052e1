// Drawing one frame of a 10-unit battle at 1280x720 with SDL's software
// renderer (off screen), against the raw library drawing the same work:
//  - BM_RawGeometry: SDL_RenderGeometry replaying the very triangles and
//    textures the engine sent for one frame (the same number of textured
//    quads, in the same batches), after a clear;
//  - BM_RenderBattleFrame: the engine drawing that frame (transforms of
//    every node, texts, bars, clipping, batching); "ratio_vs_raw" is its
//    cost over BM_RawGeometry's, "frame_budget" its share of a 16.7 ms
//    frame, "quads" the textured quads a frame draws.
// The simulation does not advance while drawing is measured.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "TenUnitBattle.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/sdl/FontLookup.h"
#include "engine/renderer/sdl/SdlRenderDevice.h"

namespace {

struct Stage {
  std::unique_ptr<engine::Renderer> renderer;
  engine::SdlRenderDevice* device = nullptr;
  std::vector<engine::RecordedBatch> batches;
  size_t quads = 0;
};

void drawFrame(engine::Renderer& renderer) {
  engine::Director* director = engine::Director::getInstance();
  renderer.beginFrame(*director->getRenderView());
  director->getRunningScene()->visit();
  if (engine::Node* n = director->getNotificationNode()) n->visit();
  renderer.endFrame();
}

Stage* stage() {
  static Stage* s = []() -> Stage* {
    if (!benchbattle::setUp()) return nullptr;
    auto* st = new Stage();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(1280, 720);
    director->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    std::string error;
    auto device = engine::SdlRenderDevice::createOffscreen(1280, 720, &error);
    if (!device) return nullptr;
    st->device = device.get();
    st->renderer = std::make_unique<engine::Renderer>(std::move(device));
    st->renderer->setDefaultFontPath(engine::findChineseFont());
    director->setRenderer(st->renderer.get());
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    if (!benchbattle::startFullFight(scene)) return nullptr;
    st->renderer->setRecording(&st->batches);
    drawFrame(*st->renderer);
    st->renderer->setRecording(nullptr);
    for (const auto& b : st->batches) {
      if (b.texture) st->quads += b.vertices.size() / 6;
    }
    return st;
  }();
  return s;
}

double g_rawSeconds = 0;

void BM_RawGeometry(benchmark::State& state) {
  Stage* s = stage();
  if (!s) return state.SkipWithError("no battle or no software renderer");
  SDL_Renderer* sdl = s->device->getSdlRenderer();
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const auto& b : s->batches) {
      SDL_Texture* t = b.texture ? static_cast<SDL_Texture*>(b.texture->getHandle()) : nullptr;
      SDL_RenderGeometry(sdl, t, reinterpret_cast<const SDL_Vertex*>(b.vertices.data()),
                         static_cast<int>(b.vertices.size()), nullptr, 0);
    }
    SDL_RenderFlush(sdl);
    ++frames;
  }
  g_rawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["quads"] = static_cast<double>(s->quads);
  state.counters["batches"] = static_cast<double>(s->batches.size());
}
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMillisecond);

void BM_RenderBattleFrame(benchmark::State& state) {
  Stage* s = stage();
  if (!s) return state.SkipWithError("no battle or no software renderer");
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    drawFrame(*s->renderer);
    ++frames;
  }
  double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["frame_budget"] = perFrame / (1.0 / 60.0);
  state.counters["quads"] = static_cast<double>(s->quads);
  if (g_rawSeconds > 0) state.counters["ratio_vs_raw"] = perFrame / g_rawSeconds;
}
BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
