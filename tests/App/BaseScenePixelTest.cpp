// The login scene as the application starts it, drawn off screen by the SDL
// backend at the default frame size.
#include <gtest/gtest.h>

#include "App/AppDelegate.h"
#include "App/BaseScene.h"
#include "View/Widget/UIManager.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "support/render/OffscreenFrame.h"

namespace {

TEST(BaseScenePixel, TheLoginSceneDrawsWithoutARendererError) {
  rendertest::OffscreenFrame frame(1280, 720, AppDelegate::kDesignWidth, AppDelegate::kDesignHeight);
  ASSERT_TRUE(frame.ok()) << frame.error();
  AppDelegate::setupSearchPaths();
  engine::LogCapture log;
  LoginScene* login = LoginScene::create();
  ASSERT_NE(login, nullptr);
  engine::Director::getInstance()->replaceScene(login);
  engine::Image image = frame.draw(30);
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), login);
  EXPECT_FALSE(log.contains("TextureCache:") || log.contains("TrueTypeText:") || log.contains("Renderer:"));
}

}  // namespace
