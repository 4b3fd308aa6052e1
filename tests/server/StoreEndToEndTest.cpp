// The stores against the reference server, played through the input API
// from the city's buildings: the free restocks when their stamps come due
// on the server's clock (and not again right after), buying, the checks of
// a price not covered, the paid refresh and its wrap to the first group,
// the junk sale offered on opening, and more goods than the layout's slots.
#include <gtest/gtest.h>

#include <string>

#include "App/SceneManager.h"
#include "CityFixture.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/ShopDB.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/UserPool.h"
#include "View/UI/UICityStore.h"
#include "View/UI/UIPayPrompt.h"
#include "View/UI/UIStoreTools.h"
#include "View/UI/UIVipStore.h"
#include "View/Widget/UIManager.h"

namespace {

using cityfx::CityTest;
using cityfx::sent;
using cityfx::tapIn;
using cityfx::textIn;

// Each test shapes the stored state first and enters the city afterwards, so that the client logs
// in with the edited values. The checks then compare the server's `state()` with the client's
// pools and windows.
class Stores : public CityTest {
 protected:
  // A player who may use the city store (level 3, the second guide check
  // point cleared) and the VIP store (VIP 4), on the clock's day.
  void storePlayer() {
    edit([](Json::Value& s) {
      s["user_level"] = 3;
      s["vip_level"] = 4;
      s["check_point"]["normal"]["1006"] = parseJson(R"({"id": 1006, "count": 0, "star": 3})");
      s["private"]["day"] = "2015-03-07";
    });
  }
  // Opens a store from its building; the store.
  template <typename Store>
  Store* open(const std::string& building, const std::string& name) {
    // A tap that finds no building is tried once more after dragging the city. A building still
    // out of reach gives null, which the caller must check.
    if (!engine::input::tapWidget(building)) {
      dragCity(-1200);  // the buildings at the city's right end
      if (!engine::input::tapWidget(building)) return nullptr;
    }
    // The result of the wait is not looked at: if the window never appears, `shown` gives null
    // below and the cast passes that null on.
    waitFor([&] { return shown(name) != nullptr; });
    frames(30);
    return dynamic_cast<Store*>(shown(name));
  }
  // The store with the junk sale it offers on opening put away.
  template <typename Store>
  Store* openWithoutJunk(const std::string& building, const std::string& name) {
    // The junk window covers the store only when the player holds junk, so its absence is no
    // failure. A store that did not open comes back as null.
    Store* store = open<Store>(building, name);
    if (engine::Node* junk = shown("UISellRubbish")) tapIn(junk, "close_button");
    frames(30);
    return store;
  }
  UICityStore* openCityStore() { return openWithoutJunk<UICityStore>("shop_panel_4", "UICityStore"); }
  static void back(engine::Node* store) {
    EXPECT_TRUE(tapIn(store, "back_button"));
    frames(1);
    EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u) << "back in the city";
  }
  // Whole seconds, the fraction dropped: 1,500,000 microseconds give 1.
  int64_t now() const { return clock->microsecondsSinceEpoch() / 1000000; }
  // The store's last restock on the server at `epoch`.
  void lastRestock(const char* store, int64_t epoch) {
    // The cast names one of `Json::Value`'s integer types, so the assignment is not ambiguous
    // whichever type `int64_t` is on the platform.
    edit([&](Json::Value& s) { s["private"]["stores"][store] = static_cast<Json::Int64>(epoch); });
  }
};

