// The guide controller on small screens made in the test, driven through
// the engine's input API: the highlighting primitives and their one-mask,
// one-bubble rule; one-shot and repeatable steps; steps whose widget is
// missing; stage saves; the staged tour's stages 1, 2, 5, 7 and 8; the level
// and check-point tours; the guide heroes; the hero card presentation.
#include "View/UI/UINewBee.h"

#include <gtest/gtest.h>

#include "App/SceneManager.h"
#include "App/ShellHooks.h"
#include "Data/DB/GuideCheckDB.h"
#include "Net/NetSocket/NetManager.h"
#include "View/UI/GuideFixture.h"
#include "View/UI/UIAuthorGuide.h"
#include "View/UI/UINewHero.h"
#include "View/UI/UIShowHeroCard.h"
#include "View/Widget/TouchHero.h"
#include "engine/core/Action.h"

#include <algorithm>
#include <functional>

namespace {

using engine::Size;
using engine::Vec2;
using guidefx::GuideTest;

TEST_F(GuideTest, AMaskSwallowsTouchesOutsideItsHoleAndPassesThoseInside) {
  engine::Node* root = GameLayer::getInstance();
  auto* target = button(root, "target_button", Vec2(300, 200));
  button(root, "other_button", Vec2(700, 200));
  guide()->AddCircle(target);
  frames(1);

  UIMask* mask = guide()->getGuideMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getParent(), root);
  EXPECT_EQ(mask->getLocalZOrder(), UINewBee::kOverlayZOrder);
  // The hole is the button's own rectangle (the button is centred on its
  // position), with the hand at its centre.
  EXPECT_EQ(mask->getShowRect().origin.x, 250);
  // The test's default button is 100 by 60, so the corner of the hole is at 300 - 50 = 250 and 200
  // - 30 = 170.
  EXPECT_EQ(mask->getShowRect().origin.y, 170);
  EXPECT_EQ(mask->getShowRect().size.width, 100);
  ASSERT_EQ(mask->getChildrenCount(), 2u) << "the dimmed layer and the hand";
  EXPECT_EQ(mask->getChildren()[1]->getPosition(), Vec2(300, 200));

  // tapWidget reports whether the widget took the tap; here the mask swallows it, although the
  // button itself is visible and enabled.
  EXPECT_FALSE(engine::input::tapWidget("other_button"));
  EXPECT_TRUE(engine::input::tapWidget("target_button"));
  EXPECT_TRUE(engine::input::tap(Vec2(251, 171))) << "a corner of the hole";
  // A tap on bare background returns true because the mask took it, yet it adds nothing to
  // pressed. The two entries below come from the tap on the button and the one at 251, 171, a
  // single unit inside the hole's corner.
  EXPECT_TRUE(engine::input::tap(Vec2(10, 10)));
  EXPECT_EQ(pressed, (std::vector<std::string>{"target_button", "target_button"}));
}

TEST_F(GuideTest, AnySequenceOfStepsLeavesAtMostOneMaskAndOneBubble) {
  engine::Node* root = GameLayer::getInstance();
  auto* a = button(root, "a", Vec2(200, 200));
  auto* b = button(root, "b", Vec2(500, 300));
  // This button sits in a window instead of directly on the root, so the steps also have to handle
  // a target with a different parent.
  auto* c = button(panel(root, "window", Vec2(100, 100)), "c", Vec2(50, 50));
  using Step = std::function<void()>;
  const std::vector<Step> steps = {
      [&] { guide()->AddBtnMask(Vec2(10, 10), a); },
      [&] { guide()->AddMask(Vec2(20, 20), b); },
      [&] { guide()->AuthorGuide(kBubbleSideMenu, a); },
      [&] { guide()->AuthorGuideNotMask(kBubbleTapHere, b); },
      [&] { guide()->AddCircle(b); },
      [&] { guide()->AddCirCle_NM_Mask(c); },
      [&] { guide()->AddCirCle_SC_Mask(c); },
      [&] { guide()->AuthorGuide(kBubbleCampaignBuilding, c); },
  };
  // Every step twice in a row, then all of them in another order.
  for (const Step& s : steps) {
    // Running the same step twice catches an overlay that is replaced when the target changes but
    // stacked when it stays the same.
    s();
    s();
    EXPECT_LE(masks(), 1u);
    EXPECT_LE(bubbles(), 1u);
  }
  // The index is tested before it is decremented, so the body sees 7 down to 0 and the unsigned
  // value never wraps inside the loop.
  for (size_t i = steps.size(); i-- > 0;) {
    steps[i]();
    EXPECT_LE(masks(), 1u);
    EXPECT_LE(bubbles(), 1u);
  }
  EXPECT_EQ(masks(), 1u);
  EXPECT_EQ(bubbles(), 1u);
  EXPECT_EQ(b->getChildrenCount(), 1u) << "one hand on b, however often it was pointed at";

  // The last step of the backward walk pointed at a, yet removing the guide from b clears the mask
  // and the bubble: there is one of each for the whole guide, not one per widget. The hand is what
  // belongs to the widget.
  guide()->removeAuthorGuide(b);
  EXPECT_EQ(masks(), 0u);
  EXPECT_EQ(bubbles(), 0u);
  EXPECT_FALSE(hasHand(b));
  frames(1);
  EXPECT_TRUE(engine::input::tapWidget("a")) << "no leftover mask blocks the city";
}

