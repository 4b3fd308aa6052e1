// Widgets drawn by the SDL backend, built from layout text as screens build
// them: images stretched or in nine slices, buttons by state with their
// title, loading bars, check boxes and panel backgrounds.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Console.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UIResources.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using rendertest::at;
using rendertest::near;

using rendertest::kBlack;
const Color4B kCorner(250, 200, 0, 255);
const Color4B kMiddle(0, 120, 255, 255);

// 30 x 30: a 10-pixel yellow frame around a blue middle.
std::string framedPicture() {
  // The static initialiser writes the picture on the first call only; later calls just return the
  // path.
  static const std::string path = [] {
    engine::Image image = testenv::flatImage(30, 30, kCorner);
    // A 10 x 10 block starting at (10, 10) leaves a border 10 wide on all four sides.
    testenv::fillRect(&image, 10, 10, 10, 10, kMiddle);
    std::string p = testenv::tempDir() + "widgets/framed.png";
    EXPECT_TRUE(testenv::writePng(p, image));
    return p;
  }();
  return path;
}

// Wraps the given root object in a complete layout file and loads it. The stream is a temporary,
// so the file is closed before it is read. A failed load is reported here but null is still
// returned, since a fatal assertion cannot be used in a function that returns a value.
engine::ui::Widget* fromLayout(const std::string& rootJson) {
  std::string file = testenv::makeTempSubdir("layout") + "/window.json";
  std::ofstream(file) << "{\"version\":1,\"root\":" << rootJson << "}";
  engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(file);
  EXPECT_NE(root, nullptr);
  return root;
}

TEST(WidgetPixel, NineSlicesKeepTheCornersWhereStretchingWouldWidenThem) {
  rendertest::OffscreenFrame frame(240, 120);
  ASSERT_TRUE(frame.ok()) << frame.error();
  const std::string pic = framedPicture();
  // Both views show the same 30 x 30 picture at 100 x 60 and differ only in slicing. Anchored at
  // the lower left, they cover x 10..110 and 130..230, both at y 20..80. The path goes into the
  // JSON unescaped, so it must hold no quotes or backslashes.
  engine::ui::Widget* root = fromLayout(
      "{\"type\":\"Layout\",\"size\":[240,120],\"children\":["
      "{\"type\":\"ImageView\",\"name\":\"sliced\",\"image\":\"" +
      pic +
      "\",\"scale9\":true,\"capInsets\":[10,10,10,10],\"size\":[100,60],\"anchor\":[0,0],\"position\":[10,20]"
      "},"
      "{\"type\":\"ImageView\",\"name\":\"stretched\",\"image\":\"" +
      pic + "\",\"size\":[100,60],\"anchor\":[0,0],\"position\":[130,20]}]}");
  frame.scene()->addChild(root);
  engine::Image image = frame.draw();
  // Nine slices: the frame stays 10 wide, the middle fills 80 x 40.
  EXPECT_TRUE(near(at(image, 15, 50), kCorner));
  // Twelve pixels in from the left edge: already past the 10 pixel frame, but still yellow if the
  // picture were stretched.
  EXPECT_TRUE(near(at(image, 22, 50), kMiddle));
  // Five pixels above the lower edge at 20, and the next sample is twelve above it, which tests
  // the frame's height in the same way.
  EXPECT_TRUE(near(at(image, 60, 25), kCorner));
  EXPECT_TRUE(near(at(image, 60, 32), kMiddle));
  EXPECT_TRUE(near(at(image, 105, 75), kCorner));
  // Stretched: the frame grows with the picture (100 / 30 wide: 33 pixels).
  EXPECT_TRUE(near(at(image, 130 + 25, 50), kCorner));
  // The stretched middle runs from about 33 to 67 pixels into the picture, so 50 is well inside
  // it.
  EXPECT_TRUE(near(at(image, 130 + 50, 50), kMiddle));
  EXPECT_TRUE(near(at(image, 5, 5), kBlack));
}

