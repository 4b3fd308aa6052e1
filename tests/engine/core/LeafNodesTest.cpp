// Sprite, Label, ProgressTimer, ClippingNode and DrawNode.
#include <gtest/gtest.h>

#include <fstream>

#include "CoreTestSupport.h"
#include "engine/base/Console.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/DrawNode.h"
#include "engine/core/Label.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using engine::Size;
using engine::Vec2;

// Makes the directories first. `path` needs a '/', since what precedes the last one is taken as
// the directory. The temporary stream closes at the end of the statement, so the file is complete
// when the caller loads it.
void writeBytes(const std::string& path, const std::string& bytes) {
  engine::FileUtils::createDirectories(path.substr(0, path.rfind('/')));
  std::ofstream(path, std::ios::binary) << bytes;
}

// Builds the first 29 bytes of a PNG, enough to carry the size but no pixels: 16 bytes of
// signature, IHDR length and name, then width and height as four big-endian bytes each, then the
// rest of IHDR. A width of 120 becomes 00 00 00 78. The explicit string lengths keep the embedded
// zero bytes.
std::string pngHeader(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {w, h}) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
  }
  return s + std::string("\x08\x06\0\0\0", 5);
}

// Builds a JPEG up to its frame header, with no picture data. A reader has to step over the APP0
// segment, and then finds the height before the width: 300 x 200 gives 00 c8 01 2c. The frame
// header's length of 17 leaves 10 bytes after the width, which the zeros cover.
std::string jpegHeader(int w, int h) {
  std::string s("\xff\xd8\xff\xe0\x00\x04\x00\x00", 8);  // SOI, a 4-byte APP0
  s += std::string("\xff\xc0\x00\x11\x08", 5);
  s.push_back(static_cast<char>(h >> 8));
  s.push_back(static_cast<char>(h & 0xff));
  s.push_back(static_cast<char>(w >> 8));
  s.push_back(static_cast<char>(w & 0xff));
  return s + std::string(12, '\0');
}

class LeafNodes : public coretest::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    root_ = testenv::makeTempSubdir("leaf");
    // Names are looked up under the temporary directory alone. FileUtils is a shared instance, so
    // TearDown resets it to keep this path from reaching other tests.
    engine::FileUtils::getInstance()->setSearchPaths({root_});
  }
  void TearDown() override {
    engine::FileUtils::getInstance()->reset();
    DirectorTest::TearDown();
  }
  std::string root_;
};

TEST_F(LeafNodes, SpriteTakesThePictureSizeFoundThroughTheSearch) {
  writeBytes(root_ + "hero/a.png", pngHeader(120, 64));
  writeBytes(root_ + "hero/b.jpg", jpegHeader(300, 200));
  auto* png = engine::Sprite::create("hero/a.png");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->getContentSize(), Size(120, 64));
  EXPECT_EQ(png->getTexturePath(), root_ + "hero/a.png");
  EXPECT_EQ(png->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  auto* jpg = engine::Sprite::create("hero/b.jpg");
  ASSERT_NE(jpg, nullptr);
  EXPECT_EQ(jpg->getContentSize(), Size(300, 200));
  auto* part = engine::Sprite::create("hero/a.png", engine::Rect(0, 0, 10, 20));
  EXPECT_EQ(part->getContentSize(), Size(10, 20));
}

// Two failures with different results: a name that isn't found gives no sprite, a file that can't
// be measured gives a sprite of size zero. A failed setTexture leaves the old file name in place.
TEST_F(LeafNodes, SpriteOfAMissingOrUnreadablePictureIsLogged) {
  engine::LogCapture capture;
  EXPECT_EQ(engine::Sprite::create("no/such.png"), nullptr);
  EXPECT_TRUE(capture.contains("no/such.png"));
  writeBytes(root_ + "broken.png", "not a picture");
  auto* broken = engine::Sprite::create("broken.png");
  ASSERT_NE(broken, nullptr);  // the file exists: shown with no size
  EXPECT_EQ(broken->getContentSize(), Size::ZERO);
  EXPECT_TRUE(capture.contains("cannot read the size"));
  EXPECT_FALSE(broken->setTexture("gone.png"));
  EXPECT_EQ(broken->getFileName(), "broken.png");
}