TEST_F(GuideTest, RemovalPrimitivesTakeAwayTheirPartAndNothingElse) {
  engine::Node* root = GameLayer::getInstance();
  auto* a = button(root, "a", Vec2(200, 200));
  guide()->AddCircle(a);
  guide()->AuthorGuideNotMask(kBubbleTapHere, a);
  ASSERT_TRUE(hasHand(a));

  guide()->removeCircle(nullptr);  // nothing to remove from
  // Takes the hand off the widget and leaves the mask and bubble up; the next two removals each
  // peel off one more part, so the order shows what each one is responsible for.
  guide()->removeCircle(a);
  EXPECT_FALSE(hasHand(a));
  EXPECT_EQ(masks(), 1u);
  EXPECT_EQ(bubbles(), 1u);

  guide()->RemoveCircleMask(a);
  EXPECT_EQ(masks(), 0u);
  EXPECT_EQ(bubbles(), 1u) << "the bubble stays until removeAuthorGuide";

  // A null widget means there is no hand to take off; the bubble is still removed.
  guide()->removeAuthorGuide(nullptr);
  EXPECT_EQ(bubbles(), 0u);
  EXPECT_EQ(root->getChildrenCount(), 1u) << "only the button is left";
}

TEST_F(GuideTest, IsDoitMarksAStepAndReportsItAfterwards) {
  // hasDone just looks, while isDoit returns the old state and marks the step in the same call.
  // That is why the first isDoit is false and both calls after it are true.
  EXPECT_FALSE(guide()->hasDone(42));
  EXPECT_FALSE(guide()->isDoit(42));
  EXPECT_TRUE(guide()->hasDone(42));
  EXPECT_TRUE(guide()->isDoit(42));
  // 0 and 999 are the two ends of the valid range, and each starts out as not done.
  EXPECT_FALSE(guide()->isDoit(0));
  EXPECT_FALSE(guide()->isDoit(999));
  // For a code outside the range isDoit answers true, so a caller that runs a step when isDoit is
  // false skips it. Nothing is recorded, which is why hasDone stays false.
  for (int code : {-1, 1000, 123456}) {
    EXPECT_TRUE(guide()->isDoit(code)) << code << " is no step: counted as done";
    EXPECT_FALSE(guide()->hasDone(code));
  }
  EXPECT_TRUE(log.contains("step code 1000 out of range"));
  // The flags live for the run only.
  UINewBee::destroyInstance();
  // The flags belong to the instance: after it is destroyed, the next guide() starts with none
  // set, and step 42 can run again.
  EXPECT_FALSE(guide()->isDoit(42));
}

