// The gold exchange against the reference server, opened from the city's
// gold button and played through the input API: one purchase and the
// series, which stops at the day's limit, the group's last purchase and
// the last one the diamonds cover, one list row and one float per purchase.
#include <gtest/gtest.h>

#include <string>

#include "CityFixture.h"
#include "Data/DB/VipBuyGoldDB.h"
#include "Data/Pool/UserPool.h"
#include "View/UI/UIPayGold.h"
#include "engine/ui/ScrollView.h"

namespace {

using cityfx::CityTest;
using cityfx::sent;
using cityfx::tapIn;
using cityfx::textIn;

class PayGold : public CityTest {
 protected:
  // A player of level 12 (the exchange opens there) on the clock's day.
  void exchangePlayer(int vip, int made, int diamonds) {
    edit([&](Json::Value& s) {
      s["user_level"] = 12;
      s["vip_level"] = vip;
      s["buy_golds_count"] = made;
      s["diamond"] = diamonds;
      s["golds"] = 0;
      s["private"]["day"] = "2015-03-07";
    });
  }
  UIPayGold* openExchange() {
    if (!engine::input::tapWidget("gold_Button")) return nullptr;
    frames(30);
    return dynamic_cast<UIPayGold*>(shown("UIPayGold"));
  }
  // Gold and diamonds of purchases first ... last.
  static std::pair<int, int> purchases(int first, int last) {
    int gold = 0, diamonds = 0;
    for (int id = first; id <= last; ++id) {
      VipBuyGoldDB row;
      row.initPayGoldToSequence(id);
      gold += row.getCount();
      diamonds += row.getCost();
    }
    return {gold, diamonds};
  }
  static size_t floats() {
    size_t n = 0;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
      n += child->getName() == "gold_float_label";
    return n;
  }
};

// The sample content: VIP 0 may buy 5 a day (purchases 1-5, group 1, 10
// diamonds each), VIP 1 7 (purchases 6-10 are group 2 at 20 diamonds).
TEST_F(PayGold, ASeriesStopsAtTheLimitTheGroupAndTheDiamonds) {
  struct Case {
    const char* what;
    int vip, made, diamonds;
    int last;  // the last purchase made; `made` when none
  };
  const Case cases[] = {
      {"as far as the diamonds go", 0, 0, 35, 3},
      {"up to the day's limit", 0, 3, 100, 5},
      {"to the group's last purchase", 1, 3, 1000, 5},
      {"a new group from its first purchase", 1, 5, 1000, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exchangePlayer(c.vip, c.made, c.diamonds);
    ASSERT_NE(enterCity(), nullptr);
    UIPayGold* exchange = openExchange();
    ASSERT_NE(exchange, nullptr);
    const int limit = c.vip == 0 ? 5 : 7;
    EXPECT_EQ(textIn(exchange, "daliy_count_label"),
              std::to_string(limit - c.made) + " / " + std::to_string(limit));
    ASSERT_TRUE(tapIn(exchange, "continuous_use_button"));
    ASSERT_TRUE(settle());
    const auto [gold, spent] = purchases(c.made + 1, c.last);
    const Json::Value s = state();
    EXPECT_EQ(s["buy_golds_count"].asInt(), c.last);
    EXPECT_EQ(s["golds"].asInt(), gold);
    EXPECT_EQ(s["diamond"].asInt(), c.diamonds - spent);
    EXPECT_EQ(UserPool::getInstance()->buy_golds_count, c.last);
    auto* list = dynamic_cast<engine::ui::ScrollView*>(exchange->findChildByName("ScrollView"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getScrolledChildren().size(), static_cast<size_t>(c.last - c.made))
        << "a row per purchase";
    EXPECT_EQ(textIn(exchange, "daliy_count_label"),
              std::to_string(limit - c.last) + " / " + std::to_string(limit));
    // one float now, the next ones every 1.5 s; the buttons wait for them
    frames(2);
    EXPECT_EQ(floats(), 1u);
    EXPECT_TRUE(exchange->isBusy());
    pass(UIPayGold::kSeriesStepSeconds * (c.last - c.made - 1) + 0.1);
    EXPECT_FALSE(exchange->isBusy());
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(PayGold, NothingIsBoughtWhenNothingIsLeftOrTheDiamondsCoverNone) {
  struct Case {
    const char* what;
    int made, diamonds;
    bool prompt;
  };
  for (Case c : {Case{"the day's purchases made", 5, 100, false}, Case{"diamonds for none", 0, 5, true}}) {
    SCOPED_TRACE(c.what);
    exchangePlayer(0, c.made, c.diamonds);
    ASSERT_NE(enterCity(), nullptr);
    UIPayGold* exchange = openExchange();
    ASSERT_NE(exchange, nullptr);
    for (const char* button : {"continuous_use_button", "use_button"}) {
      ASSERT_TRUE(tapIn(exchange, button));
      frames(30);
      EXPECT_EQ(shown("UIPayPrompt") != nullptr, c.prompt) << button;
      if (engine::Node* prompt = shown("UIPayPrompt")) tapIn(prompt, "no_button");
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(log, "shop.buy_golds"), 0u);
    EXPECT_EQ(state()["buy_golds_count"].asInt(), c.made);
    EXPECT_EQ(state()["diamond"].asInt(), c.diamonds);
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(PayGold, OnePurchaseBuysTheNextAndShowsTheOneAfter) {
  exchangePlayer(0, 1, 100);
  ASSERT_NE(enterCity(), nullptr);
  UIPayGold* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  const auto [gold, cost] = purchases(2, 2);
  EXPECT_EQ(textIn(exchange, "diamond_count_label"), std::to_string(cost));
  EXPECT_EQ(textIn(exchange, "gold_count_label"), std::to_string(gold));
  ASSERT_TRUE(tapIn(exchange, "use_button"));
  tapIn(exchange, "use_button");  // latched until the reply
  ASSERT_TRUE(settle());
  EXPECT_EQ(sent(log, "shop.buy_golds"), 1u);
  EXPECT_EQ(state()["buy_golds_count"].asInt(), 2);
  EXPECT_EQ(state()["golds"].asInt(), gold);
  EXPECT_EQ(UserPool::getInstance()->golds, gold);
  EXPECT_EQ(textIn(exchange, "daliy_count_label"), "3 / 5");
  EXPECT_TRUE(sceneShows("获得金币" + std::to_string(gold)));
  EXPECT_FALSE(exchange->isBusy());
}

}  // namespace
