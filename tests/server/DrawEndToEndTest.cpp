// The draw hall against the reference server, played through the input API
// from the city's building: the free draws' timers on the server's clock,
// the ten-draw price on both sides, the hot draw's heroes of the day, a
// hero's worth of fragments followed by its new-hero window, and the guide's
// two draws of stage 2.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "App/GameLayer.h"
#include "App/SceneManager.h"
#include "CityFixture.h"
#include "Data/DB/HeroMixinDB.h"
#include "Data/DB/HotDrawDb.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/UserPool.h"
#include "View/UI/UILuckDraw.h"
#include "View/UI/UILuckDrawTc.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UINewHero.h"
#include "View/UI/UIShowHeroCard.h"
#include "engine/platform/DeviceClock.h"
#include "engine/ui/ImageView.h"

namespace {

using cityfx::CityTest;
using cityfx::sent;
using cityfx::tapIn;
using cityfx::textIn;

// The helpers follow the order of play: enter the city, open the hall from its building, draw,
// then wait for the result window and its cards. State for a test has to be edited before
// enterCity, since the client takes it over on login. Each lookup gives null when its window is
// missing, so the tests check the pointer before they use it.
class DrawHall : public CityTest {
 protected:
  // The hall, opened from its building (the city asks the server's clock
  // first).
  UILuckDraw* openHall() {
    if (!engine::input::tapWidget("choujiang_panel_11")) return nullptr;
    // The window opens only after the reply with the server's time, so the tap is followed by a
    // wait and not by a fixed number of frames.
    waitFor([] { return shown("UILuckDraw") != nullptr; });
    frames(1);
    return dynamic_cast<UILuckDraw*>(shown("UILuckDraw"));
  }
  static UILuckDrawTc* result() { return dynamic_cast<UILuckDrawTc*>(shown("UILuckDrawTc")); }
  // Waits for the result window and lets its cards come.
  static UILuckDrawTc* waitForCards() {
    // Both conditions are needed: the window exists before its cards have been dealt, and its
    // buttons and labels are used only afterwards.
    waitFor([] { return result() != nullptr && !result()->isDealing(); });
    return result();
  }
  // The test's clock counts microseconds; the division drops the fraction and gives whole epoch
  // seconds, the unit of the stored draw time.
  int64_t now() const { return clock->microsecondsSinceEpoch() / 1000000; }
  // The gold draw's last free draw `since` seconds ago, on both of its clocks.
  void lastFreeGoldDraw(int since) {
    // Both records are derived from this one value, once as epoch seconds and once as a date text.
    // If they differed, the client's timer and the server's decision on a free draw could
    // disagree.
    const int64_t at = now() - since;
    edit([&](Json::Value& s) {
      s["private"]["day"] = "2015-03-07";
      s["private"]["draw_time"]["normal"] = static_cast<Json::Int64>(at);
      // Free draws must be left over, so that the cool-down alone decides whether the next one is
      // free.
      s["draw"]["normal"]["free_draw_count"] = 3;
      s["draw"]["normal"]["last_draw_datetime"] = engine::dateTimeFromEpochSeconds(at).toString();
    });
  }
};

// The gold draw's cool-down is 600 s; the second of the draw itself counts
// as elapsed.
TEST_F(DrawHall, TheFreeDrawTimerRunsOnlyWhileTheCoolDownIsAhead) {
  struct Case {
    int coolDownMinusElapsed;
    bool timer;
  };
  // The cases sit around the end of the cool-down. With 1 second left, the last draw was 600 - 1 -
  // 1 = 598 seconds ago and the timer still shows; at 599 nothing is left and the draw is free; at
  // 600 the remainder is -1, which must count as free too and not as a negative time.
  for (Case c : {Case{1, true}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.coolDownMinusElapsed);
    lastFreeGoldDraw(600 - 1 - c.coolDownMinusElapsed);
    ASSERT_NE(enterCity(), nullptr);
    UILuckDraw* hall = openHall();
    ASSERT_NE(hall, nullptr);
    engine::Node* gold = shown("1_luck_draw_panel");
    EXPECT_EQ(gold->findChildByName("time_panel")->isVisible(), c.timer);
    EXPECT_EQ(gold->findChildByName("free_count_panel")->isVisible(), !c.timer);
    if (c.timer) {
      EXPECT_EQ(textIn(gold, "free_time_count_label"), "00:00:01");
    } else {
      EXPECT_EQ(textIn(gold, "free_count_label"), "3");
    }
    // The balance is taken just before the draw. A timed draw must cost the full price and leave
    // the 3 free draws alone; a free one costs nothing and brings them down to 2.
    const int golds = state()["golds"].asInt();
    ASSERT_TRUE(tapIn(gold, "buy_Button"));
    ASSERT_NE(waitForCards(), nullptr);
    const Json::Value s = state();
    EXPECT_EQ(s["golds"].asInt(), c.timer ? golds - hall->getGoldCost() : golds) << "free unless timed";
    EXPECT_EQ(s["draw"]["normal"]["free_draw_count"].asInt(), c.timer ? 3 : 2);
    EXPECT_EQ(UserPool::getInstance()->golds, s["golds"].asInt());
    // Going back to the login scene makes the next case log in again and take over its newly
    // edited state.
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(DrawHall, ATimerCountsDownOnTheClockAndThenOffersTheFreeDraw) {
  // The last draw is put 596 seconds back; with the draw's own second, 597 of the 600 have
  // elapsed.
  lastFreeGoldDraw(600 - 1 - 3);  // three seconds to go
  ASSERT_NE(enterCity(), nullptr);
  UILuckDraw* hall = openHall();
  ASSERT_NE(hall, nullptr);
  engine::Node* gold = shown("1_luck_draw_panel");
  EXPECT_EQ(textIn(gold, "free_time_count_label"), "00:00:03");
  // A little more than a second passes, so the first tick is surely over while the second is not
  // yet due.
  pass(1.1);
  EXPECT_EQ(textIn(gold, "free_time_count_label"), "00:00:02");
  // Together with the 1.1 seconds before, this makes 4.1, well past the three that were left.
  pass(3.0);  // the last second is measured on the clock again
  EXPECT_FALSE(gold->findChildByName("time_panel")->isVisible());
  EXPECT_TRUE(gold->findChildByName("free_count_panel")->isVisible());
  // The remainder stops at zero and does not run below it.
  EXPECT_EQ(hall->getGoldRemaining(), 0);
}

// The ten-draw label and the server's charge, for three factors.
TEST_F(DrawHall, TenDrawsCostTheIntegerPartOfTheFactorTimesTenSinglePricesOnBothSides) {
  struct Case {
    const char* factor;
    int singles;
  };
  // The factor is multiplied by ten and cut to a whole number before the price comes in. 0.85 x 10
  // = 8.5 gives 8 single prices, not 8.5; 0.9 gives 9, and 1.0 gives the full 10.
  for (Case c : {Case{"0.9", 9}, Case{"0.85", 8}, Case{"1.0", 10}}) {
    SCOPED_TRACE(c.factor);
    // The setting is changed before the login, so the client's label and the server's charge are
    // both worked out from the same factor.
    useConfig(std::string("UPDATE game_config SET value = '") + c.factor +
              "' WHERE key = 'ten_draw_discount';");
    // The balance is set anew in each round, so the check below can subtract from a known 200000
    // whatever the round before has spent.
    edit([](Json::Value& s) { s["golds"] = 200000; });
    ASSERT_NE(enterCity(), nullptr);
    UILuckDraw* hall = openHall();
    ASSERT_NE(hall, nullptr);
    engine::Node* gold = shown("1_luck_draw_panel");
    const int single = hall->getGoldCost();
    EXPECT_EQ(textIn(gold, "1_count_label"), std::to_string(single));
    EXPECT_EQ(textIn(gold, "10_count_label"), std::to_string(c.singles * single));
    ASSERT_TRUE(tapIn(gold, "10_button"));
    UILuckDrawTc* cards = waitForCards();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getCards().size(), 10u);
    EXPECT_EQ(state()["golds"].asInt(), 200000 - c.singles * single);
    // The result window offers ten more draws and has to name the same price as the hall.
    EXPECT_EQ(textIn(cards, "tc_10_count_label"), std::to_string(c.singles * single));
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(DrawHall, ADrawTheGoldDoesNotCoverOpensTheShortagePromptAndSendsNothing) {
  // The free draws are used up, so the draw has to be paid, and 9999 lies below its price.
  edit([](Json::Value& s) {
    s["golds"] = 9999;
    s["draw"]["normal"]["free_draw_count"] = 0;
    s["private"]["day"] = "2015-03-07";
  });
  ASSERT_NE(enterCity(), nullptr);
  ASSERT_NE(openHall(), nullptr);
  ASSERT_TRUE(tapIn(shown("1_luck_draw_panel"), "buy_Button"));
  // The prompt is there right after the tap, with no wait for a reply: the client compares balance
  // and price by itself, which the count of zero requests confirms.
  ASSERT_NE(shown("UIPayPrompt"), nullptr);
  EXPECT_EQ(textIn(shown("UIPayPrompt"), "pin_info_1_label"), "金币不足，是否使用点金手兑换金币？");
  EXPECT_EQ(sent(log, "draw.one_draw"), 0u);
  // its yes leads to the gold exchange
  ASSERT_TRUE(tapIn(shown("UIPayPrompt"), "yes_button"));
  EXPECT_NE(shown("UIPayGold"), nullptr);
  // Opening the exchange does not buy anything yet.
  EXPECT_EQ(state()["golds"].asInt(), 9999);
}

// The hot panel's heroes: the week's (7035), then vip_luck_draw rows
// weekday x 3 - 2 to weekday x 3; March 2015 starts on a Sunday.
TEST_F(DrawHall, TheHotPanelShowsTheHeroesOfTheServersWeekday) {
  struct Case {
    int day;
    int rows[3];
  };
  // The server counts Monday as 1 and Sunday as 7. The 7th is a Saturday, so 6 x 3 - 2 = 16 up to
  // 18; the 8th is a Sunday, 7 x 3 - 2 = 19 up to 21; the 9th is a Monday and starts again at rows
  // 1 to 3. A Sunday counted as 0 would give rows that do not exist.
  for (Case c : {Case{7, {16, 17, 18}}, Case{8, {19, 20, 21}}, Case{9, {1, 2, 3}}}) {
    SCOPED_TRACE(c.day);
    clock->setLocal(2015, 3, c.day, 12, 0, 0);
    ASSERT_NE(enterCity(), nullptr);
    UILuckDraw* hall = openHall();
    ASSERT_NE(hall, nullptr);
    // The first place belongs to the hero of the week and stays the same on all three days.
    EXPECT_EQ(hall->getHotFragment(1), 7035);
    // Places 2 to 4 hold the day's three rows in order, hence the offset of 2 into the array.
    for (int k = 2; k <= 4; ++k)
      EXPECT_EQ(hall->getHotFragment(k), HotDrawDb(c.rows[k - 2]).getHeroBroken()) << k;
    EXPECT_EQ(textIn(shown("3_luck_draw_panel"), "1_count_label"), std::to_string(hall->getHotCost()));
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(DrawHall, AMissingHotRowShowsAPlaceholder) {
  // Row 20 is the middle one of Sunday's three and belongs to place 3. The gap must stay in its
  // place: place 4 still has its own hero and does not move up.
  useConfig("DELETE FROM vip_luck_draw WHERE id = 20;");
  clock->setLocal(2015, 3, 8, 12, 0, 0);  // a Sunday: rows 19, 20, 21
  ASSERT_NE(enterCity(), nullptr);
  UILuckDraw* hall = openHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->getHotFragment(3), -1);
  auto* icon = dynamic_cast<engine::ui::ImageView*>(shown("hot_icon_3"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getImagePath(), "GUI/image.png");
  EXPECT_GT(hall->getHotFragment(4), 0);
}

TEST_F(DrawHall, TheHotDrawGivesOneOfThePanelsFragments) {
  ASSERT_NE(enterCity(), nullptr);
  UILuckDraw* hall = openHall();
  ASSERT_NE(hall, nullptr);
  // The balance is taken from the client's pool before the draw and later compared with the
  // server's, so the check also covers that both started from the same figure.
  const int diamonds = UserPool::getInstance()->diamond;
  ASSERT_TRUE(tapIn(shown("3_luck_draw_panel"), "buy_Button"));
  UILuckDrawTc* cards = waitForCards();
  ASSERT_NE(cards, nullptr);
  ASSERT_EQ(cards->getCards().size(), 1u);
  const int fragment = cards->getCards()[0].itemId;
  bool shownOnPanel = false;
  // The draw is random, so the test can't name the fragment in advance; it has to be one of the
  // four that the panel shows.
  for (int k = 1; k <= 4; ++k) shownOnPanel = shownOnPanel || hall->getHotFragment(k) == fragment;
  EXPECT_TRUE(shownOnPanel) << fragment;
  EXPECT_EQ(state()["diamond"].asInt(), diamonds - hall->getHotCost());
  EXPECT_EQ(textIn(cards, "diamend_count_label"), std::to_string(diamonds - hall->getHotCost()));
  EXPECT_FALSE(cards->findChildByName("10_button")->isVisible()) << "no ten hot draws";
}

// The diamond draws here give one row only: ten, then nine, fragments of a hero.
TEST_F(DrawHall, AHerosWorthOfFragmentsIsFollowedByItsNewHeroWindow) {
  struct Case {
    int count;
    bool newHero;
  };
  for (Case c : {Case{10, true}, Case{9, false}}) {
    SCOPED_TRACE(c.count);
    // The order of the statements matters. The first two take the weight from everything but item
    // 7018 with a count of 10, and the third then changes the count of that remaining row. If the
    // count were set to 9 first, the second statement would remove the weight of this row as well.
    useConfig(
        "UPDATE luck_draw SET weight = 0 WHERE draw_type = 'diamond' AND item_id <> 7018;"
        "UPDATE luck_draw SET weight = 0 WHERE draw_type = 'diamond' AND item_count <> 10;"
        "UPDATE luck_draw SET item_count = " +
        std::to_string(c.count) + " WHERE draw_type = 'diamond' AND item_id = 7018 AND item_count = 10;");
    ASSERT_NE(enterCity(), nullptr);
    ASSERT_NE(openHall(), nullptr);
    ASSERT_TRUE(tapIn(shown("2_luck_draw_panel"), "buy_Button"));
    // waitForCards would be wrong here: the new-hero window holds the dealing until it is closed,
    // so the test waits for the result window alone.
    ASSERT_TRUE(waitFor([] { return result() != nullptr; }));
    frames(20);  // the card has come
    auto* window = dynamic_cast<UINewHero*>(shown("UINewHero"));
    EXPECT_EQ(window != nullptr, c.newHero);
    if (window != nullptr) {
      // The draw gives a fragment id; the table behind HeroMixinDB leads from it to the id of the
      // hero that the window presents.
      EXPECT_EQ(window->getHeroId(), HeroMixinDB(7018).getHeroID());
      EXPECT_TRUE(result()->isDealing()) << "the window holds the cards";
      ASSERT_TRUE(tapIn(window, "ok_button"));
      EXPECT_EQ(shown("UINewHero"), nullptr);
    }
    EXPECT_FALSE(result()->isDealing());
    // The fragments stay in the package even when the new-hero window was shown. The second case
    // expects 9 and not 19, so it must start without the fragments of the first.
    EXPECT_EQ(state()["package"]["hero_broken"]["7018"]["count"].asInt(), c.count);
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(DrawHall, AOneMoreDrawOfTheResultWindowIsPaidAndShownAgain) {
  // With no free draws left, both the first draw and the repeated one have to be paid, which makes
  // the balance fall by exactly two prices.
  edit([](Json::Value& s) {
    s["golds"] = 50000;
    s["draw"]["normal"]["free_draw_count"] = 0;
    s["private"]["day"] = "2015-03-07";
  });
  ASSERT_NE(enterCity(), nullptr);
  UILuckDraw* hall = openHall();
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(tapIn(shown("1_luck_draw_panel"), "buy_Button"));
  UILuckDrawTc* cards = waitForCards();
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(textIn(cards, "money_count_label"), std::to_string(50000 - hall->getGoldCost()));
  // a double tap draws once
  ASSERT_TRUE(tapIn(cards, "buy_1_button"));
  // The second tap's result is not checked. The count of two requests, one from the hall and one
  // from here, shows that it sent nothing.
  tapIn(cards, "buy_1_button");
  ASSERT_TRUE(settle());
  ASSERT_NE(waitForCards(), nullptr);
  EXPECT_EQ(state()["golds"].asInt(), 50000 - 2 * hall->getGoldCost());
  // The pointer from the first draw is used again: the window stays open for the repeated draw and
  // updates its labels in place.
  EXPECT_EQ(textIn(cards, "money_count_label"), std::to_string(50000 - 2 * hall->getGoldCost()));
  EXPECT_EQ(sent(log, "draw.one_draw"), 2u);
  ASSERT_TRUE(tapIn(cards, "ok_button"));
  EXPECT_EQ(shown("UILuckDrawTc"), nullptr);
}

// Stage 2 of the guide: the gold and then the diamond one-draw give guide
// heroes 1 and 2 (9 and 3 in the sample content), each presented as a new
// hero; closing the second result saves the stage.
TEST_F(DrawHall, TheGuidedDrawsOfStageTwoGiveGuideHeroesOneAndTwoAndSaveTheStage) {
  // With stage 1 saved, the guide continues at stage 2 and leads to the draw hall.
  edit([](Json::Value& s) { s["guide_complete_stage"] = 1; });
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  UINewBee* guide = UINewBee::getInstance();
  const int first = guide->getNewbeeHeroData(1), second = guide->getNewbeeHeroData(2);
  // The player must not own the two heroes yet, or finding them later would prove nothing about
  // the draws.
  ASSERT_FALSE(state()["heros"].isMember(std::to_string(first)));
  ASSERT_FALSE(state()["heros"].isMember(std::to_string(second)));
  ASSERT_NE(openHall(), nullptr) << "through the guide's hole";
  // Both rounds take the same path: the hole over the draw button, the hero card, the new-hero
  // window, the result window. The draw type tells the guided draws from ordinary ones.
  for (const auto& [panel, hero, type] : {std::make_tuple("1_luck_draw_panel", first, "newbee1"),
                                          std::make_tuple("2_luck_draw_panel", second, "newbee2")}) {
    SCOPED_TRACE(type);
    ASSERT_NE(guide->getGuideMask(), nullptr) << "a hole over the draw";
    ASSERT_TRUE(tapIn(shown(panel), "buy_Button"));
    ASSERT_TRUE(waitFor(
        [] { return GameLayer::getInstance()->getChildByTag(UIShowHeroCard::kLayerTag) != nullptr; }));
    frames(60);  // the card comes
    // A tap on the card layer, not on a widget, moves on from the card to the new-hero window. The
    // frames before it let the card finish its entrance.
    ASSERT_TRUE(engine::input::tap(engine::Vec2(512, 300)));
    auto* window = dynamic_cast<UINewHero*>(shown("UINewHero"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getHeroId(), hero);
    // The new-hero window has to be confirmed first; until then the result window holds its cards
    // and waitForCards would not succeed.
    ASSERT_TRUE(tapIn(window, "ok_button"));
    UILuckDrawTc* cards = waitForCards();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getDrawType(), type);
    EXPECT_EQ(cards->getCards()[0].heroId, hero);
    EXPECT_NE(guide->getGuideBubble(), nullptr);
    EXPECT_TRUE(state()["heros"].isMember(std::to_string(hero)));
    EXPECT_NE(HeroPool::getInstance()->getHero(hero), nullptr);
    // Closing the first result brings up the hole for the next draw, which the loop checks at its
    // start. Closing the second one sends the stage to the server, hence the settle after the
    // loop.
    ASSERT_TRUE(tapIn(cards, "ok_button"));
  }
  ASSERT_TRUE(settle());
  EXPECT_EQ(state()["guide_complete_stage"].asInt(), 2);
  EXPECT_EQ(GuideStagePool::getInstance()->stage, 2);
  EXPECT_NE(shown("UILuckDraw")->findChildByName("city_back_button")->getChildByTag(UINewBee::kHandTag),
            nullptr)
      << "the way back";
  // Whatever the guided draws cost, the client's balance must match the server's at the end.
  EXPECT_EQ(state()["golds"].asInt(), UserPool::getInstance()->golds);
}

}  // namespace
