// The instruction bubble: its text from configuration text without ever
// using it as a format, cut on a character boundary; its side, position and
// slide; the pointing hand on a target; touches passing through it.
#include "View/UI/UIAuthorGuide.h"

#include <gtest/gtest.h>

#include "Data/DB/GuideCheckDB.h"
#include "View/UI/GuideFixture.h"
#include "engine/base/Utf8.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;
using guidefx::GuideTest;

// Text handling is tested first on formatText alone, with plain strings and no scene. The other
// tests create bubbles by configuration id, add them to GameLayer and advance them with frames.
// What is read before the first frame is the start of the slide, and what is read after it is the
// end. The hand is a child of the target rather than of the bubble, so it is looked up through the
// target.
TEST(UIAuthorGuideText, ConfigurationTextIsSubstitutedNeverFormatted) {
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "字";  // 300 bytes
  struct Case {
    std::string text;
    std::string shown;
  };
  // The cut counts bytes: 255 / 3 is exactly 85 characters. With a leading "a", 84 characters end
  // at byte 253 and one more would end at 256, so the text stops at 1 + 252. In "%%s" the pair of
  // percent signs is consumed first, which leaves the s as plain text.
  const Case cases[] = {
      {"点击%s这里", "点击这里"},
      {"%s%s", "%s"},  // one argument: only the first is replaced
      {"100%%", "100%"},
      {"%n%d%x %", "%n%d%x %"},
      {"%%s", "%s"},
      {"", ""},
      {chinese, chinese.substr(0, 255)},  // 85 whole characters
      {"a" + chinese, "a" + chinese.substr(0, 252)},
  };
  for (const Case& c : cases) {
    const std::string shown = UIAuthorGuide::formatText(c.text);
    EXPECT_EQ(shown, c.shown) << c.text;
    EXPECT_LE(shown.size(), UIAuthorGuide::kMaxTextBytes);
    // The length check alone would accept a text that ends in the middle of a character.
    EXPECT_TRUE(engine::utf8::isValid(shown)) << "cut inside a character";
  }
}

TEST_F(GuideTest, TheBubbleShowsItsRowsTextOnItsSideAndSlidesToItsPosition) {
  struct Case {
    int id;
    int side;
    Vec2 at;
    std::string text;
  };
  const Case cases[] = {
      {kBubbleDrawBuilding, 1, Vec2(420, 330), "点击这里进入抽卡"},
      {kBubbleCampaignBuilding, 0, Vec2(380, 300), "点击进入战役"},
      {50, 0, Vec2(100, 200), "恭喜获得100%的奖励"},
      {51, 1, Vec2(100, 200), "%n%d%x%"},
  };
  for (const Case& c : cases) {
    UIAuthorGuide* bubble = UIAuthorGuide::create(c.id, nullptr);
    ASSERT_NE(bubble, nullptr) << c.id;
    GameLayer::getInstance()->addChild(bubble);
    // The root stands at its final position from the start. Only the panel inside it slides, so
    // the positions below are relative to the root.
    EXPECT_EQ(bubble->getRoot()->getPosition(), c.at) << c.id;
    engine::ui::Widget* shown = bubble->getShownPanel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), c.side == 0 ? "talk_left_panel" : "talk_right_panel");
    engine::ui::Widget* other = engine::ui::Helper::seekWidgetByName(
        bubble->getRoot(), c.side == 0 ? "talk_right_panel" : "talk_left_panel");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(bubble->getShownLabel()->getString(), c.text);
    // It starts its own width beside the position and arrives in 0.1 s.
    const float width = shown->getContentSize().width;
    EXPECT_EQ(shown->getPositionX(), c.side == 0 ? -width : width);
    frames(6);
    EXPECT_EQ(shown->getPosition(), Vec2(0, 0));
    // Leaves the layer without this bubble before the next row creates its own.
    bubble->removeFromParent();
  }
}

TEST_F(GuideTest, AnUnknownBubbleIsEmptyAndLogged) {
  // An id without a row still gives a bubble, not null. The log is what reveals the missing row.
  UIAuthorGuide* bubble = UIAuthorGuide::create(4242, nullptr);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->getText(), "");
  EXPECT_TRUE(log.contains("no guide_check row 4242"));
}

TEST_F(GuideTest, TheHandSitsAtTheTargetsCentreAndTouchesPassThroughTheBubble) {
  auto* target = button(GameLayer::getInstance(), "target", Vec2(420, 330), engine::Size(120, 80));
  UIAuthorGuide* bubble = UIAuthorGuide::create(kBubbleDrawBuilding, target);
  ASSERT_NE(bubble, nullptr);
  GameLayer::getInstance()->addChild(bubble, 999);
  engine::Node* hand = target->getChildByTag(UIAuthorGuide::kHandTag);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->getLocalZOrder(), UIAuthorGuide::kHandZOrder);
  // In the target's own coordinates: half of 120 by 80, not the (420, 330) where the target
  // stands.
  EXPECT_EQ(hand->getPosition(), Vec2(60, 40));
  EXPECT_FLOAT_EQ(hand->getAnchorPoint().y, 0.4f);
  // One frame more than the slide needed above, so the bubble has arrived before the tap.
  frames(7);
  EXPECT_TRUE(engine::input::tapWidget("target")) << "the bubble over the button takes no touch";
  EXPECT_EQ(pressed.size(), 1u);

  // A hand only; a second one replaces the first.
  UIAuthorGuide::createBybtn(target);
  // One child means that the old hand was removed, not covered by the new one.
  EXPECT_EQ(target->getChildrenCount(), 1u);
  EXPECT_NE(target->getChildByTag(UIAuthorGuide::kHandTag), hand);
}

}  // namespace
