// The result windows: the reply's rewards and heroes, the stars, the
// counting labels and the order in which the panels appear.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "App/GameLayer.h"
#include "CampaignFixture.h"
#include "Data/DB/RewardDB.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/LevelPool.h"
#include "Fight/FightResult.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/UIMask.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using campaignfx::CampaignTest;

namespace {

// Returning the document by value works because rapidjson documents can be moved but not copied.
// Parse copies the strings into the document's own memory, so the result does not depend on the
// text staying alive. No parse error is reported to the caller, so the literals passed in have to
// be valid JSON.
rapidjson::Document parse(const char* text) {
  rapidjson::Document doc;
  doc.Parse(text);
  return doc;
}

// A dynamic_cast of a null pointer gives null, so an absent widget and a widget of another type
// both come back as "<missing>". A wrong name then shows up as a readable mismatch in EXPECT_EQ
// instead of a crash.
std::string textOf(FightResult* r, const std::string& name) {
  auto* text = dynamic_cast<engine::ui::Text*>(r->find(name));
  return text ? text->getString() : "<missing>";
}

TEST_F(CampaignTest, TheResultAddsUpTheRewardsAndListsTheHeroesOfTheReply) {
  // This has to come before create: the reply carries no star count, so the 2 expected below can
  // come only from the pool.
  LevelPool::getInstance()->insertCommonLevel(1003, 2, 1);
  RewardDB rows(1003);
  // The expected sums depend on the sample reward table, so the test stops here if checkpoint 1003
  // no longer has its four rows.
  ASSERT_EQ(rows.getRowCount(), 4);
  // the reply names reward rows of two runs; the second run only its item
  rapidjson::Document reply = parse(R"({"check_point_id": 1003, "rewards": [[9, 10, 11, 12], [12, 404]],
                                        "heros": {"1": {}, "3": {}, "x": {}}})");
  engine::RefPtr<FightResult> result = FightResult::create(reply);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->isSuccess());
  EXPECT_EQ(result->stars, 2);  // what the level pool now holds
  EXPECT_EQ(result->gold, 160);
  EXPECT_EQ(result->userExp, 6);
  EXPECT_EQ(result->heroExp, 30);
  // Id 12 stands in both runs of the reply, yet the expected map holds a single 5005.
  EXPECT_EQ(result->items, (std::map<int, int>{{5005, 1}}));
  // The key "x" is not a number and must be left out without disturbing heroes 1 and 3.
  EXPECT_EQ(result->heroIds, (std::vector<int>{1, 3}));
  EXPECT_TRUE(log.contains("unknown reward 404"));
  EXPECT_NE(result->find("again_button"), nullptr);
}

TEST_F(CampaignTest, AReplyWithoutCheckPointShowsTheFailureWindow) {
  // Three different ways to lack a usable checkpoint: an object without the member, a root that is
  // not an object at all, and a member of the wrong type, a string instead of a number. Each still
  // has to produce a window rather than null.
  for (const char* text : {R"({"energy": 40})", "null", R"({"check_point_id": "1003"})"}) {
    rapidjson::Document reply = parse(text);
    engine::RefPtr<FightResult> result = FightResult::create(reply);
    ASSERT_TRUE(result) << text;
    EXPECT_FALSE(result->isSuccess()) << text;
    EXPECT_NE(result->find("lost_title_label"), nullptr) << text;
    // The absence of this button tells the two layouts apart; the success test looks for the same
    // name and expects to find it.
    EXPECT_EQ(result->find("again_button"), nullptr) << text;
  }
}

