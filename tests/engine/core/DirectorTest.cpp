/*
 * Checks the director's three jobs: mapping the frame to design space, switching scenes and
 * advancing time in fixed steps. Push, replace and pop only record a request, which is carried out
 * late in the next frame, after the current scene has had its updates; the tests therefore run a
 * frame before they look at the running scene. Scenes that append their life-cycle calls to a
 * shared trace make the order of exit, cleanup and enter comparable. The fixture resets the
 * director around each test, so stack, counters and interval start afresh.
 */
#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/base/Console.h"
#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace {

using coretest::Probe;
using engine::Node;
using engine::Scene;
using engine::Vec2;

// A scene that records its life-cycle calls.
class TraceScene : public Scene {
 public:
  // The trace must not be null, because the life-cycle methods use it unchecked; destroyed may be.
  // All fields are set before finishCreate runs init.
  static TraceScene* create(std::vector<std::string>* trace, const std::string& name,
                            bool* destroyed = nullptr) {
    auto* s = new TraceScene();
    s->trace_ = trace;
    s->setName(name);
    s->destroyed_ = destroyed;
    return engine::finishCreate(s, &TraceScene::init);
  }
  ~TraceScene() override {
    if (destroyed_) *destroyed_ = true;
  }
  // Each override calls the base first and records afterwards, so an entry means that the scene's
  // own work for that step is done.
  void onEnter() override {
    Scene::onEnter();
    trace_->push_back(getName() + ".enter");
  }
  void onExit() override {
    Scene::onExit();
    trace_->push_back(getName() + ".exit");
  }
  void cleanup() override {
    Scene::cleanup();
    trace_->push_back(getName() + ".cleanup");
  }

 private:
  std::vector<std::string>* trace_ = nullptr;
  bool* destroyed_ = nullptr;
};

// The trace outlives the scenes: the fixture's TearDown resets the director
// (exiting every scene) before members are destroyed.
class Scenes : public coretest::DirectorTest {
 protected:
  std::vector<std::string> trace;
};

TEST_F(Scenes, ExactFitStretchesTheDesignAreaOverTheFrameOnEachAxis) {
  director()->setFrameSize(1280, 720);
  // Each axis gets its own scale: 1280 / 1024 = 1.25 and 720 / 615 = about 1.171. The design area
  // fills the frame exactly, so the visible size is the whole design size and the origin stays at
  // zero.
  director()->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
  EXPECT_FLOAT_EQ(director()->getScaleX(), 1.25f);
  EXPECT_NEAR(director()->getScaleY(), 720.0 / 615.0, 1e-6);
  EXPECT_NEAR(director()->getScaleY(), 1.171, 1e-3);
  EXPECT_EQ(director()->getWinSize(), engine::Size(1024, 615));
  EXPECT_EQ(director()->getVisibleSize(), engine::Size(1024, 615));
  EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
  EXPECT_EQ(director()->getRenderView()->getViewName(), "velto");
  // A frame point in pixels (top-left origin) lands in design space.
  Vec2 p = director()->getRenderView()->convertFramePointToDesign(Vec2(1280, 0));
  EXPECT_TRUE(p.fuzzyEquals(Vec2(1024, 615), 1e-3f));
}

TEST_F(Scenes, OtherPoliciesKeepTheAspectRatio) {
  struct Case {
    engine::ResolutionPolicy policy;
    float scale;
    engine::Size visible;
  };
  // The axis scales are 1.25 and about 1.171. SHOW_ALL takes the smaller, so the whole design area
  // fits. NO_BORDER takes the larger and cuts the height to 720 / 1.25 = 576. FIXED_HEIGHT keeps
  // the height scale and widens the design area: 1280 / 1.171 is about 1093.3, and 1094, the next
  // whole unit, is expected.
  const Case cases[] = {
      {engine::ResolutionPolicy::SHOW_ALL, 720.f / 615.f, {1024, 615}},
      {engine::ResolutionPolicy::NO_BORDER, 1.25f, {1024, 576}},
      {engine::ResolutionPolicy::FIXED_HEIGHT, 720.f / 615.f, {1094, 615}},
  };
  for (const auto& c : cases) {
    // The reset keeps the sizes worked out under one policy from reaching the next case.
    director()->reset();
    director()->setFrameSize(1280, 720);
    director()->setDesignResolutionSize(1024, 615, c.policy);
    EXPECT_FLOAT_EQ(director()->getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(director()->getScaleY(), c.scale);
    EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 0.5f);
    EXPECT_NEAR(director()->getVisibleSize().height, c.visible.height, 0.5f);
  }
}

