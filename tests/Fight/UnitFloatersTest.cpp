// The floating numbers and pictures over a unit and the hit-point bar's
// slide: their curves, and the pooled nodes they reuse.
#include "Fight/UnitFloaters.h"

#include <gtest/gtest.h>

#include "FightFixture.h"
#include "engine/base/Console.h"

namespace {

using fightfx::Battlefield;

class UnitFloatersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fightfx::artRoot();
    fightfx::writePng("common/fx_dodge.png", 8, 8);
    floaters = UnitFloaters::create();
    field.layer->addChild(floaters);
  }

  engine::LogCapture log;  // the fixture has no bitmap font: measured without it, logged
  Battlefield field;
  UnitFloaters* floaters = nullptr;
};

TEST_F(UnitFloatersTest, ADamageNumberRisesGrowsToItsPeakFadesAndHides) {
  engine::Label* label = floaters->showText(UnitFloaters::Curve::kDamage, UnitFloaters::Font::kBitmap,
                                            "fonts/fx_numbers.fnt", 0, "-120", 190, 0.7f, 2.0f);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "-120");
  EXPECT_FLOAT_EQ(label->getScale(), 0.7f);
  struct Case {
    int frames;  // from the start, at 60 frames a second
    float y, scale;
    int opacity;
    bool visible;
  };
  const Case cases[] = {
      {12, 190 + 15 * 0.2f / 0.3f, 2.0f, 255, true},  // 0.2 s: at its peak, still rising
      {30, 190 + 15 + 40 * 0.5f, 2.0f, 128, true},    // 0.5 s: half faded, half the second rise
      {43, 245, 2.0f, 0, false},                      // past 0.7 s: over, hidden
  };
  int played = 0;
  for (const Case& c : cases) {
    field.step(c.frames - played);
    played = c.frames;
    EXPECT_NEAR(label->getPositionY(), c.y, 0.6f) << c.frames;
    EXPECT_NEAR(label->getScale(), c.scale, 1e-3f) << c.frames;
    EXPECT_NEAR(label->getOpacity(), c.opacity, 5) << c.frames;
    EXPECT_EQ(label->isVisible(), c.visible) << c.frames;
  }
  EXPECT_EQ(floaters->showing(), 0);
}

TEST_F(UnitFloatersTest, FloatsThatOverlapTakeTheirOwnNodesAndLaterOnesReuseThem) {
  engine::Label* first = floaters->showText(UnitFloaters::Curve::kHeal, UnitFloaters::Font::kBitmap,
                                            "fonts/fx_numbers.fnt", 0, "+5", 210);
  field.step(10);
  engine::Label* second = floaters->showText(UnitFloaters::Curve::kHeal, UnitFloaters::Font::kBitmap,
                                             "fonts/fx_numbers.fnt", 0, "+6", 210);
  engine::Sprite* dodge = floaters->showPicture(UnitFloaters::Curve::kPicture, "common/fx_dodge.png", 230);
  ASSERT_NE(dodge, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(floaters->showing(), 3);
  EXPECT_EQ(floaters->pooled(), 3);
  field.step(70);  // all three are over
  EXPECT_EQ(floaters->showing(), 0);
  // A text in the same font and the same picture come back on the old
  // nodes, as they were at their start; a text in another font is new.
  engine::Label* third = floaters->showText(UnitFloaters::Curve::kHeal, UnitFloaters::Font::kBitmap,
                                            "fonts/fx_numbers.fnt", 0, "+7", 210);
  EXPECT_TRUE(third == first || third == second);
  EXPECT_EQ(third->getString(), "+7");
  EXPECT_TRUE(third->isVisible());
  EXPECT_EQ(third->getOpacity(), 255);
  EXPECT_FLOAT_EQ(third->getPositionY(), 210);
  EXPECT_EQ(floaters->showPicture(UnitFloaters::Curve::kPicture, "common/fx_dodge.png", 230), dodge);
  EXPECT_FLOAT_EQ(dodge->getScale(), 0.0f);  // grows from nothing again
  floaters->showText(UnitFloaters::Curve::kEnergy, UnitFloaters::Font::kTrueType, "fonts/fx.ttf", 20, "+100",
                     180);
  EXPECT_EQ(floaters->pooled(), 4);
  EXPECT_EQ(floaters->showing(), 3);
}

TEST_F(UnitFloatersTest, AMissingPictureShowsNothingAndIsLogged) {
  EXPECT_EQ(floaters->showPicture(UnitFloaters::Curve::kPicture, "common/fx_none.png", 230), nullptr);
  EXPECT_EQ(floaters->pooled(), 0);
  EXPECT_TRUE(log.contains("common/fx_none.png"));
}

TEST_F(UnitFloatersTest, TheBarSlidesToItsNewShareThenHidesAndANewHitRestartsTheSlide) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create());
  field.layer->addChild(bar);
  bar->setPercentage(100);
  bar->setVisible(false);
  floaters->slideBar(bar, 40);
  EXPECT_TRUE(bar->isVisible());
  field.step(9);  // 0.15 s: half way
  EXPECT_NEAR(bar->getPercentage(), 70, 0.5f);
  floaters->slideBar(bar, 20);  // from where it is now
  field.step(18);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 20);
  EXPECT_TRUE(bar->isVisible());
  field.step(28);
  EXPECT_TRUE(bar->isVisible());
  field.step(4);  // just past half a second after the slide
  EXPECT_FALSE(bar->isVisible());
}

}  // namespace
