// The window mask and the grey renderer drawn by the SDL backend: the mask
// darkens everything but its hole; greyed nodes show their luminance.
#include <gtest/gtest.h>

#include "View/Widget/GrayRender.h"
#include "View/Widget/UIMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using rendertest::at;
using rendertest::near;

// SetUp covers the whole frame with this colour, so it is also what a test expects wherever the
// mask draws nothing.
const Color4B kWhite(255, 255, 255, 255);
// White under black at opacity 150: 255 * (255 - 150) / 255.
const Color4B kDimmed(105, 105, 105, 255);

// Each test gets its own 300 by 200 frame with a white layer already in the scene. A mask added
// later is drawn over that layer, so its darkening can be read straight from the pixels.
class UIMaskPixel : public ::testing::Test {
 protected:
  // The assertion comes first because a fatal failure leaves SetUp at once, before a frame that
  // could not be built is asked for its scene.
  void SetUp() override {
    ASSERT_TRUE(frame.ok()) << frame.error();
    frame.scene()->addChild(engine::LayerColor::create(kWhite, 300, 200));
  }
  rendertest::OffscreenFrame frame{300, 200};
};

TEST_F(UIMaskPixel, ARectangularHoleIsClearInsideAndDarkOutside) {
  UIMask* mask = UIMask::create();
  mask->setShowRectArea(engine::Rect(100, 50, 80, 60));
  frame.scene()->addChild(mask);
  engine::Image image = frame.draw();
  // The hole spans x 100 to 180 and y 50 to 110. These points lie inside it, two of them only 1 or
  // 2 pixels from opposite corners, and the next loop probes 2 pixels beyond each side.
  for (Vec2 p : {Vec2(101, 51), Vec2(140, 80), Vec2(178, 108)}) {
    EXPECT_TRUE(near(at(image, p.x, p.y), kWhite)) << p.x << "," << p.y;
  }
  for (Vec2 p : {Vec2(98, 80), Vec2(182, 80), Vec2(140, 48), Vec2(140, 112), Vec2(5, 5), Vec2(295, 195)}) {
    EXPECT_TRUE(near(at(image, p.x, p.y), kDimmed)) << p.x << "," << p.y;
  }
}

TEST_F(UIMaskPixel, ACircularHoleFollowsTheShownPosition) {
  UIMask* mask = UIMask::create();
  mask->setShowArea(Circle(Vec2(80, 100), 40));
  frame.scene()->addChild(mask);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 80, 100), kWhite));
  EXPECT_TRUE(near(at(image, 80 + 26, 100 + 26), kWhite));   // 36.8 from the centre
  // This point is still inside the 80 by 80 square around the circle, since 31 is less than 40, so
  // a square hole would fail here.
  EXPECT_TRUE(near(at(image, 80 + 31, 100 + 31), kDimmed));  // 43.8 from it
  // An image holds the frame it was drawn from, so the move shows only after another draw.
  mask->setShowPosition(Vec2(220, 100));
  image = frame.draw();
  EXPECT_TRUE(near(at(image, 80, 100), kDimmed));
  EXPECT_TRUE(near(at(image, 220, 100), kWhite));
}

TEST_F(UIMaskPixel, ABlankMaskDrawsNothing) {
  frame.scene()->addChild(UIMask::createBlank());
  EXPECT_TRUE(near(at(frame.draw(), 150, 100), kWhite));
}

TEST(GrayRenderPixel, AGreyedTreeDrawsInGreyUntilTheStandardProgramIsBack) {
  rendertest::OffscreenFrame frame(100, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  const std::string path = testenv::tempDir() + "grey/green.png";
  ASSERT_TRUE(testenv::writeFlatPng(path, 40, 40, Color4B(0, 255, 0, 255)));
  engine::Node* group = engine::Node::create();
  engine::Sprite* sprite = engine::Sprite::create(path);
  sprite->setPosition(50, 50);
  group->addChild(sprite);
  frame.scene()->addChild(group);
  // Only the parent is greyed while the pixels belong to its child sprite, so this also checks
  // that greying reaches descendants.
  GrayRender::getInstance()->addGray(group);
  // Pure green keeps only the green weight of the luminance: 149.7, rounded to 150 in all three
  // channels.
  EXPECT_TRUE(near(at(frame.draw(), 50, 50), Color4B(150, 150, 150, 255)));  // 0.587 * 255
  GrayRender::getInstance()->removeGray(group);
  EXPECT_TRUE(near(at(frame.draw(), 50, 50), Color4B(0, 255, 0, 255)));
}

}  // namespace