TEST_F(LeafNodes, BitmapFontLabelsMeasureWithTheFontsAdvances) {
  writeBytes(root_ + "fonts/num.fnt",
             "info face=\"num\" size=32 bold=0\n"
             "common lineHeight=40 base=30 scaleW=256 scaleH=256 pages=1\n"
             "char id=45 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=12 page=0\n"
             "char id=49 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=20 page=0\n"
             "char id=50 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=22 page=0\n");
  auto* label = engine::Label::createWithBMFont("fonts/num.fnt", "-12");
  EXPECT_EQ(label->getFontKind(), engine::Label::FontKind::BMFONT);
  // '-', '1' and '2' advance 12 + 20 + 22 = 54, on one line of 40.
  EXPECT_EQ(label->getContentSize(), Size(54, 40));
  EXPECT_FLOAT_EQ(label->getFontSize(), 32.f);
  label->setString("1\n22");
  // The widest line counts: "22" is 44 against 20 for "1", over two lines of 40.
  EXPECT_EQ(label->getContentSize(), Size(44, 80));
  EXPECT_EQ(label->getStringNumLines(), 2);
  label->setString("9");  // not in the font: the average advance
  // (12 + 20 + 22) / 3 = 18.
  EXPECT_FLOAT_EQ(label->getContentSize().width, 18.f);
  // Laid out again in place: nothing of a longer text stays behind.
  label->setString("22\n1\n-");
  EXPECT_EQ(label->getStringNumLines(), 3);
  label->setString("1");
  EXPECT_EQ(label->getStringNumLines(), 1);
  EXPECT_EQ(label->getContentSize(), Size(20, 40));
}

TEST_F(LeafNodes, TrueTypeLabelsMeasureCjkFullWidthAndWrapAtTheirDimensions) {
  engine::LogCapture capture;
  // With the font file missing, widths are estimated: at size 20 a Chinese character takes 20 and
  // an ASCII one 10, so these four take 60. Both labels name the same font, which is logged once.
  auto* label = engine::Label::createWithTTF("玩家+3", "fonts/missing.ttf", 20);
  auto* again = engine::Label::createWithTTF("x", "fonts/missing.ttf", 20);
  EXPECT_EQ(capture.count("fonts/missing.ttf"), 1u);
  EXPECT_FLOAT_EQ(label->getContentSize().width, 60.f);
  EXPECT_EQ(label->getStringLength(), 4);
  EXPECT_FLOAT_EQ(again->getContentSize().width, 10.f);
  // The two Chinese characters fill 40 of the 45; '+' would make 50, so it moves to a second line.
  // The box keeps the set width, while the height of 0 lets it grow to two lines of 25.
  label->setDimensions(45, 0);
  EXPECT_EQ(label->getStringNumLines(), 2);
  EXPECT_EQ(label->getContentSize(), Size(45, 50));
  label->setTextColor(engine::Color4B(1, 2, 3, 4));
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
  EXPECT_EQ(label->getTextColor(), engine::Color4B(1, 2, 3, 4));
  EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
  label->setString(std::string("\xff\xfe", 2));  // broken UTF-8 counts byte by byte
  EXPECT_EQ(label->getStringLength(), 2);
}

TEST_F(LeafNodes, ProgressBarsShowTheirPercentageFromTheMidpoint) {
  writeBytes(root_ + "bar.png", pngHeader(200, 20));
  auto* bar = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
  ASSERT_NE(bar, nullptr);
  bar->setType(engine::ProgressTimer::Type::BAR);
  // Only the width follows the percentage: 25% of 200 is 50, at full height. The midpoint is the
  // end that stays fixed, so x = 0 starts the strip at 0 and x = 1 starts it at 200 - 50 = 150.
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setPercentage(25);
  EXPECT_EQ(bar->getVisibleBarRect(), engine::Rect(0, 0, 50, 20));
  bar->setMidpoint(Vec2(1, 0.5f));
  EXPECT_EQ(bar->getVisibleBarRect(), engine::Rect(150, 0, 50, 20));
  bar->setPercentage(140);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);
  bar->setPercentage(-1);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);
  engine::LogCapture capture;
  EXPECT_EQ(engine::ProgressTimer::create(nullptr), nullptr);
  EXPECT_TRUE(capture.contains("null sprite"));
}

TEST_F(LeafNodes, ProgressActionsEndExactlyOnTheirTarget) {
  writeBytes(root_ + "bar.png", pngHeader(200, 20));
  auto* scene = engine::Scene::create();
  director()->runWithScene(scene);
  auto* bar = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
  scene->addChild(bar);
  bar->setPercentage(10);
  bar->runAction(engine::ProgressTo::create(0.5f, 70));
  // A frame lasts 1/60 s, so 0.5 s is 30 frames; after 15 the bar is halfway, 10 + 60 / 2 = 40.
  director()->runFrames(15);
  EXPECT_NEAR(bar->getPercentage(), 40.f, 1e-3f);
  director()->runFrames(15);
  // Compared exactly: summed frame times mustn't leave the bar just short of 70.
  EXPECT_EQ(bar->getPercentage(), 70.f);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
  bar->runAction(engine::ProgressFromTo::create(0.1f, 100, 0));
  director()->runFrames(6);
  EXPECT_EQ(bar->getPercentage(), 0.f);

  engine::LogCapture capture;
  auto* plain = engine::Node::create();
  scene->addChild(plain);
  plain->runAction(engine::ProgressTo::create(0.1f, 50));
  director()->runFrames(6);
  EXPECT_TRUE(capture.contains("not a ProgressTimer"));
}