TEST_F(CampaignTest, LabelsCountUpInTenthsAndEndOnThePlusTotal) {
  rapidjson::Document reply = parse(R"({"check_point_id": 1003, "rewards": []})");
  engine::RefPtr<FightResult> result = FightResult::create(reply);
  ASSERT_TRUE(result);
  struct Case {
    int total;
    std::vector<std::string> shown;
  };
  // The step is a tenth of the total in whole numbers, but at least 1. For 35 it is 3, and after
  // 33 the next value, 36, would pass the total, so "+35" is shown. For 5 the division gives 0, so
  // the count goes by ones and the fifth tick reaches the total. For 0 the first tick is already
  // the last.
  const Case cases[] = {{35, {"3", "6", "9", "12", "15", "18", "21", "24", "27", "30", "33", "+35"}},
                        {5, {"1", "2", "3", "4", "+5"}},
                        {0, {"+0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    result->gold = c.total;
    // The three totals share one window, so showUserInfo has to start the count afresh after gold
    // is replaced. Writing the field directly spares the test a reward row for each total.
    result->showUserInfo();
    std::vector<std::string> seen;
    // The empty check must come first because back() on an empty vector is undefined. The limit of
    // 40 ends the loop if the plus sign never comes; the longest case needs 12 ticks.
    for (int tick = 0; tick < 40 && (seen.empty() || seen.back()[0] != '+'); ++tick) {
      result->runGoldLabelAction(0);
      seen.push_back(textOf(result.get(), "gold_number_label"));
    }
    EXPECT_EQ(seen, c.shown);
  }
}

TEST_F(CampaignTest, StarsLightTheMiddleImageFirst) {
  rapidjson::Document reply = parse(R"({"check_point_id": 1003})");
  // Rows are star counts and columns are images 1 to 3. One star lights image 2, the second adds
  // image 1 and the third adds image 3.
  const bool lit[4][3] = {
      {false, false, false}, {false, true, false}, {true, true, false}, {true, true, true}};
  for (int stars = 0; stars <= 3; ++stars) {
    // Every pass stores a new count for the same checkpoint and then builds a new window, so the
    // test also relies on the later count replacing the earlier one.
    LevelPool::getInstance()->insertCommonLevel(1003, stars, 1);
    engine::RefPtr<FightResult> result = FightResult::create(reply);
    ASSERT_TRUE(result);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(result->find("star_" + std::to_string(k) + "_image")->isVisible(), lit[stars][k - 1])
          << stars << " stars, image " << k;
    }
  }
}

TEST_F(CampaignTest, TheSuccessWindowShowsItsPanelsInSequence) {
  rapidjson::Document reply = parse(R"({"check_point_id": 1003, "rewards": [[9, 12]], "heros": {"1": {}}})");
  FightResult* result = FightResult::create(reply);
  ASSERT_NE(result, nullptr);
  // The sequence runs on frames, so the window has to be in the scene for step() to move it along.
  // The tests that only read a freshly built window leave this out.
  scene->addChild(result);
  auto visible = [result](const char* name) { return result->find(name)->isVisible(); };
  EXPECT_FALSE(visible("number_show_panel"));
  EXPECT_FALSE(visible("Panel_item"));
  step(33);  // 0.5 s
  EXPECT_TRUE(visible("number_show_panel"));
  EXPECT_TRUE(visible("button_panel"));
  // Each stop checks a panel that must still be hidden as well as those already shown; without
  // that, a window opening everything at once would pass. The stops lie 33, 93 and 183 frames
  // after the start.
  EXPECT_FALSE(visible("Panel_hero"));
  step(60);
  EXPECT_TRUE(visible("Panel_hero"));
  EXPECT_FALSE(visible("Panel_item"));
  step(90);
  EXPECT_TRUE(visible("Panel_item"));
  EXPECT_TRUE(visible("item_1_panel"));
  EXPECT_EQ(textOf(result, "gold_number_label"), "+160");
  // Rows 9 and 12 bring the full 160 gold but no hero experience, so the hero's label ends on zero
  // while the gold label does not.
  EXPECT_EQ(textOf(result, "1_exp_number_label"), "EXP +0");
  EXPECT_TRUE(visible("touxiang_1_panel"));
  EXPECT_FALSE(visible("touxiang_2_panel"));
}

TEST_F(CampaignTest, AnArenaWinShowsThreeStarsAndNoRewards) {
  give({{1, 10, 1, 1}, {3, 10, 1, 1}});
  engine::RefPtr<PVPFightResult> win = PVPFightResult::create(true, {1, 3});
  ASSERT_TRUE(win);
  scene->addChild(win.get());
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(win->find("star_" + std::to_string(k) + "_image")->isVisible());
  // The arena window does have this button but hides it, unlike the failure window, where find
  // returns null. Checking for null here would fail.
  EXPECT_FALSE(win->find("again_button")->isVisible());
  EXPECT_EQ(win->heroIds, (std::vector<int>{1, 3}));
  // the campaign's sequence, ending with nothing gained and no items
  step(33 + 60 + 90);
  EXPECT_TRUE(win->find("Panel_hero")->isVisible());
  EXPECT_TRUE(win->find("touxiang_2_panel")->isVisible());
  EXPECT_FALSE(win->find("touxiang_3_panel")->isVisible());
  // By this frame the campaign window with an item has opened its item panel, so hidden here means
  // skipped, not merely late.
  EXPECT_FALSE(win->find("Panel_item")->isVisible());
  EXPECT_EQ(textOf(win.get(), "gold_number_label"), "+0");
  EXPECT_EQ(textOf(win.get(), "user_experience_label"), "+0");
  EXPECT_EQ(textOf(win.get(), "1_exp_number_label"), "EXP +0");
  // The win window leaves the scene before the loss is built; the RefPtr still holds it until the
  // test ends.
  win->removeFromParent();
  engine::RefPtr<PVPFightResult> loss = PVPFightResult::create(false, {1});
  ASSERT_TRUE(loss);
  EXPECT_NE(loss->find("lost_title_label"), nullptr);
}

TEST_F(CampaignTest, AtGuideStageSevenTheNextButtonIsTheOnlyWayOnAndLeadsToStageEight) {
  // The city under the battle, with the side menu's pull button registered.
  engine::RefPtr<GameLayer> cityLayer(GameLayer::getInstance());
  scene->addChild(cityLayer.get(), 0);
  auto* pull = engine::ui::Button::create();
  pull->setName("right_button_down");
  pull->setContentSize(engine::Size(80, 40));
  pull->setPosition(engine::Vec2(960, 560));
  cityLayer->addChild(pull);
  // The later city step needs to know which button to point at, so it is registered before the
  // result window can lead there.
  UINewBee::getInstance()->getNewbeeEightIcon(pull);
  // The field holds the last stage completed, so 6 means that stage 7 is now running. It must be
  // set before the window is created, because the mask is expected without a single frame passing.
  GuideStagePool::getInstance()->stage = 6;

  rapidjson::Document reply = parse(R"({"check_point_id": 1003, "rewards": []})");
  FightResult* result = FightResult::create(reply);
  ASSERT_NE(result, nullptr);
  scene->addChild(result, 10);
  auto* mask = dynamic_cast<UIMask*>(result->getChildByTag(UINewBee::kMaskTag));
  ASSERT_NE(mask, nullptr) << "step 74";
  EXPECT_EQ(mask->getLocalZOrder(), UINewBee::kOverlayZOrder);
  engine::ui::Widget* next = result->find("next_button");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->getChildByTag(UINewBee::kHandTag), nullptr);
  const engine::Size size = next->getContentSize();
  // The mask tests points in world space, so the middle of the button, given in its own
  // coordinates, is converted first.
  EXPECT_TRUE(
      mask->showAreaContainsPoint(next->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2))));
  // The button panel is hidden at first and opens after half a second; 40 frames get past that, so
  // the refused tap below is due to the mask and not to a hidden button.
  step(40);  // the buttons appear
  EXPECT_FALSE(engine::input::tapWidget("again_button")) << "the mask takes every other tap";

  EXPECT_TRUE(engine::input::tapWidget("next_button"));
  // One tap has to do everything at once, as no frame is stepped before these checks: clear the
  // mask and the hand, save the stage and open the next step on the city.
  EXPECT_EQ(result->getChildByTag(UINewBee::kMaskTag), nullptr);
  EXPECT_EQ(next->getChildByTag(UINewBee::kHandTag), nullptr);
  EXPECT_EQ(GuideStagePool::getInstance()->stage, 7) << "stage 7 saved";
  // Step 80 on the city the battle returns to.
  auto* cityMask = dynamic_cast<UIMask*>(cityLayer->getChildByTag(UINewBee::kMaskTag));
  ASSERT_NE(cityMask, nullptr);
  // The position is used without conversion because the button is a direct child of the city
  // layer, which must therefore stay at the scene's origin.
  EXPECT_TRUE(cityMask->showAreaContainsPoint(pull->getPosition()));
  EXPECT_NE(cityLayer->getChildByTag(UINewBee::kBubbleTag), nullptr);
}

TEST_F(CampaignTest, OutsideGuideStageSevenTheResultWindowHasNoGuideSteps) {
  // With stage 7 already completed the guide has nothing to show here, and the tap on the same
  // button must leave the saved stage at 7 instead of advancing it.
  GuideStagePool::getInstance()->stage = 7;
  rapidjson::Document reply = parse(R"({"check_point_id": 1003, "rewards": []})");
  FightResult* result = FightResult::create(reply);
  ASSERT_NE(result, nullptr);
  scene->addChild(result, 10);
  EXPECT_EQ(result->getChildByTag(UINewBee::kMaskTag), nullptr);
  step(40);
  EXPECT_TRUE(engine::input::tapWidget("next_button"));
  EXPECT_EQ(GuideStagePool::getInstance()->stage, 7);
}

}  // namespace