// The VIP store restocks daily at 18:00:00. The player logs in at 17:00;
// the login saves the next restock, 18:00:00 that day.
TEST_F(Stores, AStoreRestocksFreeWhenItsStampIsDueAndNotOnTheNextOpening) {
  struct Case {
    int hour, minute, second;
    bool due;
  };
  // One second before the stamp, exactly on it and an hour past it: 17:59:59 must not restock,
  // while 18:00:00 already counts as due.
  for (Case c : {Case{17, 59, 59, false}, Case{18, 0, 0, true}, Case{19, 0, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" + std::to_string(c.second));
    // Set back to 17:00 in each round, and before `lastRestock`, which takes its time from this
    // clock.
    clock->setLocal(2015, 3, 7, 17, 0, 0);
    storePlayer();
    lastRestock("vip", now());
    // Read anew in each round because restocks stay in the stored state: the 18:00:00 round raises
    // the group by one, and the 19:00:00 round starts from that raised group.
    const int group = state()["buy_items"]["vip"]["refresh_group"].asInt();
    const int diamonds = state()["diamond"].asInt();
    ASSERT_NE(enterCity(), nullptr);
    // In the third round this also shows that the login replaces the stamp for 2015:03:08 that the
    // second round left behind.
    EXPECT_EQ(UIStoreTools::getSavedStoreRefTime(3), "2015:03:07:18:00:00");
    // The clock moves only after the login has saved its stamp, so the stamp comes due while the
    // player is already in the city.
    clock->setLocal(2015, 3, 7, c.hour, c.minute, c.second);
    // The log keeps the requests of earlier rounds, so only the difference from this count belongs
    // to the current one.
    const size_t asked = sent(log, "shop.refresh_store");
    UIVipStore* store = openWithoutJunk<UIVipStore>("vip_shoping_panel_9", "UIVipStore");
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(log, "shop.refresh_store") - asked, c.due ? 1u : 0u);
    EXPECT_EQ(state()["buy_items"]["vip"]["refresh_group"].asInt(), c.due ? group + 1 : group);
    EXPECT_EQ(ShopPool::getInstance()->getVipShop().group, c.due ? group + 1 : group);
    EXPECT_EQ(state()["diamond"].asInt(), diamonds) << "free";
    EXPECT_EQ(textIn(store, "refresh_time_label"), "18:00:00");
    if (c.due) EXPECT_EQ(UIStoreTools::getSavedStoreRefTime(3), "2015:03:08:18:00:00") << "tomorrow's";
    // right after, nothing is due
    back(store);
    // Still measured from `asked`: in a due round the total after two openings stays 1, where a
    // repeated restock would make it 2.
    ASSERT_NE(openWithoutJunk<UIVipStore>("vip_shoping_panel_9", "UIVipStore"), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(log, "shop.refresh_store") - asked, c.due ? 1u : 0u);
    EXPECT_EQ(state()["buy_items"]["vip"]["refresh_group"].asInt(), c.due ? group + 1 : group);
    // The next round enters the city again and needs a fresh login at 17:00.
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(Stores, BuyingMarksTheGoodsSoldOutAndPaysOnBothSides) {
  storePlayer();
  ASSERT_NE(enterCity(), nullptr);
  UICityStore* store = openCityStore();
  ASSERT_NE(store, nullptr);
  engine::ui::Widget* slot = store->getSlots()[0];
  // A slot's tag is the id of its goods, the key of their `ShopDB` row.
  const int goods = slot->getTag();
  const ShopDB row(goods);
  // Currency 0 is gold. The balance checks below look at `golds` alone, so goods priced in
  // diamonds in the first slot would make them meaningless.
  ASSERT_EQ(row.getCurrencyType(), 0);
  EXPECT_FALSE(slot->findChildByName("not_item_image")->isVisible());
  EXPECT_EQ(textIn(slot, "item_price_label"), std::to_string(row.getPrice()));
  const int golds = state()["golds"].asInt();
  ASSERT_TRUE(engine::input::tap(slot->getWorldCenter()));
  frames(30);
  engine::Node* item = shown("UIStoreItem");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(textIn(item, "gold_count_label"), std::to_string(row.getPrice()));
  ASSERT_TRUE(tapIn(item, "use_button"));
  // Whether this tap is claimed does not matter, so its result is ignored; the single request and
  // the single deduction below are what count.
  tapIn(item, "use_button");  // a second tap sends nothing more
  ASSERT_TRUE(settle());
  frames(30);
  EXPECT_EQ(sent(log, "shop.buy_items"), 1u);
  EXPECT_EQ(state()["golds"].asInt(), golds - row.getPrice());
  EXPECT_EQ(UserPool::getInstance()->golds, golds - row.getPrice());
  // Equal to the bought count only because the player held none of this item before.
  EXPECT_EQ(PackagePool::getInstance()->getCount(row.getItemID()), row.getItemCount());
  EXPECT_EQ(state()["buy_items"]["normal"]["buy_ids"][0].asInt(), goods);
  // The slot is fetched from the store again, so the check does not rely on the earlier pointer
  // still being the one displayed.
  EXPECT_TRUE(store->getSlots()[0]->findChildByName("not_item_image")->isVisible()) << "sold out";
  EXPECT_EQ(shown("UIStoreItem"), nullptr);
}

TEST_F(Stores, APriceNotCoveredSendsNothing) {
  storePlayer();
  // Both balances must stay below the prices of the goods picked further down, or the purchases
  // would go through.
  edit([](Json::Value& s) {
    s["diamond"] = 10;
    s["golds"] = 10;
  });
  ASSERT_NE(enterCity(), nullptr);
  UICityStore* store = openCityStore();
  ASSERT_NE(store, nullptr);
  engine::ui::Widget* diamondGoods = nullptr;
  engine::ui::Widget* goldGoods = nullptr;
  for (engine::ui::Widget* slot : store->getSlots()) {
    const int currency = ShopDB(slot->getTag()).getCurrencyType();
    if (currency == 1 && !diamondGoods) diamondGoods = slot;
    if (currency == 0 && !goldGoods) goldGoods = slot;
  }
  // The stock on display has to include goods of both currencies; without one of them the test
  // stops here.
  ASSERT_TRUE(diamondGoods && goldGoods);
  EXPECT_EQ(dynamic_cast<engine::ui::Widget*>(diamondGoods->findChildByName("item_price_label"))->getColor(),
            engine::Color3B(255, 60, 60))
      << "a price not covered is red";
  // diamonds short: the shortage prompt takes the goods window's place
  ASSERT_TRUE(engine::input::tap(diamondGoods->getWorldCenter()));
  frames(30);
  ASSERT_TRUE(tapIn(shown("UIStoreItem"), "use_button"));
  frames(30);
  auto* prompt = dynamic_cast<UIPayPrompt*>(shown("UIPayPrompt"));
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getKind(), UIPayPrompt::kDiamondShort);
  EXPECT_EQ(shown("UIStoreItem"), nullptr);
  // The prompt has to go before the next tap, which is aimed at a slot of the store beneath it.
  ASSERT_TRUE(tapIn(prompt, "no_button"));
  // gold short before the gold exchange opens (level 12): a tip
  ASSERT_TRUE(engine::input::tap(goldGoods->getWorldCenter()));
  frames(30);
  // `storePlayer` sets level 3, below 12, which is why a tip is expected here and no exchange
  // window.
  ASSERT_TRUE(tapIn(shown("UIStoreItem"), "use_button"));
  EXPECT_TRUE(sceneShows("金币不足"));
  EXPECT_EQ(sent(log, "shop.buy_items"), 0u);
  EXPECT_EQ(state()["buy_items"]["normal"]["buy_ids"].size(), 0u);
}

TEST_F(Stores, APaidRefreshCostsItsDiamondsAndWrapsFromTheHighestGroupToTheFirst) {
  storePlayer();
  ASSERT_NE(enterCity(), nullptr);
  UICityStore* store = openCityStore();
  ASSERT_NE(store, nullptr);
  const int cost = GameConfigDB::getIntValue("refresh_store_diamond");
  const int diamonds = state()["diamond"].asInt();
  // The player starts in group 1, so three refreshes give 2, 3 and then 1 again. This holds only
  // while the configuration has exactly three groups for this store.
  for (int expected : {2, 3, 1}) {
    SCOPED_TRACE(expected);
    ASSERT_TRUE(tapIn(store, "refresh_button"));
    frames(30);
    engine::Node* refresh = shown("UIRefreshStore");
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(textIn(refresh, "diamond_count_label"), std::to_string(cost));
    ASSERT_TRUE(tapIn(refresh, "yes_button"));
    ASSERT_TRUE(settle());
    frames(30);
    EXPECT_EQ(state()["buy_items"]["normal"]["refresh_group"].asInt(), expected);
    // The first slot must carry the first id of the server's new list, which shows that the open
    // window was refilled in the server's order.
    EXPECT_EQ(store->getSlots()[0]->getTag(), state()["buy_items"]["normal"]["store_ids"][0].asInt());
  }
  // Every refresh costs the same, the wrap to group 1 included, and the starting diamonds must
  // cover all three.
  EXPECT_EQ(state()["diamond"].asInt(), diamonds - 3 * cost);
  EXPECT_EQ(UserPool::getInstance()->diamond, diamonds - 3 * cost);
}

TEST_F(Stores, APaidRefreshWithoutTheDiamondsOpensTheShortagePrompt) {
  storePlayer();
  // Has to be less than `refresh_store_diamond` for the shortage to arise.
  edit([](Json::Value& s) { s["diamond"] = 5; });
  ASSERT_NE(enterCity(), nullptr);
  UICityStore* store = openCityStore();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(tapIn(store, "refresh_button"));
  frames(30);
  ASSERT_TRUE(tapIn(shown("UIRefreshStore"), "yes_button"));
  frames(30);
  EXPECT_NE(shown("UIPayPrompt"), nullptr);
  EXPECT_EQ(shown("UIRefreshStore"), nullptr);
  EXPECT_EQ(sent(log, "shop.refresh_store"), 0u);
  EXPECT_EQ(state()["buy_items"]["normal"]["refresh_group"].asInt(), 1);
}

TEST_F(Stores, TheCityStoreOffersTheJunkHeldAndSellsItAllAtOnce) {
  storePlayer();
  edit([](Json::Value& s) {
    s["package"]["supply"]["13001"] = parseJson(R"({"id": 13001, "count": 2})");
    s["package"]["supply"]["13003"] = parseJson(R"({"id": 13003, "count": 1})");
  });
  ASSERT_NE(enterCity(), nullptr);
  const int golds = state()["golds"].asInt();
  // Plain `open`, since `openWithoutJunk` would close the very window this test is about.
  ASSERT_NE(open<UICityStore>("shop_panel_4", "UICityStore"), nullptr);
  frames(30);
  engine::Node* junk = shown("UISellRubbish");
  ASSERT_NE(junk, nullptr);
  // Two pieces of 13001 and one of 13003, each at its `ItemDB` price; the same sum is expected on
  // the label and as the gain in gold.
  const int total = 2 * ItemDB(13001).getPrice() + ItemDB(13003).getPrice();
  EXPECT_EQ(textIn(junk, "gold_count_label"), std::to_string(total));
  EXPECT_EQ(textIn(junk->findChildByName("panel_1"), "count_label"), "x2");
  EXPECT_EQ(textIn(junk->findChildByName("panel_2"), "item_name_Label"), ItemDB(13003).getName());
  // Two kinds of junk fill two panels, so the third stays hidden.
  EXPECT_FALSE(junk->findChildByName("panel_3")->isVisible());
  ASSERT_TRUE(tapIn(junk, "yes_Button"));
  ASSERT_TRUE(settle());
  frames(30);
  EXPECT_EQ(shown("UISellRubbish"), nullptr);
  const Json::Value s = state();
  EXPECT_EQ(s["golds"].asInt(), golds + total);
  // Selling the whole stack removes its entry from the stored supplies; a count of 0 left behind
  // would fail here.
  EXPECT_FALSE(s["package"]["supply"].isMember("13001"));
  EXPECT_FALSE(s["package"]["supply"].isMember("13003"));
  EXPECT_EQ(PackagePool::getInstance()->getCount(13001), 0);
  EXPECT_FALSE(UIStoreTools::haveRubbish());
}

TEST_F(Stores, GoodsBeyondTheLayoutsSlotsAreLeftOut) {
  // Adds one more row, id 90, to the first group of store type 3, which brings the VIP store to
  // seven goods.
  useConfig(
      "INSERT INTO normal_store (id, store_type, refresh_group, \"type\", item_id, item_count, "
      "currency_type, "
      "price) VALUES (90, 3, 1, 8, 9001, 1, 0, 10);");
  storePlayer();
  ASSERT_NE(enterCity(), nullptr);
  UIVipStore* store = openWithoutJunk<UIVipStore>("vip_shoping_panel_9", "UIVipStore");
  ASSERT_NE(store, nullptr);
  // The pool keeps all seven goods; it is the window that stops at its six slots, leaves out row
  // 90 and logs that it did.
  EXPECT_EQ(ShopPool::getInstance()->getVipShop().goods.size(), 7u);
  ASSERT_EQ(store->getSlots().size(), 6u);
  for (engine::ui::Widget* slot : store->getSlots()) EXPECT_TRUE(slot->isVisible());
  EXPECT_NE(store->getSlots()[5]->getTag(), 90);
  EXPECT_TRUE(log.contains("has more goods than its 6 slots"));
}

}  // namespace
