// The bot's bounds on what would otherwise wait for ever: a battle whose
// screen keeps moving but never ends, and a game server that takes a
// request and never answers it. Each stops the bot as stuck with its
// reason and the UI tree of that moment.
#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "App/SceneManager.h"
#include "AutoplayFixture.h"
#include "Fight/FightLayer.h"
#include "Fight/FightUILayer.h"
#include "Fight/HeroModel.h"
#include "engine/base/JsonText.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

using autoplayfx::AutoplayTour;

// The battle layer of the running scene, if one runs.
FightLayer* runningBattle() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return nullptr;
  for (engine::Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<FightLayer*>(child)) return layer;
  }
  return nullptr;
}

// The guide's battle, entered from the city, made endless: every unit has
// more hit points than the battle can take, and the wave's timer, which
// would end it as a defeat, is stopped. The units fight on; the bot stops
// at the wave's time limit plus its margin.
TEST_F(AutoplayTour, ABattleThatNeverEndsStopsAtItsTimeLimitAndMargin) {
  Autoplay::Options options;
  options.tour = false;
  options.stuckSeconds = 1000;  // only the battle bound can stop it
  options.battleMarginSeconds = 5;
  Autoplay bot(options);
  bool fought = false;
  bot.onStep = [&](const Autoplay::Step&) {
    if (fought || !loginfx::inCity()) return;
    fought = true;
    SceneManager::getInstance()->goGuideFightScene();
  };
  constexpr int kEndless = 2000000000;
  double battleFrom = -1;  // game seconds when the battle's units were placed
  auto endless = [&] {
    FightLayer* layer = runningBattle();
    if (layer == nullptr || layer->monsters.empty()) return;
    if (battleFrom < 0) battleFrom = bot.gameSeconds();
    for (const engine::RefPtr<HeroModel>& unit : layer->getAllUnits()) {
      if (unit->maxHp == kEndless) continue;
      unit->maxHp = kEndless;
      unit->curHp = kEndless;
    }
    if (layer->uiLayer != nullptr) layer->uiLayer->stopTime();
  };
  ASSERT_TRUE(play(bot, 300000, endless)) << log(bot);
  ASSERT_EQ(bot.state(), Autoplay::State::Stuck) << log(bot);
  EXPECT_EQ(bot.stuckReason().find("the battle ran past its time limit (90 game seconds a wave) and a margin "
                                   "of 5 game seconds on battle"),
            0u)
      << bot.stuckReason();
  ASSERT_GE(battleFrom, 0) << "the battle never placed its units";
  // Not before the limit and margin, and not long after.
  const double ran = bot.gameSeconds() - battleFrom;
  EXPECT_GE(ran, FightUILayer::kWaveSeconds + 5 - 1);
  EXPECT_LE(ran, FightUILayer::kWaveSeconds + 5 + 20) << "the wave clock starts when the wave shows";
  ASSERT_NE(runningBattle(), nullptr) << "the battle is still on when the bot stops";
  EXPECT_FALSE(runningBattle()->isFinished());
  Json::Value tree;
  std::string error;
  ASSERT_TRUE(engine::json::parse(bot.stuckDump(), &tree, &error)) << error;
  EXPECT_EQ(tree["scene"].asString(), "FightScene");
  EXPECT_TRUE(capture.contains("autoplay: stuck: the battle ran past its time limit"));
  SceneManager::getInstance()->goMainScene();
  engine::Director::getInstance()->mainLoop();
}

// Holds the first request the game server gets once `hang` is set, until
// released (at the latest after a few seconds, within the transport's
// receive time-out). Released and unhooked when it goes.
class HeldRequest {
 public:
  explicit HeldRequest(loginfx::LoginWorld& world) : world_(world) {
    std::lock_guard<std::mutex> lock(world_.mutex);
    world_.onRequest = [this](const Json::Value&) {
      if (!hang.exchange(false)) return;
      ++held;
      std::unique_lock<std::mutex> wait(mutex_);
      release_.wait_for(wait, std::chrono::seconds(4), [this] { return released_; });
    };
  }
  ~HeldRequest() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    release_.notify_all();
    std::lock_guard<std::mutex> lock(world_.mutex);  // the hook is done with it
    world_.onRequest = nullptr;
  }
  std::atomic<bool> hang{false};
  std::atomic<int> held{0};

 private:
  loginfx::LoginWorld& world_;
  std::mutex mutex_;
  std::condition_variable release_;
  bool released_ = false;
};

// The game server takes the first request after the city shows and holds
// it without an answer (longer than the bot waits, shorter than the
// transport's time-outs): the bot stops after its request bound, on the
// wall clock, however many frames that is.
TEST_F(AutoplayTour, ARequestTheServerNeverAnswersStopsAtTheRequestBound) {
  HeldRequest server(world);
  Autoplay::Options options;
  options.requestSeconds = 3;
  options.stuckSeconds = 1000;  // only the request bound can stop it
  Autoplay bot(options);
  std::chrono::steady_clock::time_point asked;
  bot.onStep = [&](const Autoplay::Step&) {
    if (!loginfx::inCity() || server.held > 0 || server.hang) return;
    server.hang = true;
    asked = std::chrono::steady_clock::now();
  };
  ASSERT_TRUE(play(bot, 120000)) << log(bot);
  ASSERT_EQ(bot.state(), Autoplay::State::Stuck) << log(bot);
  EXPECT_EQ(server.held, 1);
  EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3));
  EXPECT_NE(bot.stuckReason().find("the game server has not answered a request for 3 wall seconds on city"),
            std::string::npos)
      << bot.stuckReason() << "\n"
      << log(bot);
  Json::Value tree;
  std::string error;
  ASSERT_TRUE(engine::json::parse(bot.stuckDump(), &tree, &error)) << error;
  EXPECT_EQ(tree["scene"].asString(), "MainScene");
}

}  // namespace
