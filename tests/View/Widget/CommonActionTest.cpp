// The stock animations, run frame by frame at 1/60 s.
#include "View/Widget/CommonAction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

// Gives each test a reset director and a running scene with one plain node. One frame is run
// before the node is made, so the frames a test counts start after the scene is in place.
class CommonActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director()->reset();
    scene = engine::Scene::create();
    director()->runWithScene(scene);
    director()->runFrames(1);
    node = engine::Node::create();
    scene->addChild(node);
  }
  void TearDown() override { director()->reset(); }
  static engine::Director* director() { return engine::Director::getInstance(); }
  static void frames(int n) { director()->runFrames(n); }

  engine::Scene* scene = nullptr;
  engine::Node* node = nullptr;
};

}  // namespace

TEST_F(CommonActionTest, OpeningScalesFromZeroToOneInFourTenthsThenCallsDone) {
  int done = 0;
  CommonAction::runScaleEaseOutAction(node, [&] { ++done; });
  EXPECT_EQ(node->getScale(), 0);
  // 0.4 s is 24 frames. The checks stand at 23 and 25, one frame to each side, so rounding in the
  // summed frame times cannot decide the result.
  frames(23);
  EXPECT_EQ(done, 0);
  frames(2);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(node->getScale(), 1);
  CommonAction::runScaleEaseOutAction(node, nullptr);  // no callback is fine
  frames(30);
  EXPECT_FLOAT_EQ(node->getScale(), 1);
}

TEST_F(CommonActionTest, ClosingScalesToZeroInThirtyFiveHundredthsThenCallsDone) {
  int done = 0;
  CommonAction::runScaleEaseInAction(node, [&] { ++done; });
  // 0.35 s is 21 frames, checked one frame before and one after.
  frames(20);
  EXPECT_EQ(done, 0);
  frames(2);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(node->getScale(), 0);
}

TEST_F(CommonActionTest, FloatingTextsRiseFadeAndRemoveThemselves) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, which lets calls with
    // different arguments share one table.
    void (*run)(engine::Node*);
    int framesAlive;  // still on the scene after this many frames
    float rise;       // total upward move
  };
  // Each animation must end within the four frames that follow framesAlive: the first is still
  // there after 35 frames and gone by 39.
  const Case cases[] = {
      {"move and fade", [](engine::Node* n) { CommonAction::runMoveAndFadeOutAction(n); }, 35, 60},
      {"scale and fade", [](engine::Node* n) { CommonAction::runScaleAndFadeAction(n, 1.5f); }, 41, 55},
      {"scale in and fade", [](engine::Node* n) { CommonAction::runScaleInAndFadeOutAction(n); }, 65, 30},
  };
  for (const auto& c : cases) {
    // The animation takes the node off the scene. This reference keeps it alive afterwards, so its
    // parent, position and opacity can still be read.
    engine::RefPtr<engine::Node> n(engine::Node::create());
    n->setPosition(10, 20);
    scene->addChild(n);
    c.run(n);
    frames(c.framesAlive);
    EXPECT_EQ(n->getParent(), scene) << c.name;
    frames(4);
    EXPECT_EQ(n->getParent(), nullptr) << c.name;
    EXPECT_NEAR(n->getPositionY(), 20 + c.rise, 1e-3) << c.name;
    EXPECT_EQ(n->getOpacity(), 0) << c.name;
  }
}

TEST_F(CommonActionTest, ScaleAndFadeReachesTheGivenScale) {
  CommonAction::runScaleAndFadeAction(node, 1.5f);
  // 18 frames are 0.3 s. The full scale is reached by then, well before the node leaves the scene,
  // which the case above puts after frame 41.
  frames(18);
  EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
}

TEST_F(CommonActionTest, RepeatingAnimationsRunForEver) {
  CommonAction::runHorizonMove(node, 40);
  // One cycle is 120 frames: 60 out to x = 40 and 60 back to 0. The 600 frames further down are
  // five whole cycles, so the node must be at 0 again, and a drift adding up over the cycles would
  // show.
  frames(60);
  EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
  frames(60);
  EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
  frames(600);
  EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
  // A single running action shows that the repeats do not pile up new actions on the node.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

  engine::Node* pulse = engine::Node::create();
  scene->addChild(pulse);
  CommonAction::runFadeInAndOutAction(pulse);
  // The fade has the same 120-frame cycle: gone after 60 frames, fully back after 120.
  frames(60);
  EXPECT_EQ(pulse->getOpacity(), 0);
  frames(60);
  EXPECT_EQ(pulse->getOpacity(), 255);

  engine::Node* blink = engine::Node::create();
  scene->addChild(blink);
  CommonAction::runBlinkAction(blink);
  // The blink's exact rhythm is left open: over 240 frames, or 4 s, the node has to be hidden in
  // some frames and visible in others.
  int hiddenFrames = 0;
  for (int i = 0; i < 240; ++i) {
    frames(1);
    if (!blink->isVisible()) ++hiddenFrames;
  }
  EXPECT_GT(hiddenFrames, 0);
  EXPECT_LT(hiddenFrames, 240);
  EXPECT_EQ(blink->getNumberOfRunningActions(), 1u);
}