TEST_F(LeafNodes, DrawNodeRecordsItsPrimitivesAndKnowsWhatTheyCover) {
  auto* draw = engine::DrawNode::create();
  const engine::Color4F red(1, 0, 0, 1);
  draw->drawSolidRect(Vec2(-50, -20), Vec2(50, 20), red);
  draw->drawSolidCircle(Vec2(200, 0), 10, red);
  draw->drawPolygon({Vec2(300, 0), Vec2(340, 0), Vec2(320, 40)}, red, 1, red);
  draw->drawSegment(Vec2(0, 100), Vec2(100, 100), 2, red);
  ASSERT_EQ(draw->getPrimitives().size(), 4u);
  EXPECT_EQ(draw->getPrimitives()[0].kind, engine::DrawPrimitive::Kind::SolidRect);
  struct Case {
    Vec2 p;
    bool inside;
  };
  // Points on both sides of each shape's edge. (300, 39) is within the triangle's bounding box but
  // outside its sides, and (50, 101) is off the segment's line yet within its thickness.
  for (Case c : {Case{{0, 0}, true},
                 {{49, 19}, true},
                 {{51, 0}, false},
                 {{205, 5}, true},
                 {{211, 0}, false},
                 {{320, 10}, true},
                 {{300, 39}, false},
                 {{50, 101}, true},
                 {{50, 103}, false}}) {
    EXPECT_EQ(draw->containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  }
  EXPECT_EQ(draw->getDrawnBounds().getMinX(), -50.f);
  engine::LogCapture capture;
  // Two vertices are refused and nothing is recorded, so the count stays at four.
  draw->drawPolygon({Vec2(0, 0), Vec2(1, 1)}, red, 0, red);
  EXPECT_EQ(draw->getPrimitives().size(), 4u);
  EXPECT_TRUE(capture.contains("at least 3 vertices"));
  draw->clear();
  EXPECT_TRUE(draw->getPrimitives().empty());
  EXPECT_FALSE(draw->containsPoint(Vec2(0, 0)));
}

TEST_F(LeafNodes, ClippingNodeShowsItsChildrenOnlyWhereTheStencilAllows) {
  auto* scene = engine::Scene::create();
  director()->runWithScene(scene);
  auto* stencil = engine::DrawNode::create();
  stencil->drawSolidRect(Vec2(-10, -10), Vec2(10, 10), engine::Color4F(1, 1, 1, 1));
  stencil->setPosition(100, 100);
  auto* clip = engine::ClippingNode::create(stencil);
  clip->setPosition(50, 0);
  scene->addChild(clip);

  // The stencil's position is relative to the clipping node: 50 + 100 puts its centre at world
  // (150, 100), so the square covers x 140 to 160 and y 90 to 110.
  EXPECT_TRUE(clip->isPointShown(Vec2(150, 100)));
  EXPECT_FALSE(clip->isPointShown(Vec2(100, 100)));
  clip->setInverted(true);  // a hole: everything but the stencil shows
  EXPECT_FALSE(clip->isPointShown(Vec2(150, 100)));
  EXPECT_TRUE(clip->isPointShown(Vec2(100, 100)));

  // The stencil lives and runs with the clipping node.
  EXPECT_TRUE(stencil->isRunning());
  stencil->runAction(engine::MoveBy::create(0.1f, Vec2(0, 30)));
  director()->runFrames(6);
  // Asks about the stencil itself, whatever the inversion, which is still on here.
  EXPECT_TRUE(clip->isPointInStencil(Vec2(150, 130)));
  std::vector<std::string> drawn;
  auto* probe = coretest::Probe::create(nullptr, &drawn);
  probe->setName("child");
  clip->addChild(probe);
  director()->mainLoop();
  EXPECT_EQ(drawn, (std::vector<std::string>{"child"}));

  // Removal drops the scene's reference, so this one keeps the node alive for the checks after it.
  engine::RefPtr<engine::ClippingNode> keep(clip);
  clip->removeFromParent();
  EXPECT_FALSE(stencil->isRunning());
  EXPECT_EQ(clip->getAlphaThreshold(), 1.f);
}

}  // namespace
