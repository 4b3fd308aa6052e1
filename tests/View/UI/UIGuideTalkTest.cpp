// Stories as the player reads them: one line per mask, a tap for the next,
// `done` once after the last; empty ranges, missing lines, the first line on
// a given parent.
#include "View/UI/UIGuideTalk.h"

#include <gtest/gtest.h>

#include "View/UI/GuideFixture.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::Vec2;
using guidefx::GuideTest;

// The line on screen: the talk under the topmost mask of `parent`.
UIGuideTalk* shownTalk(engine::Node* parent) {
  UIGuideTalk* found = nullptr;
  for (engine::Node* child : parent->getChildren()) {
    if (dynamic_cast<UIMask*>(child) == nullptr) continue;
    for (engine::Node* inner : child->getChildren()) {
      if (auto* talk = dynamic_cast<UIGuideTalk*>(inner)) found = talk;
    }
  }
  return found;
}

TEST_F(GuideTest, AStoryEndingBeforeItStartsShowsNothingAndNeverEnds) {
  int done = 0;
  UIGuideTalk::Show(3, 1, [&] { ++done; });
  UIGuideTalk::Show(3, 2, [&] { ++done; });
  EXPECT_EQ(shownTalk(city), nullptr);
  frames(2);
  engine::input::tap(Vec2(512, 300));
  EXPECT_EQ(done, 0);
}

TEST_F(GuideTest, AStoryOfThreeLinesNeedsThreeTapsAndEndsOnce) {
  int done = 0;
  UIGuideTalk::Show(1, 3, [&] { ++done; });
  struct Line {
    int id;
    const char* talk;
    const char* speaker;
    bool right;
  };
  for (Line line : {Line{1, "敌人来了！", "皇甫仙仙", false}, Line{2, "看我们的！", "苏瑾", true},
                    Line{3, "能量满了！", "皇甫仙仙", false}}) {
    UIGuideTalk* talk = shownTalk(city);
    ASSERT_NE(talk, nullptr) << line.id;
    EXPECT_EQ(talk->getParent()->getLocalZOrder(), UIGuideTalk::kZOrder);
    EXPECT_EQ(talk->getTalkId(), line.id);
    EXPECT_EQ(talk->getTalkText(), line.talk);
    EXPECT_EQ(talk->getSpeakerName(), line.speaker);
    auto* left = engine::ui::Helper::seekWidgetByName(talk->getRoot(), "left_panel");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->isVisible(), !line.right);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(engine::input::tap(Vec2(512, 300))) << "the mask takes the tap";
  }
  EXPECT_EQ(shownTalk(city), nullptr);
  EXPECT_EQ(done, 1);
  engine::input::tap(Vec2(512, 300));
  EXPECT_EQ(done, 1);
}

TEST_F(GuideTest, TheFirstLineGoesToTheGivenParentTheRestToTheRunningScene) {
  auto* battle = engine::Layer::create();
  city->addChild(battle);
  bool done = false;
  UIGuideTalk::showWithUI(battle, 1, 2, [&] { done = true; });
  ASSERT_NE(shownTalk(battle), nullptr);
  EXPECT_EQ(shownTalk(city), nullptr);
  engine::input::tap(Vec2(512, 300));
  EXPECT_EQ(shownTalk(battle), nullptr);
  ASSERT_NE(shownTalk(city), nullptr);
  EXPECT_EQ(shownTalk(city)->getTalkId(), 2);
  engine::input::tap(Vec2(512, 300));
  EXPECT_TRUE(done);
}

TEST_F(GuideTest, MissingLinesAreSkippedAndAStoryOfNoLinesEndsAtOnce) {
  int done = 0;
  UIGuideTalk::Show(3, 5, [&] { ++done; });  // line 4 is missing
  ASSERT_NE(shownTalk(city), nullptr);
  engine::input::tap(Vec2(512, 300));
  ASSERT_NE(shownTalk(city), nullptr);
  EXPECT_EQ(shownTalk(city)->getTalkId(), 5);
  engine::input::tap(Vec2(512, 300));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(log.contains("no guide_talk row 4"));

  // A range far past the table gives up instead of waiting for ever.
  UIGuideTalk::Show(100, 2000000000, [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(shownTalk(city), nullptr);
  EXPECT_TRUE(log.contains("cannot be shown"));
}

TEST_F(GuideTest, TheSpeakersPortraitComesFromItsBigHeadArtWithThePlaceholderWhenMissing) {
  UIGuideTalk* talk = UIGuideTalk::create(2);
  ASSERT_NE(talk, nullptr);
  ASSERT_NE(talk->getShownHead(), nullptr);
  EXPECT_EQ(talk->getShownHead()->getName(), "right_talk_head_image");
  EXPECT_EQ(talk->getShownHead()->getImagePath(), "hero/big_sujin.png");
  // A talk naming a picture the package lacks shows the placeholder.
  UIGuideTalk* missing = UIGuideTalk::create(5);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getShownHead()->getImagePath(), "GUI/image.png");
}

}  // namespace