TEST_F(GuideTest, OneShotStepsRunOnceAndTheRepeatableOnesAgain) {
  // The stage has to be set first, since the steps from 80 on do nothing at any other stage.
  atStage(8);
  const SideMenu menu = sideMenu();
  engine::ui::Button* pull = menu.pull;
  engine::ui::Button* hero = menu.hero;
  // Step 80 shows the pull button's hole each time the city is built.
  for (int i = 0; i < 2; ++i) {
    // Clearing first makes sure that the mask counted below was put up by this pass and is not
    // left from the one before.
    guide()->removeAuthorGuide(pull);
    // No widget is passed: step 80 finds the pull button among those registered by sideMenu().
    guide()->doNewbeeEight(80, nullptr);
    EXPECT_EQ(masks(), 1u) << "80, time " << i;
    EXPECT_TRUE(guide()->getGuideMask()->showAreaContainsPoint(pull->getPosition()));
  }
  // Step 81 removes it on every press; the step it leads to (82) points at
  // the hero button the first time only.
  guide()->doNewbeeEight(81, nullptr);
  ASSERT_EQ(masks(), 1u);
  EXPECT_TRUE(guide()->getGuideMask()->showAreaContainsPoint(hero->getPosition()));
  guide()->doNewbeeEight(80, nullptr);
  guide()->doNewbeeEight(81, nullptr);
  // The mask from step 80 is gone, so 81 did its removal again; no new mask on the hero button
  // means 82 was held back by its done flag.
  EXPECT_EQ(masks(), 0u) << "81 ran again, 82 did not";
  EXPECT_EQ(bubbles(), 0u);
  // Step 83, one-shot: a second press of the hero button leaves a later
  // mask alone.
  guide()->doNewbeeEight(83, hero);
  // The mask is put up between the two calls to step 83. If the step were to run again, it would
  // remove this mask and the count would be 0.
  guide()->AddCircle(pull);
  guide()->doNewbeeEight(83, hero);
  EXPECT_EQ(masks(), 1u);
}

TEST_F(GuideTest, AStepWhoseWidgetIsNotRegisteredLogsAndDoesNothing) {
  atStage(8);
  guide()->doNewbeeEight(82, nullptr);  // the side menu's hero button was never registered
  EXPECT_TRUE(log.contains("step 82 has no widget"));
  EXPECT_EQ(masks(), 0u);
  EXPECT_EQ(bubbles(), 0u);
  // A step that finds no widget must not be marked as done, or it would be lost for the rest of
  // the run. The same step succeeds below once its buttons are registered.
  EXPECT_FALSE(guide()->hasDone(82)) << "the step is still to come";

  engine::Node* root = GameLayer::getInstance();
  // The height of 40 matters: the hole is placed 40 + 20 = 60 below the pull button's y of 500, at
  // 440, and not at the hero button's own y of 400.
  guide()->getNewbeeEightIcon(button(root, "right_button_down", Vec2(900, 500), Size(80, 40)));
  auto* hero = button(root, "city_right_1_button", Vec2(900, 400));
  guide()->getNewbeeEightHeroBtn(hero);
  guide()->doNewbeeEight(82, nullptr);
  ASSERT_EQ(masks(), 1u);
  // The hole lies below the pull button by its height + 20.
  EXPECT_EQ(guide()->getGuideMask()->getShowRect().getMidY(), 500 - 60);
  EXPECT_EQ(bubbles(), 1u);

  // A registered widget of a window that closed is not used any more.
  guide()->removeAuthorGuide(nullptr);
  // The guide still has this button registered from above. Having been registered once is not
  // enough; the button must still be on screen when the step runs.
  hero->removeFromParent();
  guide()->doNewbeeEight(83, nullptr);
  EXPECT_TRUE(log.contains("step 83 has no widget"));
}

TEST_F(GuideTest, EachStageSaveSendsOneRequestAndMovesTheStageAtOnce) {
  NetManager* net = NetManager::getInstance();
  // Other requests may already be queued, so the saves are counted as a difference from this
  // number.
  const size_t before = net->queuedRequestCount();
  EXPECT_EQ(guide()->getNewbeeStage(), 0) << "no stage from the server: no staged step applies";
  for (int stage : {1, 2, 3}) {
    // Saving stage n makes n + 1 the current stage without waiting for a reply: after saving 1, 2
    // and 3 the current stage is 4.
    guide()->SaveNewbeeStage(stage);
    EXPECT_EQ(GuideStagePool::getInstance()->stage, stage);
    EXPECT_EQ(guide()->getNewbeeStage(), stage + 1);
  }
  EXPECT_EQ(net->queuedRequestCount(), before + 3);
  // Saving 2 would give 3, which is behind the current 4, so the stage stays where it is.
  guide()->SaveNewbeeStage(2);
  EXPECT_EQ(guide()->getNewbeeStage(), 4) << "the stage never moves back";
}

