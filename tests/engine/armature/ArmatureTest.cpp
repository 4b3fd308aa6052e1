/*
 * These tests run the real armature code on the shared Director and step whole frames with
 * runFrames, so each expected time is a frame count and not a clock reading. A fixture loads one
 * exported armature file and puts a scene on stage. Its helper adds an armature whose callbacks
 * append to a single list. The cases then play a movement, run frames and compare that list, or
 * check geometry and failed creation. The Director must be reset before each case, because its
 * frame counter gives the numbers in the list.
 */
#include "engine/armature/Armature.h"

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/TestEnv.h"

namespace {

using engine::Director;
using engine::Vec2;
using engine::armature::Armature;
using engine::armature::ArmatureDataManager;
using engine::armature::Bone;
using engine::armature::MovementEventType;

class ArmatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    scene_ = engine::Scene::create();
    Director::getInstance()->runWithScene(scene_);
    // A fatal assertion in SetUp makes gtest skip the test body, so no case runs without the
    // "hero_a" data.
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
        testenv::sourceDir() + "/tests/fixtures/engine/armature/hero_a.ExportJson"));
  }
  // The callbacks set by stage() hold this fixture's address, so the Director is reset while seen
  // still exists.
  void TearDown() override { Director::getInstance()->reset(); }

  // An armature on the stage recording "<frame>:<event>" lines.
  Armature* stage() {
    Armature* a = Armature::create("hero_a");
    EXPECT_TRUE(a);
    scene_->addChild(a);
    a->getAnimation()->setMovementEventCallFunc(
        [this](Armature*, MovementEventType type, const std::string& id) {
          // Indexed by the enum's numeric value, so the order here must match the order of the
          // enumerators.
          static const char* names[] = {"start", "complete", "loop"};
          seen.push_back(std::to_string(Director::getInstance()->getTotalFrames()) + ":" +
                         names[static_cast<int>(type)] + " " + id);
        });
    a->getAnimation()->setFrameEventCallFunc([this](Bone*, const std::string& name, int, int) {
      seen.push_back(std::to_string(Director::getInstance()->getTotalFrames()) + ":" + name);
    });
    return a;
  }

  engine::Scene* scene_ = nullptr;
  // Movement and frame events share one list, so a comparison also checks their order relative to
  // each other.
  std::vector<std::string> seen;
};

TEST_F(ArmatureTest, AtSixtyFramesASecondTheEventFiresAtItsFrameAndTheMovementCompletesAtThirty) {
  Armature* a = stage();
  a->getAnimation()->play("attack");
  Director::getInstance()->runFrames(40);
  // Frames are counted after each frame's work: the n-th frame reports n - 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"0:start attack", "11:go", "29:complete attack"}));
}

TEST_F(ArmatureTest, APausedArmatureFiresNothingUntilResumed) {
  Armature* a = stage();
  a->getAnimation()->play("attack");
  Director::getInstance()->runFrames(5);
  a->pause();
  Director::getInstance()->runFrames(60);
  EXPECT_EQ(seen, (std::vector<std::string>{"0:start attack"}));
  // The five frames before the pause count towards the movement. The event due at 11 is pushed
  // back by the 60 paused frames to 71, and the completion from 29 to 89. The last frame run is
  // 94, so both fit.
  a->resume();
  Director::getInstance()->runFrames(30);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "71:go");
}

TEST_F(ArmatureTest, ALoopingMovementReportsLoopCompleteEveryCycle) {
  Armature* a = stage();
  a->getAnimation()->play("stand");  // 20 frames, looping
  // 61 frames report 0 to 60, which takes in the cycle ends at 19, 39 and 59 but not the one at
  // 79. A new cycle reports no second "start".
  Director::getInstance()->runFrames(61);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"0:start stand", "19:loop stand", "39:loop stand", "59:loop stand"}));
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "stand");
}

TEST_F(ArmatureTest, AnArmatureOffStageDoesNotAdvance) {
  // No parent holds this armature, so the RefPtr keeps it alive while frames run.
  engine::RefPtr<Armature> a(Armature::create("hero_a"));
  ASSERT_TRUE(a);
  a->getAnimation()->play("attack");
  Director::getInstance()->runFrames(40);
  EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 0);
}

TEST_F(ArmatureTest, ACallbackMayRemoveTheArmature) {
  Armature* a = stage();
  bool removed = false;
  a->getAnimation()->setMovementEventCallFunc([&](Armature* arm, MovementEventType type, const std::string&) {
    if (type == MovementEventType::COMPLETE) {
      // The removal happens inside the armature's own callback, while its animation is still being
      // stepped. Afterwards the test asks only the flag and the scene, since a may be gone.
      arm->removeFromParent();
      removed = true;
    }
  });
  a->getAnimation()->play("attack");
  Director::getInstance()->runFrames(40);
  EXPECT_TRUE(removed);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, CollisionBodiesGiveAHitBoxThatFollowsTheNode) {
  Armature* a = stage();
  a->setPosition(Vec2(300, 100));
  a->setScaleX(-1);  // mirrored, as a unit facing left
  engine::Rect box = a->getColliderBoundingBox();
  // The body box (-30..30, 0..120) and the weapon hanging at (40, 40..60).
  EXPECT_NEAR(box.getMinX(), -30, 1e-3);
  // The box stays in the armature's own space: with the mirroring applied it would span -50 to 30.
  // Callers have to convert it themselves.
  EXPECT_NEAR(box.getMaxX(), 50, 1e-3);
  EXPECT_NEAR(box.getMaxY(), 120, 1e-3);
  ASSERT_EQ(a->getColliderBodies().size(), 2u);
  const auto& body = a->getColliderBodies()[0]->vertices;
  // Position and scale enter here: 300 + 30 * -1 = 270, and 100 + 0 = 100.
  Vec2 world = a->convertToWorldSpace(Vec2(body[1].x, body[1].y));  // (30, 0) in node space
  EXPECT_NEAR(world.x, 270, 1e-3);
  EXPECT_NEAR(world.y, 100, 1e-3);
}

TEST_F(ArmatureTest, CreatingAnUnloadedArmatureGivesNullAndALogLine) {
  engine::LogCapture capture;
  EXPECT_EQ(Armature::create("never_loaded"), nullptr);
  EXPECT_TRUE(capture.contains("no animation data named \"never_loaded\""));
}

}  // namespace
