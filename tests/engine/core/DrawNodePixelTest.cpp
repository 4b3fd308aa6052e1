// Vector primitives and progress timers drawn by the SDL backend.
#include <gtest/gtest.h>

#include "engine/core/DrawNode.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Scene.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using rendertest::at;
using rendertest::near;

using rendertest::kBlack;

TEST(DrawNodePixel, PrimitivesFillWhatTheyCoverInTheirColour) {
  rendertest::OffscreenFrame frame(200, 150);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::DrawNode* draw = engine::DrawNode::create();
  // The samples use the radius of 20: (40, 58) is 18 from the centre and filled, while (56, 56) is
  // about 22.6 away and stays black.
  draw->drawSolidCircle(Vec2(40, 40), 20, engine::Color4F(1, 0, 0, 1));
  draw->drawSolidRect(Vec2(100, 20), Vec2(140, 60), engine::Color4F(0, 1, 0, 1));
  // The 4 is half the thickness, so the line covers y 116..124: 121 is blue and 126 is black.
  draw->drawSegment(Vec2(20, 120), Vec2(180, 120), 4, engine::Color4F(0, 0, 1, 1));
  draw->drawPolygon({Vec2(150, 80), Vec2(190, 80), Vec2(170, 110)}, engine::Color4F(1, 1, 0, 0.5f), 0,
                    engine::Color4F());
  frame.scene()->addChild(draw);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 40, 40), Color4B(255, 0, 0, 255)));
  EXPECT_TRUE(near(at(image, 40, 58), Color4B(255, 0, 0, 255)));
  EXPECT_TRUE(near(at(image, 56, 56), kBlack));  // the corner of its box is outside the circle
  EXPECT_TRUE(near(at(image, 120, 40), Color4B(0, 255, 0, 255)));
  EXPECT_TRUE(near(at(image, 100, 121), Color4B(0, 0, 255, 255)));
  EXPECT_TRUE(near(at(image, 100, 126), kBlack));
  EXPECT_TRUE(near(at(image, 170, 90), Color4B(128, 128, 0, 255)));  // half transparent yellow
}

// The picture is written on the first call only, and later calls reuse its path. A failed write is
// therefore reported in the test that asked first.
std::string greenBar() {
  static const std::string path = [] {
    std::string p = testenv::tempDir() + "bars/green.png";
    EXPECT_TRUE(testenv::writeFlatPng(p, 100, 40, Color4B(0, 200, 0, 255)));
    return p;
  }();
  return path;
}

TEST(ProgressTimerPixel, AHorizontalBarShowsItsPercentageFromTheMidpoint) {
  rendertest::OffscreenFrame frame(200, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(greenBar()));
  bar->setType(engine::ProgressTimer::Type::BAR);
  // Midpoint x 0 ties the bar to its left edge, and the change rate (1, 0) lets only the width
  // follow the percentage.
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  // The picture is 100 wide, so 30 percent fills x 50..80; the samples at 78 and 82 lie on either
  // side of that end.
  bar->setPercentage(30);
  bar->setPosition(100, 50);  // spans x 50..150
  frame.scene()->addChild(bar);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 52, 50), Color4B(0, 200, 0, 255)));
  EXPECT_TRUE(near(at(image, 78, 50), Color4B(0, 200, 0, 255)));
  EXPECT_TRUE(near(at(image, 82, 50), kBlack));
  EXPECT_TRUE(near(at(image, 140, 50), kBlack));
  bar->setPercentage(0);
  // At 0 percent nothing at all may be drawn, so the whole frame has to stay one colour.
  EXPECT_EQ(rendertest::nonUniformPixels(frame.draw()), 0u);
}

TEST(ProgressTimerPixel, ARadialSweepRunsClockwiseFromTwelveOClock) {
  rendertest::OffscreenFrame frame(200, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create(greenBar()));
  timer->setType(engine::ProgressTimer::Type::RADIAL);
  // A quarter of the turn goes from twelve to three o'clock, which is the upper right part of the
  // box.
  timer->setPercentage(25);
  timer->setPosition(100, 50);  // centre (100, 50), box 50..150 x 30..70
  frame.scene()->addChild(timer);
  const Color4B green(0, 200, 0, 255);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 120, 60), green));   // upper right quarter
  EXPECT_TRUE(near(at(image, 80, 60), kBlack));   // upper left
  EXPECT_TRUE(near(at(image, 120, 40), kBlack));  // lower right
  // The same quarter now runs the other way from twelve o'clock, so green moves to the upper left
  // and the right side is empty again.
  timer->setReverseDirection(true);
  image = frame.draw();
  EXPECT_TRUE(near(at(image, 80, 60), green));
  EXPECT_TRUE(near(at(image, 120, 60), kBlack));
  timer->setPercentage(100);
  image = frame.draw();
  // The points lie 5 units inside the corners of the box. A full sweep has to fill the whole
  // rectangle, not just a circle within it.
  for (Vec2 p : {Vec2(55, 35), Vec2(145, 35), Vec2(55, 65), Vec2(145, 65)}) {
    EXPECT_TRUE(near(at(image, p.x, p.y), green)) << p.x << "," << p.y;
  }
}

}  // namespace