TEST(WidgetPixel, AButtonShowsItsStateImageAndItsTitle) {
  rendertest::OffscreenFrame frame(200, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  const std::string dir = testenv::tempDir() + "widgets/";
  ASSERT_TRUE(testenv::writeFlatPng(dir + "normal.png", 120, 50, Color4B(0, 160, 0, 255)));
  ASSERT_TRUE(testenv::writeFlatPng(dir + "pressed.png", 120, 50, Color4B(160, 0, 0, 255)));
  ASSERT_TRUE(testenv::writeFlatPng(dir + "disabled.png", 120, 50, Color4B(90, 90, 90, 255)));
  engine::ui::Button* button =
      engine::ui::Button::create(dir + "normal.png", dir + "pressed.png", dir + "disabled.png");
  button->setTitleText("进入");
  button->setTitleFontSize(24);
  button->setTitleColor(engine::Color3B(255, 255, 255));
  button->setPosition(Vec2(100, 50));
  frame.scene()->addChild(button);
  engine::Image image = frame.draw();
  // The 120 x 50 button is centred on (100, 50) and covers x 40..160, y 25..75. This point is five
  // pixels inside its corner, clear of the title.
  EXPECT_TRUE(near(at(image, 45, 30), Color4B(0, 160, 0, 255)));
  // The title: white pixels about the middle, none near the edges.
  int white = 0;
  // The normal image has no red at all, so a high red value can only come from the white title.
  for (int y = 40; y < 60; ++y) {
    for (int x = 70; x < 130; ++x) white += at(image, static_cast<float>(x), static_cast<float>(y)).r > 200;
  }
  // A low bar out of the 1200 pixels scanned, so the exact shapes of the glyphs do not matter.
  EXPECT_GT(white, 20);
  button->setHighlighted(true);
  EXPECT_TRUE(near(at(frame.draw(), 45, 30), Color4B(160, 0, 0, 255)));
  // The highlight is cleared first, so that the grey below comes from the disabled state alone.
  button->setHighlighted(false);
  button->setEnabled(false);
  EXPECT_TRUE(near(at(frame.draw(), 45, 30), Color4B(90, 90, 90, 255)));
}

TEST(WidgetPixel, ALoadingBarShowsItsPercentFromItsSide) {
  rendertest::OffscreenFrame frame(200, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  const std::string pic = testenv::tempDir() + "widgets/bar.png";
  ASSERT_TRUE(testenv::writeFlatPng(pic, 100, 20, Color4B(255, 80, 0, 255)));
  engine::ui::LoadingBar* bar = engine::ui::LoadingBar::create(pic, 25);
  bar->setPosition(Vec2(100, 50));  // x 50..150
  frame.scene()->addChild(bar);
  engine::Image image = frame.draw();
  // A quarter of the 100 pixel bar fills x 50..75, so 70 is lit and 80 is not.
  EXPECT_TRUE(near(at(image, 70, 50), Color4B(255, 80, 0, 255)));
  EXPECT_TRUE(near(at(image, 80, 50), kBlack));
  bar->setDirection(engine::ui::LoadingBar::Direction::RIGHT);
  image = frame.draw();
  // From the right the same quarter fills x 125..150, so 140 is lit and 120 is not.
  EXPECT_TRUE(near(at(image, 140, 50), Color4B(255, 80, 0, 255)));
  EXPECT_TRUE(near(at(image, 120, 50), kBlack));
}

TEST(WidgetPixel, ACheckBoxDrawsItsCrossOnlyWhenSelected) {
  rendertest::OffscreenFrame frame(100, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  const std::string dir = testenv::tempDir() + "widgets/";
  ASSERT_TRUE(testenv::writeFlatPng(dir + "box.png", 40, 40, Color4B(200, 200, 200, 255)));
  // Transparent except for the red centre, so the box must show through around the mark.
  engine::Image cross = testenv::flatImage(40, 40, Color4B(0, 0, 0, 0));
  testenv::fillRect(&cross, 15, 15, 10, 10, Color4B(255, 0, 0, 255));
  ASSERT_TRUE(testenv::writePng(dir + "cross.png", cross));
  engine::ui::CheckBox* box = engine::ui::CheckBox::create(dir + "box.png", "", dir + "cross.png");
  box->setPosition(Vec2(50, 50));
  frame.scene()->addChild(box);
  // Sampled at the centre, where the mark would be, to show that it is absent before selection.
  EXPECT_TRUE(near(at(frame.draw(), 50, 50), Color4B(200, 200, 200, 255)));
  box->setSelected(true);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 50, 50), Color4B(255, 0, 0, 255)));
  // The box covers 30..70 and the mark's red only 45..55, so this point lies under the transparent
  // part of the cross.
  EXPECT_TRUE(near(at(image, 35, 35), Color4B(200, 200, 200, 255)));
}

TEST(WidgetPixel, APanelDrawsItsBackgroundColourAtItsOpacity) {
  rendertest::OffscreenFrame frame(100, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::ui::Widget* root = fromLayout(
      "{\"type\":\"Layout\",\"size\":[60,40],\"position\":[20,30],"
      "\"backgroundColor\":[255,255,255],\"backgroundOpacity\":128}");
  frame.scene()->addChild(root);
  engine::Image image = frame.draw();
  // White at opacity 128 over black gives 255 * 128 / 255 = 128 in each channel.
  EXPECT_TRUE(near(at(image, 50, 50), Color4B(128, 128, 128, 255)));
  // The panel covers x 20..80, so 10 is just outside it.
  EXPECT_TRUE(near(at(image, 10, 50), kBlack));
}

TEST(WidgetPixel, AMissingPictureDrawsNothingAndIsReportedOnce) {
  rendertest::OffscreenFrame frame(100, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::LogCapture log;
  engine::ui::ImageView* view = engine::ui::ImageView::create("widgets/none.png");
  // Without a picture to take a size from, the view gets one here, so it has an area in which
  // something could wrongly be drawn.
  view->setContentSize(engine::Size(50, 50));
  view->setPosition(Vec2(50, 50));
  frame.scene()->addChild(view);
  // Zero means that the whole frame is a single colour, with no placeholder drawn.
  EXPECT_EQ(rendertest::nonUniformPixels(frame.draw(5)), 0u);
  // An exact count, so a message repeated by a later lookup of the same name would fail the test.
  EXPECT_EQ(log.count("TextureCache: image not found: \"widgets/none.png\""), 1u);
}

}  // namespace