TEST_F(GuideTest, StagedStepsRunOnlyAtTheirStage) {
  engine::Node* root = GameLayer::getInstance();
  auto* draw = panel(root, "choujiang_panel_11", Vec2(800, 150));
  atStage(1);
  guide()->doNewbeeOne(20, draw);
  EXPECT_EQ(masks(), 0u) << "step 20 is a stage-2 step";
  EXPECT_FALSE(guide()->hasDone(20));

  // Step 10 needs no widget. It presents the card and also completes stage 1, which is what lets
  // the same call for step 20 work below after doing nothing above.
  guide()->doNewbeeOne(10, nullptr);
  EXPECT_NE(root->getChildByTag(UINewBee::kCardLayerTag), nullptr) << "guide hero 0 is presented";
  EXPECT_EQ(guide()->getNewbeeStage(), 2);
  guide()->doNewbeeOne(20, draw);
  ASSERT_EQ(masks(), 1u);
  // The hole is half a screen left of the building (the city's scroll area
  // is wider than the screen then).
  EXPECT_EQ(guide()->getGuideMask()->getShowRect().origin.x, 800 - 512);
  EXPECT_EQ(bubbles(), 1u);

  guide()->doNewbeeFive(50, draw);
  EXPECT_FALSE(guide()->hasDone(50)) << "stage 5 has not come";
}

TEST_F(GuideTest, TheThirdFormationTapEndsStageFiveEvenAfterATapTwiceOnOnePortrait) {
  struct Case {
    std::vector<int> taps;  // hero ids tapped
  };
  // Repeated taps on one portrait count separately, so 1, 1, 2 ends the stage on its third tap. A
  // tap on portrait 4 does not count: in the last row the stage is still 5 after 4, 1, 1 and ends
  // with the fourth tap.
  for (const Case& c : {Case{{1, 2, 3}}, Case{{1, 1, 2}}, Case{{4, 1, 1, 1}}}) {
    // The done flags and the registered portraits live in the guide, so each row needs a new one.
    // The new instance knows no delegate, which is why it is set again before the stage.
    UINewBee::destroyInstance();
    GameLayer::getInstance()->removeAllChildren();
    guide()->setMainDelegate(&recorder);
    atStage(5);
    // The formation window: a list panel, a scroll view, its inner container.
    auto* list = panel(GameLayer::getInstance(), "formation", Vec2(0, 0), Size(1024, 615));
    auto* scroll = panel(list, "ScrollView", Vec2(100, 100), Size(600, 300));
    auto* inner = panel(scroll, "inner", Vec2(0, 0), Size(600, 300));
    std::vector<engine::ui::Widget*> portraits;
    for (int id = 1; id <= 4; ++id) {
      // Portrait n stands at x = n * 110 and carries its hero id as its tag, so the tapped id can
      // be told from the widget.
      auto* p = panel(inner, "hero_" + std::to_string(id), Vec2(id * 110.0f, 100), Size(100, 100));
      p->setTag(id);
      guide()->getNewbeeFiveIcon(p);
      portraits.push_back(p);
    }
    guide()->doNewbeeFive(54, portraits[0]);
    ASSERT_EQ(masks(), 1u);
    // A portrait inside a scroll view: its great-grandparent's position + its own.
    EXPECT_EQ(guide()->getGuideMask()->getShowRect().origin.x, 0 + 110);
    for (size_t i = 0; i < c.taps.size(); ++i) {
      EXPECT_EQ(guide()->getNewbeeStage(), 5) << "before tap " << i;
      // The table holds hero ids that start at 1, while the vector starts at 0.
      guide()->doNewbeeFive(55, portraits[static_cast<size_t>(c.taps[i] - 1)]);
      EXPECT_LE(masks(), 1u);
    }
    EXPECT_EQ(guide()->getNewbeeStage(), 6) << "stage 5 saved";
    EXPECT_EQ(bubbles(), 0u);
  }
}