TEST_F(Scenes, PushedUnderSceneWaitsIntactAndResumesAfterThePop) {
  bool overlayDestroyed = false;
  auto* city = TraceScene::create(&trace, "city");
  auto* window = Node::create();
  city->addChild(window, 0, "window");
  // Moves 1 unit per frame, so the window's x tells how many frames the city scene was stepped.
  window->runAction(engine::MoveBy::create(1.f, Vec2(60, 0)));
  director()->runWithScene(city);
  director()->runFrames(30);

  director()->pushScene(TraceScene::create(&trace, "battle", &overlayDestroyed));
  EXPECT_EQ(director()->getSceneStackSize(), 2u);
  EXPECT_EQ(director()->getRunningScene(), city);  // switches at the frame's change point
  director()->runFrames(1);
  EXPECT_EQ(director()->getRunningScene()->getName(), "battle");
  // The window is no longer running, so these 100 frames must not add to its move.
  director()->runFrames(100);
  EXPECT_FALSE(window->isRunning());
  EXPECT_FLOAT_EQ(window->getPositionX(), 31.f);  // the push frame still ran the city

  director()->popScene();
  director()->runFrames(1);
  EXPECT_TRUE(overlayDestroyed);
  EXPECT_EQ(director()->getRunningScene(), city);
  EXPECT_EQ(city->getChildByName("window"), window);
  // The pop frame still belonged to the battle scene, so the window goes on from 31 and needs 29
  // more frames to reach 60.
  director()->runFrames(29);
  EXPECT_FLOAT_EQ(window->getPositionX(), 60.f);
  // The covered scene gets an exit but no cleanup, which is why its action survives. The popped
  // one gets both, before the city enters again.
  EXPECT_EQ(trace, (std::vector<std::string>{"city.enter", "city.exit", "battle.enter", "battle.exit",
                                             "battle.cleanup", "city.enter"}));
}

TEST_F(Scenes, ReplacementWaitsUntilTheOldSceneHasFinishedItsFrame) {
  bool oldDestroyed = false;
  auto* login = TraceScene::create(&trace, "login", &oldDestroyed);
  director()->runWithScene(login);
  auto* button = Node::create();
  login->addChild(button);
  int ranAfterRequest = 0;
  bool requested = false;
  button->scheduleUpdate();
  button->schedule(
      [&](float) {
        // The timer fires on every frame it is alive; the flag limits it to one request.
        if (!requested) {
          requested = true;
          director()->replaceScene(TraceScene::create(&trace, "main"));
        }
      },
      "go");
  // A sibling scheduled later still runs in the frame of the request.
  auto* sibling = Node::create();
  login->addChild(sibling);
  sibling->schedule([&](float) { ++ranAfterRequest; }, "after");

  // This single frame covers it all: the request, the sibling's timer, the switch and the release
  // of the old scene.
  director()->mainLoop();
  EXPECT_EQ(ranAfterRequest, 1);
  EXPECT_EQ(director()->getRunningScene()->getName(), "main");
  EXPECT_TRUE(oldDestroyed);  // released with the frame's pool
  EXPECT_EQ(director()->getSceneStackSize(), 1u);
  // The old scene is exited and cleaned up before the new one enters, so the two are never active
  // together.
  EXPECT_EQ(trace, (std::vector<std::string>{"login.enter", "login.exit", "login.cleanup", "main.enter"}));
}

TEST_F(Scenes, PopToRootDropsEverySceneAboveTheFirst) {
  director()->runWithScene(TraceScene::create(&trace, "a"));
  director()->pushScene(TraceScene::create(&trace, "b"));
  // A frame after each push lets the scene really enter before the next one covers it.
  director()->runFrames(1);
  director()->pushScene(TraceScene::create(&trace, "c"));
  director()->runFrames(1);
  director()->popToRootScene();
  director()->runFrames(1);
  EXPECT_EQ(director()->getSceneStackSize(), 1u);
  EXPECT_EQ(director()->getRunningScene()->getName(), "a");
  // b was exited when c covered it and is only cleaned up now.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "b.cleanup"), 1);
  // A count of exactly 1 catches both a forgotten and a repeated cleanup.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "c.cleanup"), 1);
}

TEST_F(Scenes, PoppingTheLastSceneEndsTheDirectorAtTheNextFrame) {
  director()->runWithScene(TraceScene::create(&trace, "only"));
  // Popping the last scene is only a request too, so the director has not ended until the next
  // frame has run.
  director()->popScene();
  EXPECT_FALSE(director()->isEnded());
  director()->mainLoop();
  EXPECT_TRUE(director()->isEnded());
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_EQ(trace.back(), "only.cleanup");
  unsigned int frames = director()->getTotalFrames();
  // Once ended, the director ignores further frames, and its counter stands still.
  director()->runFrames(3);
  EXPECT_EQ(director()->getTotalFrames(), frames);
}

