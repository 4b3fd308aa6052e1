// Labels drawn by the SDL backend: TrueType text in the system's Chinese
// font fitted into the box the engine measures, and bitmap text from the
// pages of a ".fnt" file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/base/Console.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using rendertest::at;
using rendertest::near;

using rendertest::kBlack;

// Pixels drawn (not black) inside and outside the world rectangle `box`;
// a pixel counts as inside when any part of it overlaps the box.
struct Split {
  int inside = 0, outside = 0;
};
Split splitByBox(const engine::Image& image, const engine::Rect& box) {
  Split s;
  for (int py = 0; py < image.height; ++py) {
    for (int px = 0; px < image.width; ++px) {
      Color4B c = image.pixel(px, py);
      if (c.r == 0 && c.g == 0 && c.b == 0) continue;
      float x = static_cast<float>(px), y = static_cast<float>(image.height - 1 - py);  // pixel's lower left
      bool overlaps =
          x + 1 > box.getMinX() && x < box.getMaxX() && y + 1 > box.getMinY() && y < box.getMaxY();
      (overlaps ? s.inside : s.outside)++;
    }
  }
  return s;
}

engine::Rect worldBox(const engine::Node* node) {
  return node->getNodeToWorldTransform().applyToRect(
      engine::Rect(engine::Vec2::ZERO, node->getContentSize()));
}

TEST(LabelPixel, TrueTypeChineseTextDrawsInsideItsMeasuredBoxOnly) {
  rendertest::OffscreenFrame frame(240, 120);
  ASSERT_TRUE(frame.ok()) << frame.error();
  ASSERT_FALSE(frame.renderer().getDefaultFontPath().empty())
      << "no Chinese font (scripts/setup.sh installs one)";
  struct Case {
    const char* text;
    float size;
    float scale;
  };
  const Case cases[] = {{"登录", 40, 1}, {"登录 Login", 24, 1}, {"登录", 20, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    frame.scene()->removeAllChildren();
    engine::Label* label = engine::Label::createWithTTF(c.text, "fonts/missing.ttf", c.size);
    label->setPosition(120, 60);
    label->setScale(c.scale);
    frame.scene()->addChild(label);
    engine::Image image = frame.draw();
    Split split = splitByBox(image, worldBox(label));
    EXPECT_GT(split.inside, 50) << "the text is drawn";
    EXPECT_EQ(split.outside, 0) << "nothing outside the measured box";
  }
}

TEST(LabelPixel, TextColourAndAlignmentPlaceTheGlyphs) {
  rendertest::OffscreenFrame frame(300, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::Label* label =
      engine::Label::createWithTTF("登", "", 30, engine::Size(200, 40), engine::TextHAlignment::RIGHT);
  label->setTextColor(Color4B(255, 0, 0, 255));
  label->setPosition(150, 50);  // box 50..250
  frame.scene()->addChild(label);
  engine::Image image = frame.draw();
  Split left = splitByBox(image, engine::Rect(0, 0, 200, 100));
  Split right = splitByBox(image, engine::Rect(215, 30, 35, 40));
  EXPECT_GT(right.inside, 30);
  EXPECT_EQ(left.inside, 0);
  // Every drawn pixel is a shade of red.
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    ASSERT_EQ(image.rgba[i + 1], 0);
    ASSERT_EQ(image.rgba[i + 2], 0);
  }
}

TEST(LabelPixel, AUiTextWidgetDrawsLikeALabelInItsNodeColour) {
  rendertest::OffscreenFrame frame(200, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::ui::Text* text = engine::ui::Text::create("进入游戏", "fonts/FZY4JW--GB1-0.ttf", 24);
  text->setColor(engine::Color3B(0, 255, 0));
  text->setPosition(Vec2(100, 50));
  frame.scene()->addChild(text);
  engine::Image image = frame.draw();
  Split split = splitByBox(image, worldBox(text));
  EXPECT_GT(split.inside, 50);
  EXPECT_EQ(split.outside, 0);
}

TEST(LabelPixel, WithoutAnyFontTheTextIsSkippedWithOneLogLine) {
  rendertest::OffscreenFrame frame(100, 60);
  ASSERT_TRUE(frame.ok()) << frame.error();
  frame.renderer().setDefaultFontPath("");
  engine::LogCapture log;
  // The line is written once per font name for the process: a name of its own.
  static int run = 0;
  const std::string font = "fonts/none-" + std::to_string(++run) + ".ttf";
  frame.scene()->addChild(engine::Label::createWithTTF("登录", font, 20));
  EXPECT_EQ(rendertest::nonUniformPixels(frame.draw(3)), 0u);
  EXPECT_EQ(log.count("no font for \"" + font + "\" and no default font"), 1u);
}

// A two-glyph font: '1' is a red 10 x 24 block, '2' a blue 14 x 24 block.
std::string writeDigitsFont() {
  std::string dir = testenv::makeTempSubdir("fnt");
  engine::Image page = testenv::flatImage(32, 32, Color4B(0, 0, 0, 0));
  testenv::fillRect(&page, 0, 0, 10, 24, Color4B(255, 0, 0, 255));
  testenv::fillRect(&page, 12, 0, 14, 24, Color4B(0, 0, 255, 255));
  EXPECT_TRUE(testenv::writePng(dir + "/digits.png", page));
  std::ofstream(dir + "/digits.fnt")
      << "info face=\"digits\" size=24\n"
         "common lineHeight=30 base=24 scaleW=32 scaleH=32 pages=1\n"
         "page id=0 file=\"digits.png\"\n"
         "chars count=2\n"
         "char id=49 x=0 y=0 width=10 height=24 xoffset=0 yoffset=3 xadvance=12 page=0\n"
         "char id=50 x=12 y=0 width=14 height=24 xoffset=1 yoffset=3 xadvance=16 page=0\n";
  return dir + "/digits.fnt";
}

TEST(LabelPixel, BitmapTextIsDrawnGlyphByGlyphFromItsPage) {
  rendertest::OffscreenFrame frame(200, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::Label* label = engine::Label::createWithBMFont(writeDigitsFont(), "12");
  label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  label->setPosition(50, 20);  // a 28 x 30 box; the glyphs' tops 3 below its top (y 50)
  frame.scene()->addChild(label);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 55, 35), Color4B(255, 0, 0, 255)));  // '1' over x 50..60, y 23..47
  EXPECT_TRUE(near(at(image, 61, 35), kBlack));                   // its advance leaves a gap
  EXPECT_TRUE(near(at(image, 70, 35), Color4B(0, 0, 255, 255)));  // '2' from x 63
  EXPECT_TRUE(near(at(image, 55, 48.5f), kBlack));                // above the glyphs
  EXPECT_TRUE(near(at(image, 55, 21), kBlack));                   // below them
  label->setColor(engine::Color3B(0, 255, 255));                  // tint: red becomes black
  EXPECT_TRUE(near(at(frame.draw(), 55, 35), kBlack));
}

}  // namespace