TEST_F(GuideTest, BattleStepsPointAtTheRegisteredPortraitsOfTheHud) {
  atStage(7);
  auto* battle = engine::Layer::create();
  GameLayer::getInstance()->addChild(battle);
  auto* hud = engine::Layer::create();
  battle->addChild(hud);
  // The battle steps put their bubble on this layer and not on the city's root, which is why the
  // checks below look for the bubble's tag on hud.
  guide()->setNewbeeSevenLayer(hud);
  guide()->clearSevenNewbeeIcon();
  std::vector<TouchHero*> portraits;
  for (int id : {6, 9}) {
    TouchHero* p = TouchHero::create(id, 1, 1, 1);
    hud->addChild(p);
    guide()->getNewbeeSevenIcon(p);
    portraits.push_back(p);
  }
  // Like a step without its widget, a hero without a portrait leaves step 70 unmarked, so the next
  // call with hero 9 can still run it.
  guide()->doNewbeeSeven(70, 77);  // a hero without a portrait
  EXPECT_EQ(hud->getChildByTag(UINewBee::kBubbleTag), nullptr);
  EXPECT_FALSE(guide()->hasDone(70));

  guide()->doNewbeeSeven(70, 9);
  EXPECT_NE(hud->getChildByTag(UINewBee::kBubbleTag), nullptr);
  EXPECT_TRUE(hasHand(portraits[1]));
  EXPECT_FALSE(hasHand(portraits[0]));
  guide()->doNewbeeSeven(70, 6);
  EXPECT_FALSE(hasHand(portraits[0])) << "step 70 runs once";

  // Step 71 for a hero without a portrait takes the hand off the first one.
  UIAuthorGuide::addHandTo(portraits[0]);
  // An unknown hero falls back to the first registered portrait, so the order of registration
  // decides which hand goes. The hand on hero 9 stays until step 71 is called with its own id.
  guide()->doNewbeeSeven(71, 77);
  EXPECT_FALSE(hasHand(portraits[0]));
  EXPECT_TRUE(hasHand(portraits[1]));
  guide()->doNewbeeSeven(71, 9);
  EXPECT_FALSE(hasHand(portraits[1]));
  EXPECT_EQ(hud->getChildByTag(UINewBee::kBubbleTag), nullptr);
  EXPECT_EQ(recorder.calls.back(), "stretch out") << "the city's side menu opens";

  // Next button: 72 shows the bubble with the hand, 73 removes both.
  auto* next = button(hud, "next_button", Vec2(900, 300));
  guide()->doNewbeeSeven(72, next);
  EXPECT_NE(hud->getChildByTag(UINewBee::kBubbleTag), nullptr);
  EXPECT_TRUE(hasHand(next));
  guide()->doNewbeeSeven(73, next);
  EXPECT_EQ(hud->getChildByTag(UINewBee::kBubbleTag), nullptr);
  EXPECT_FALSE(hasHand(next));

  // Outside stage 7 nothing is registered and the steps do nothing.
  atStage(8);
  guide()->getNewbeeSevenIcon(TouchHero::create(6, 1, 1, 1));
  guide()->doNewbeeSeven(72, next);
  EXPECT_FALSE(hasHand(next));
}