TEST_F(Scenes, NotificationNodeRunsAndIsVisitedEveryFrameOutsideTheSceneGraph) {
  std::vector<std::string> drawn;
  // The probe adds its name on every draw, so the size of drawn equals the number of frames in
  // which it was visited.
  auto* dispatcher = Probe::create(nullptr, &drawn);
  dispatcher->setName("dispatcher");
  int updates = 0;
  dispatcher->schedule([&](float) { ++updates; }, "dispatch");
  director()->setNotificationNode(dispatcher);
  director()->runFrames(3);  // no scene needed
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_EQ(dispatcher->getParent(), nullptr);
  EXPECT_EQ(director()->getNotificationNode(), dispatcher);

  director()->runWithScene(Scene::create());
  director()->replaceScene(Scene::create());
  director()->runFrames(2);
  // The 3 frames without a scene and the 2 across the scene change add up to 5; after the node is
  // taken out the count must stay there.
  EXPECT_EQ(updates, 5);  // scene changes do not touch it
  director()->setNotificationNode(nullptr);
  director()->runFrames(2);
  EXPECT_EQ(updates, 5);
}

TEST_F(Scenes, PostedFunctionsRunBeforeTheFramesUpdates) {
  auto* scene = Scene::create();
  director()->runWithScene(scene);
  std::vector<std::string> order;
  auto* node = Node::create();
  scene->addChild(node);
  node->schedule([&](float) { order.push_back("update"); }, "u");
  // Posted after the timer was scheduled, yet expected first: the order comes from the frame's
  // phases, not from the order of these calls.
  director()->getScheduler()->performFunctionInMainThread([&] { order.push_back("posted"); });
  director()->mainLoop();
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "update"}));
}

TEST_F(Scenes, StoppedAnimationFreezesTheGameUntilStarted) {
  auto* scene = Scene::create();
  director()->runWithScene(scene);
  auto* node = Node::create();
  scene->addChild(node);
  node->runAction(engine::MoveBy::create(1.f, Vec2(60, 0)));
  director()->runFrames(10);
  director()->stopAnimation();
  EXPECT_FALSE(director()->isAnimationRunning());
  // These calls neither count as frames nor advance the move, which stays at the 10 units it had
  // reached.
  director()->runFrames(50);
  EXPECT_EQ(director()->getTotalFrames(), 10u);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
  director()->startAnimation();
  director()->runFrames(50);
  EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
  // Only the 10 + 50 frames that really ran count, and 60 steps of 1/60 s make 1 second.
  EXPECT_NEAR(director()->getElapsedTime(), 1.0, 1e-5);
  EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.f / 60.f);
}

TEST_F(Scenes, AnimationIntervalSetsTheFixedStep) {
  director()->setAnimationInterval(1.f / 30.f);
  auto* scene = Scene::create();
  director()->runWithScene(scene);
  auto* node = Node::create();
  scene->addChild(node);
  node->runAction(engine::MoveBy::create(0.3f, Vec2(9, 0)));
  // At 1/30 s per step, 0.3 s takes 9 frames instead of 18.
  director()->runFrames(9);
  EXPECT_EQ(node->getPosition(), Vec2(9, 0));
  engine::LogCapture capture;
  // An interval of zero is refused with a log line, and the previous one stays in force.
  director()->setAnimationInterval(0.f);
  EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.f / 30.f);
  EXPECT_TRUE(capture.contains("setAnimationInterval"));
}

TEST_F(Scenes, ResetLeavesAFreshDirector) {
  bool destroyed = false;
  auto* scene = Scene::create();
  auto* node = Probe::create(&destroyed);
  scene->addChild(node);
  // An endless action, a notification node, a changed interval and a few frames give the reset
  // something to undo in each place checked below.
  node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 360)));
  director()->runWithScene(scene);
  director()->setNotificationNode(Node::create());
  director()->setAnimationInterval(0.5f);
  director()->runFrames(3);
  director()->reset();
  // The endless action was still running on the node and must not keep it alive.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_EQ(director()->getNotificationNode(), nullptr);
  EXPECT_EQ(director()->getSceneStackSize(), 0u);
  EXPECT_EQ(director()->getTotalFrames(), 0u);
  EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.f / 60.f);
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(director()->getScheduler()->timerCount(), 0);
  // The action manager still runs after a reset.
  auto* next = Scene::create();
  director()->runWithScene(next);
  auto* mover = Node::create();
  next->addChild(mover);
  // A move without duration needs just one frame, so a single mainLoop proves that actions are
  // stepped again.
  mover->runAction(engine::MoveBy::create(0.f, Vec2(1, 0)));
  director()->mainLoop();
  EXPECT_EQ(mover->getPosition(), Vec2(1, 0));
}

}  // namespace
