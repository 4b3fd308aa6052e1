// The draw hall and the city store drawn off screen by the SDL backend from
// the packaged layouts and placeholder art: they draw without a renderer
// error, their panels lie where their layouts put them (the windows stand
// at their bottom-left), and a sold-out goods shows its mark.
#include <gtest/gtest.h>

#include <string>

#include "App/GameLayer.h"
#include "Data/Pool/ShopPool.h"
#include "View/UI/UICityStore.h"
#include "View/UI/UILuckDraw.h"
#include "View/Widget/UIManager.h"
#include "engine/base/Console.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Color4B;
using rendertest::at;
using rendertest::keep;
using rendertest::near;

bool rendererComplained(const engine::LogCapture& log) {
  return log.contains("TextureCache:") || log.contains("TrueTypeText:") || log.contains("Renderer:");
}

class ShopScreensPixel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame.ok()) << frame.error();
    engine::FileUtils::getInstance()->setSearchPaths({"velto"});
    frame.scene()->addChild(GameLayer::getInstance());
  }
  rendertest::OffscreenFrame frame{1024, 615};
};

TEST_F(ShopScreensPixel, TheDrawHallsPanelsStandWhereItsLayoutPutsThem) {
  engine::LogCapture log;
  UILuckDraw* hall = UILuckDraw::create();
  ASSERT_NE(hall, nullptr);
  UIManager::getInstance()->pushUI(hall);
  const engine::Image image = frame.draw(2);
  keep(image, "luck_draw.png");
  EXPECT_FALSE(rendererComplained(log));
  // panel backgrounds (#3a2840) beside their children, on the hall's backdrop (#2a1830)
  for (float x : {50.0f, 372.0f, 694.0f})
    EXPECT_TRUE(near(at(image, x, 300), Color4B(0x3a, 0x28, 0x40, 255))) << x;
  EXPECT_TRUE(near(at(image, 352, 300), Color4B(0x2a, 0x18, 0x30, 255)));
  // the gold panel's card back (#604070)
  EXPECT_TRUE(near(at(image, 190, 360), Color4B(0x60, 0x40, 0x70, 255)));
}

TEST_F(ShopScreensPixel, ASoldOutGoodsShowsItsMark) {
  ShopPool::getInstance()->insertNormalShop(1, {{1, false}, {2, true}});
  engine::LogCapture log;
  UICityStore* store = UICityStore::create(false);
  ASSERT_NE(store, nullptr);
  UIManager::getInstance()->pushUI(store);
  const engine::Image image = frame.draw(2);
  keep(image, "city_store.png");
  EXPECT_FALSE(rendererComplained(log));
  const Color4B soldOut(0xa0, 0x20, 0x20, 255);
  // slot 2 of the layout's first row holds goods 2, bought; slot 1 goods 1
  EXPECT_TRUE(near(at(image, 37 + 325 + 150, 340 + 65), soldOut));
  EXPECT_FALSE(near(at(image, 37 + 150, 340 + 65), soldOut, 30));
  EXPECT_FALSE(store->getSlots()[2]->isVisible()) << "two goods, six slots";
}

}  // namespace