TEST_F(GuideTest, StageEightWalksFromTheSideMenuToTheEquipmentAndBack) {
  atStage(8);
  engine::Node* root = GameLayer::getInstance();
  const SideMenu menu = sideMenu();
  engine::ui::Button* pull = menu.pull;
  engine::ui::Button* heroButton = menu.hero;
  guide()->doNewbeeEight(80, nullptr);
  frames(1);
  // While the mask of step 80 is up, the hero button lies outside the hole and cannot be used
  // before the side menu is pulled out.
  EXPECT_FALSE(engine::input::tapWidget("city_right_1_button"));
  EXPECT_TRUE(engine::input::tapWidget("right_button_down"));
  // Step 81 clears the first mask and goes straight on to step 82, so the hero button is open to
  // the next tap without a further call.
  guide()->doNewbeeEight(81, pull);
  EXPECT_TRUE(engine::input::tapWidget("city_right_1_button"));
  guide()->doNewbeeEight(83, heroButton);
  EXPECT_EQ(masks(), 0u);

  // The hero window: its close button, an equipment slot, the information
  // window's button; the hero list's return button.
  auto* window = panel(root, "hero_window", Vec2(100, 50), Size(800, 500));
  auto* close = button(window, "close_button", Vec2(760, 460));
  auto* slot = button(window, "1_item_panel", Vec2(100, 100), Size(80, 80));
  // The close and return buttons are registered ahead of time because steps 90 and 92 are reached
  // from steps 89 and 91, which are called with a different widget than the one to point at next.
  guide()->getHeroMainClostBtn(close);
  guide()->getHeroReturnBtn(button(root, "city_back_button", Vec2(60, 560)));
  // The slot stands at 100, 100 inside a window at 100, 50, so the hole has to be centred on 200,
  // 150. A hole made from the slot's own position alone would leave the slot's centre covered.
  guide()->doNewbeeEight(86, slot);
  EXPECT_TRUE(hasHand(slot));
  frames(1);
  EXPECT_TRUE(engine::input::tapWidget("1_item_panel"))
      << "the hole is at the window's position + the slot's";
  guide()->doNewbeeEight(87, slot);
  auto* info = panel(root, "hero_wear", Vec2(300, 100), Size(400, 400));
  auto* mixin = button(info, "mixin_button", Vec2(200, 60));
  // The same sum holds for the second window: 300 + 200 and 100 + 60 put the button's centre at
  // 500, 160.
  guide()->doNewbeeEight(88, mixin);
  frames(1);
  EXPECT_TRUE(engine::input::tapWidget("mixin_button"));
  // Ends the step on this button and moves on to the hero window's close button, which must still
  // be there at that moment.
  guide()->doNewbeeEight(89, mixin);
  info->removeFromParent();
  EXPECT_TRUE(hasHand(close)) << "step 90 points at the close button";
  frames(1);
  EXPECT_TRUE(engine::input::tapWidget("close_button"));
  window->removeFromParent();
  guide()->doNewbeeEight(91, close);
  frames(1);
  EXPECT_FALSE(engine::input::tapWidget("right_button_down")) << "step 92: only the return button is open";
  EXPECT_TRUE(engine::input::tapWidget("city_back_button"));
  guide()->doNewbeeEight(93, nullptr);
  EXPECT_EQ(masks(), 0u);
  EXPECT_EQ(bubbles(), 0u);
  // Step 93 saves stage 8, which makes the current stage 9. Step 80, repeatable while the stage
  // was 8, therefore puts up nothing below.
  EXPECT_EQ(guide()->getNewbeeStage(), 9) << "past step 93 no staged step applies";
  guide()->getHeroReturnBtn(nullptr);
  guide()->doNewbeeEight(80, pull);
  EXPECT_EQ(masks(), 0u);
}

TEST_F(GuideTest, ALevelTourStartsOnlyFromItsEntryStep) {
  engine::Node* root = GameLayer::getInstance();
  auto* signIn = button(root, "login_icon_button", Vec2(80, 560));
  auto* other = button(root, "some_building", Vec2(500, 300));

  // Level 4 starts no tour.
  GameLayer::getInstance()->doNewbeeLv(4);
  // A level without a tour leaves the tour number at 0 and never reaches the delegate.
  EXPECT_EQ(guide()->getNewbeeLv(), 0);
  EXPECT_TRUE(recorder.calls.empty());

  // The sign-in window opening while no level-3 tour runs leaves another
  // tour's overlays alone.
  guide()->AuthorGuide(kBubbleTapHere, other);
  // Step 151 is the one that takes the overlays away during a level 3 tour. Called here with no
  // such tour running, it must not clear the mask that belongs to the other button.
  guide()->doNewbeeFifteen(151, signIn);
  EXPECT_EQ(masks(), 1u);
  guide()->removeAuthorGuide(other);

  // This is the entry: it sets the tour's level and tells the delegate, and from here on steps 150
  // and 151 have an effect.
  GameLayer::getInstance()->doNewbeeLv(3);
  EXPECT_EQ(guide()->getNewbeeLv(), 3);
  EXPECT_EQ(recorder.calls.back(), "level 3");
  guide()->doNewbeeFifteen(150, signIn);
  frames(1);
  EXPECT_FALSE(engine::input::tapWidget("some_building"));
  EXPECT_TRUE(engine::input::tapWidget("login_icon_button"));
  guide()->doNewbeeFifteen(151, signIn);
  EXPECT_EQ(masks(), 0u);
  EXPECT_EQ(bubbles(), 0u);
  guide()->doNewbeeFifteen(150, signIn);
  EXPECT_EQ(masks(), 0u) << "once per run";

  // Level 10: the arena building, then the two guide buttons of the arena.
  auto* arena = panel(root, "pvp_panel_6", Vec2(1500, 200), Size(200, 150));
  guide()->doNewbeePvp(190, arena);
  ASSERT_EQ(masks(), 1u);
  // The building's x of 1500 lies beyond the 1024 wide screen; the hole is one whole screen to the
  // left, at 476.
  EXPECT_EQ(guide()->getGuideMask()->getShowRect().origin.x, 1500 - 1024);
  EXPECT_TRUE(hasHand(arena));
  auto* window = panel(root, "arena", Vec2(50, 50), Size(900, 500));
  auto* defence = button(window, "again_button", Vec2(200, 100));
  auto* rival = button(window, "1_pk_button", Vec2(600, 300));
  // Both buttons are registered together, because step 191 opens the first and step 193, called
  // with the first, moves on to the second.
  guide()->getPvpBtn(defence, rival);
  guide()->doNewbeePvp(191, arena);
  frames(1);
  EXPECT_FALSE(engine::input::tapWidget("1_pk_button"));
  EXPECT_TRUE(engine::input::tapWidget("again_button"));
  guide()->doNewbeePvp(193, defence);
  EXPECT_TRUE(engine::input::tapWidget("1_pk_button"));
  guide()->doNewbeePvp(195, rival);
  EXPECT_EQ(masks(), 0u);
  // Blocked taps leave no entry, so the list also shows that neither some_building nor the first
  // try at 1_pk_button got through.
  EXPECT_EQ(pressed, (std::vector<std::string>{"login_icon_button", "again_button", "1_pk_button"}));
}

