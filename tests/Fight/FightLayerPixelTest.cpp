// A campaign battle of a fixed seed drawn off screen by the SDL backend at
// the default frame size: the packaged art and layouts draw without a
// renderer error, and the battle shows.
#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "engine/base/Console.h"
#include "engine/renderer/Renderer.h"
#include "support/render/OffscreenFrame.h"

namespace {

// What the renderer logs when a picture, a font or a frame read fails.
bool rendererComplained(const engine::LogCapture& log) {
  return log.contains("TextureCache:") || log.contains("TrueTypeText:") || log.contains("Renderer:");
}

class FightLayerPixel : public campaignfx::CampaignTest {};

TEST_F(FightLayerPixel, ABattleOfAFixedSeedDrawsItsFieldUnitsAndHud) {
  rendertest::OffscreenFrame frame(1280, 720, 1024, 615);
  ASSERT_TRUE(frame.ok()) << frame.error();
  scene = frame.scene();
  give(campaignfx::strongTeam());
  FightLayer* layer = start(1008, campaignfx::idsOf(campaignfx::strongTeam()), 1);
  ASSERT_NE(layer, nullptr);
  engine::LogCapture renderLog;
  engine::Image early = frame.draw(2);
  engine::Image later = frame.draw(240);  // walked in, fighting
  EXPECT_FALSE(rendererComplained(renderLog));
  ASSERT_EQ(early.width, 1280);
  EXPECT_GT(rendertest::nonUniformPixels(early), 100000u) << "not a blank frame";
  EXPECT_GT(frame.renderer().getDrawCalls(), 0);
  // The units moved between the two frames.
  size_t changed = 0;
  for (size_t i = 0; i < early.rgba.size(); i += 4) changed += early.rgba[i] != later.rgba[i];
  EXPECT_GT(changed, 1000u);
  if (const char* dir = std::getenv("VELTO_SCREENSHOT_DIR")) {
    testenv::writePng(std::string(dir) + "/battle.png", later);
  }
}

}  // namespace
