// Clipping drawn by the SDL backend: the device has no stencil, so the
// renderer cuts the children's triangles against the stencil's shapes.
#include <gtest/gtest.h>

#include "engine/core/ClippingNode.h"
#include "engine/core/DrawNode.h"
#include "engine/core/Scene.h"
#include "engine/ui/Layout.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using rendertest::at;
using rendertest::near;

const Color4B kRed(230, 20, 20, 255);
using rendertest::kBlack;

// As large as the frames used here, so a pixel without red was removed by clipping and not missed
// by the child.
engine::LayerColor* fullRed() { return engine::LayerColor::create(kRed, 200, 150); }

TEST(ClippingNodePixel, ARectangularStencilCutsItsChildrenAtTheRectangle) {
  rendertest::OffscreenFrame frame(200, 150);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::DrawNode* stencil = engine::DrawNode::create();
  // White differs from both the red children and the black background, so a stencil drawn by
  // mistake would show up in the samples.
  stencil->drawSolidRect(Vec2(50, 40), Vec2(150, 100), engine::Color4F(1, 1, 1, 1));
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  clip->addChild(fullRed());
  frame.scene()->addChild(clip);
  engine::Image image = frame.draw();
  struct Sample {
    Vec2 at;
    bool shown;
  };
  // The rectangle spans x 50..150 and y 40..100. The samples lie 1 or 2 units to either side of an
  // edge, such as 51 inside and 48 outside, so the rounding of the edge pixels themselves is not
  // tested. The last one lies far from every edge.
  const Sample samples[] = {{Vec2(51, 41), true},    {Vec2(148, 98), true},  {Vec2(100, 70), true},
                            {Vec2(48, 70), false},   {Vec2(152, 70), false}, {Vec2(100, 38), false},
                            {Vec2(100, 102), false}, {Vec2(5, 5), false}};
  for (const Sample& s : samples) {
    EXPECT_TRUE(near(at(image, s.at.x, s.at.y), s.shown ? kRed : kBlack)) << s.at.x << "," << s.at.y;
  }
  // The stencil itself is not drawn (it is white).
  EXPECT_EQ(rendertest::nonUniformPixels(image) > 0, true);
  EXPECT_FALSE(near(at(image, 100, 70), Color4B(255, 255, 255, 255)));
}

// Every pixel clearly inside the circle shows the background, every one
// clearly outside the children: no cracks, no spill.
void expectHole(const engine::Image& image, Vec2 centre, float radius, const Color4B& hole,
                const Color4B& rest) {
  // Bad pixels are counted and checked once, so a broken picture gives one number instead of up to
  // 30000 failures.
  int bad = 0;
  for (int py = 0; py < image.height; ++py) {
    for (int px = 0; px < image.width; ++px) {
      // Takes the pixel's centre and turns the y axis round, as image rows count down from the
      // top. With a height of 150, row 0 becomes y 149.5 and row 149 becomes 0.5.
      Vec2 p(px + 0.5f, image.height - py - 0.5f);
      float d = p.distance(centre);
      // A band of 1.5 on both sides of the edge is skipped, since the circle is built from
      // straight pieces. For radius 30, distances below 28.5 must show the hole and those above
      // 31.5 the rest.
      if (d < radius - 1.5f && !near(image.pixel(px, py), hole)) ++bad;
      if (d > radius + 1.5f && !near(image.pixel(px, py), rest)) ++bad;
    }
  }
  EXPECT_EQ(bad, 0);
}

TEST(ClippingNodePixel, AnInvertedCircleLeavesAHoleAndAMovedStencilMovesIt) {
  rendertest::OffscreenFrame frame(200, 150);
  ASSERT_TRUE(frame.ok()) << frame.error();
  // Something under the clipping node shows through the hole.
  frame.scene()->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255), 200, 150));
  engine::DrawNode* stencil = engine::DrawNode::create();
  // The circle is drawn around the stencil's own origin, so the hole is placed by setPosition
  // alone.
  stencil->drawSolidCircle(Vec2::ZERO, 30, engine::Color4F(1, 0, 0, 1));
  stencil->setPosition(60, 75);
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  clip->setInverted(true);
  clip->addChild(fullRed());
  frame.scene()->addChild(clip);
  const Color4B blue(0, 0, 255, 255);
  expectHole(frame.draw(), Vec2(60, 75), 30, blue, kRed);
  // Only the stencil moves between the two draws. The whole picture is checked again, so a hole
  // left at the old place would fail as well as a missing new one.
  stencil->setPosition(150, 75);
  expectHole(frame.draw(), Vec2(150, 75), 30, blue, kRed);
}

TEST(ClippingNodePixel, NestedClipsShowOnlyWhereBothAllow) {
  rendertest::OffscreenFrame frame(200, 150);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::DrawNode* outerStencil = engine::DrawNode::create();
  // The outer stencil allows x 0..120 and the inner one 80..200, so only 80..120 passes both. Of
  // the samples, 100 lies in the overlap, 70 only in the outer and 130 only in the inner.
  outerStencil->drawSolidRect(Vec2(0, 0), Vec2(120, 150), engine::Color4F(1, 1, 1, 1));
  engine::DrawNode* innerStencil = engine::DrawNode::create();
  innerStencil->drawSolidRect(Vec2(80, 0), Vec2(200, 150), engine::Color4F(1, 1, 1, 1));
  engine::ClippingNode* outer = engine::ClippingNode::create(outerStencil);
  engine::ClippingNode* inner = engine::ClippingNode::create(innerStencil);
  inner->addChild(fullRed());
  outer->addChild(inner);
  frame.scene()->addChild(outer);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 100, 75), kRed));
  EXPECT_TRUE(near(at(image, 70, 75), kBlack));
  EXPECT_TRUE(near(at(image, 130, 75), kBlack));
}

TEST(ClippingNodePixel, AClippingLayoutShowsItsChildrenOnlyInsideItsRectangle) {
  rendertest::OffscreenFrame frame(200, 150);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::ui::Layout* panel = engine::ui::Layout::create();
  // Placed at (20, 30), the panel covers x 20..100 and y 30..90, which the samples below test from
  // both sides.
  panel->setContentSize(engine::Size(80, 60));
  panel->setPosition(20, 30);
  panel->setClippingEnabled(true);
  engine::LayerColor* child = fullRed();
  child->setPosition(-20, -30);  // covers the whole frame
  panel->addChild(child);
  frame.scene()->addChild(panel);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 21, 31), kRed));
  EXPECT_TRUE(near(at(image, 98, 88), kRed));
  EXPECT_TRUE(near(at(image, 18, 50), kBlack));
  EXPECT_TRUE(near(at(image, 102, 50), kBlack));
  EXPECT_TRUE(near(at(image, 50, 92), kBlack));
  // With clipping off, a point far outside the panel turns red. This shows that the child did
  // reach there and that the black samples came from the clipping.
  panel->setClippingEnabled(false);
  EXPECT_TRUE(near(at(frame.draw(), 150, 120), kRed));
}

}  // namespace