TEST_F(GuideTest, AFirstClearInsideABattleReachesTheCityOnlyOnceTheCityShows) {
  // a battle over the city
  shellHooks().createPVEFightLayer = [](int, const std::vector<int>&, const std::vector<HeroPoolModel*>&) {
    return engine::Node::create();
  };
  ASSERT_TRUE(SceneManager::getInstance()->goPVEFightScene(1, {}, {}));
  frames(1);
  ASSERT_NE(director()->getRunningScene(), city);
  // The check point is stored at once while the delegate has to wait, since the running scene is
  // not the city. The frames below give a premature call the time to show itself.
  guide()->setLeveId(1003);
  frames(5);
  EXPECT_TRUE(recorder.calls.empty()) << "the battle's result window comes first";
  EXPECT_EQ(guide()->getLevelID(), 1003);

  SceneManager::getInstance()->goMainScene();
  frames(2);
  ASSERT_EQ(director()->getRunningScene(), city);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first clear 1003"}));
  frames(5);
  // The stored id stays, so something else must keep the city from announcing it again on later
  // frames.
  EXPECT_EQ(recorder.calls.size(), 1u) << "once";

  // In the city the tour starts at once.
  guide()->setLeveId(1006);
  EXPECT_EQ(recorder.calls.back(), "first clear 1006");
}

TEST_F(GuideTest, CheckPointToursRunOnlyWhileTheirCheckPointIsTheLastFirstClear) {
  engine::Node* root = GameLayer::getInstance();
  const SideMenu menu = sideMenu();
  engine::ui::Button* pull = menu.pull;
  engine::ui::Button* task = menu.task;

  guide()->setLeveId(1002);
  guide()->doNewbeeTask(210, nullptr);
  EXPECT_EQ(masks(), 0u) << "not the task tour's check point";

  guide()->setLeveId(1003);
  // Index 1 is the task tour's check point and index 2 the store tour's; an index without a tour
  // gives 0.
  EXPECT_EQ(guide()->getNewbeeLevelId(1), 1003);
  EXPECT_EQ(guide()->getNewbeeLevelId(2), 1006);
  EXPECT_EQ(guide()->getNewbeeLevelId(3), 0);
  guide()->doNewbeeTask(210, nullptr);
  EXPECT_EQ(masks(), 1u);
  // Step 211 removes the mask on the pull button and leads on to step 212, which opens the task
  // button. The single mask counted next is therefore a new one.
  guide()->doNewbeeTask(211, pull);
  ASSERT_EQ(masks(), 1u);
  EXPECT_EQ(bubbles(), 0u) << "step 212 has no bubble";
  frames(1);
  EXPECT_TRUE(engine::input::tapWidget("city_right_4_button"));
  guide()->doNewbeeTask(213, task);
  EXPECT_EQ(masks(), 0u);
  // Step 212 has already been done, so this second press clears whatever is up and puts nothing in
  // its place.
  guide()->doNewbeeTask(211, pull);  // repeatable, 212 is not
  EXPECT_EQ(masks(), 0u);

  // The store tour: the map's return button, then the city's store.
  guide()->setLeveId(1006);
  auto* map = panel(root, "map", Vec2(0, 0), Size(1024, 615));
  auto* back = button(map, "city_back_button", Vec2(60, 560));
  guide()->getBattleRetBtn(back);
  guide()->doNewbeeStore(220, back);
  EXPECT_EQ(masks(), 1u);
  guide()->doNewbeeStore(221, nullptr);
  EXPECT_EQ(masks(), 0u);
  EXPECT_EQ(recorder.calls.back(), "store tour");
  // A repeat of step 221 must not tell the delegate again; the count below looks at the whole list
  // of calls, not just the last one.
  guide()->doNewbeeStore(221, nullptr);
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "store tour"), 1);
  auto* store = panel(root, "shop_panel_4", Vec2(1400, 200), Size(200, 150));
  guide()->doNewbeeNormailStore(200, store);
  EXPECT_EQ(masks(), 1u);
  EXPECT_TRUE(hasHand(store));
  guide()->doNewbeeNormailStore(201, store);
  EXPECT_FALSE(hasHand(store));
  EXPECT_EQ(masks(), 0u);
}

TEST_F(GuideTest, GuideHeroesAreTheFirstDigitOfEachGroupOfFour) {
  // The fixture's row reads "1-0-0-0 | 5,0;0 0 / 7000".
  EXPECT_EQ(guide()->getNewbeeHeroData(0), 1);
  EXPECT_EQ(guide()->getNewbeeHeroData(1), 5);
  EXPECT_EQ(guide()->getNewbeeHeroData(2), 7);
  // Index 3 would need a thirteenth digit and the row has twelve. An index outside the row gives 0
  // instead of reading past either end.
  EXPECT_EQ(guide()->getNewbeeHeroData(3), 0);
  EXPECT_EQ(guide()->getNewbeeHeroData(-1), 0);
}

TEST_F(GuideTest, TheHeroCardIsPresentedOnceAndATapShowsTheNewHero) {
  guide()->ShowCard(1);
  engine::Node* layer = GameLayer::getInstance()->getChildByTag(UINewBee::kCardLayerTag);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getLocalZOrder(), UINewBee::kCardLayerZOrder);
  // Counts the layer's children that hold a node named "hero_card", one level further down, so a
  // card added a second time would be seen even if it covered the first exactly.
  auto cards = [&] {
    size_t n = 0;
    for (engine::Node* child : layer->getChildren()) {
      if (child->getChildByName("hero_card") != nullptr) ++n;
    }
    return n;
  };
  frames(60);  // the opening animation starts and completes
  EXPECT_EQ(cards(), 1u) << "once per ShowCard";
  frames(12);
  engine::Node* card = nullptr;
  for (engine::Node* child : layer->getChildren()) {
    // The assignment inside the condition keeps the card that was found. If no child has one, card
    // ends as null and the ASSERT below stops the test.
    if ((card = child->getChildByName("hero_card")) != nullptr) break;
  }
  ASSERT_NE(card, nullptr);
  EXPECT_FLOAT_EQ(card->getScale(), 1);
  // The opening animation turns the card twice, 2 * 360, and the angle is kept as it is, not
  // brought back to 0.
  EXPECT_FLOAT_EQ(card->getRotation(), 720);
  EXPECT_EQ(dynamic_cast<UIShowHeroCard*>(card)->getHeroName(), "铁壁岩山");

  // The tap lands on no particular button: touching the screen is enough to replace the card with
  // the new hero's window, whose ok button then closes the whole layer.
  EXPECT_TRUE(engine::input::tap(Vec2(512, 300)));
  EXPECT_EQ(cards(), 0u);
  EXPECT_TRUE(engine::input::tapWidget("ok_button"));
  EXPECT_EQ(GameLayer::getInstance()->getChildByTag(UINewBee::kCardLayerTag), nullptr);
}

}  // namespace
