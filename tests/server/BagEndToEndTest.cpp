// The bag against the reference server, opened from the city's side menu
// and played through the input API: its tabs, icons added a few at a time,
// an item's information, selling (on both sides; never more than held) and
// the use of an item that gives hero experience.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CityFixture.h"
#include "Data/DB/ItemDB.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "View/UI/UIBag.h"
#include "View/UI/UIConfirmSell.h"
#include "View/Widget/MsgTips.h"

namespace {

using cityfx::CityTest;
using cityfx::sent;
using cityfx::tapIn;
using cityfx::textIn;

// Shared steps for the bag's tests. holding() edits the account on the server, openBag() and
// openSale() go through the screens by tapping, and the tests then compare three views of the same
// item: the server's state(), the client's pools and the labels on screen. An edit made before
// enterCity() is part of what the client loads; one made afterwards leaves the client with its old
// count.
class Bag : public CityTest {
 protected:
  // The bag from the side menu.
  UIBag* openBag() {
    // A missed tap ends in nullptr here, so callers assert the result before they use the bag.
    if (!engine::input::tapWidget("right_button_down")) return nullptr;
    frames(40);
    if (!engine::input::tapWidget("city_right_2_button")) return nullptr;
    // Just one frame: the first test counts the icons right after opening, and a longer wait would
    // let further batches in.
    frames(1);
    return dynamic_cast<UIBag*>(shown("UIBag"));
  }
  // Looked up afresh on each call, so a test never keeps a pointer to the panel across a sale or a
  // use.
  static engine::Node* info() { return shown("price_panel"); }
  // The tap's own result is not checked; if it misses, no sale window is found and the caller's
  // assertion on the null result fails.
  static UIConfirmSell* openSale(UIBag* bag) {
    tapIn(bag, "sold_button");
    frames(30);
    return dynamic_cast<UIConfirmSell*>(shown("UIConfirmSell"));
  }
  // Sets the server's count and does not add to it: holding("supply", 13001, 1) leaves one,
  // whatever was held before. The id is both the key, as text, and a number inside the entry.
  void holding(const char* catalogue, int id, int count) {
    edit([&](Json::Value& s) {
      Json::Value entry(Json::objectValue);
      entry["id"] = id;
      entry["count"] = count;
      s["package"][catalogue][std::to_string(id)] = entry;
    });
  }
};

TEST_F(Bag, TabsListTheirCataloguesAFewIconsATick) {
  // ten supplies besides the starting bag (an experience potion, a junk
  // item and the guide's equipment)
  for (int id = 9002; id <= 9003; ++id) holding("supply", id, 1);
  for (int id = 13002; id <= 13004; ++id) holding("supply", id, 1);
  holding("hero_broken", 7001, 4);
  ASSERT_NE(enterCity(), nullptr);
  UIBag* bag = openBag();
  ASSERT_NE(bag, nullptr);
  const size_t all = PackagePool::getInstance()->getAll().size();
  EXPECT_EQ(bag->getListedIds().size(), all);
  EXPECT_EQ(bag->getShownCount(), static_cast<size_t>(UIBag::kIconsPerTick)) << "five at once";
  // The extra 0.01 s carries the clock just past one tick, so exactly one more batch is due. The
  // minimum below covers a bag with fewer items than two batches.
  pass(UIBag::kTickSeconds + 0.01);
  EXPECT_EQ(bag->getShownCount(), std::min<size_t>(all, 2 * UIBag::kIconsPerTick));
  pass(1.0);
  EXPECT_EQ(bag->getShownCount(), all);
  struct Case {
    const char* tab;
    int catalogue;
  };
  for (Case c : {Case{"supply_button", PackagePoolModel::SUPPLY},
                 Case{"her_broken_button", PackagePoolModel::HERO_BROKEN},
                 Case{"eq_button", PackagePoolModel::EQUIPMENT}}) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(tapIn(bag, c.tab));
    pass(1.0);
    size_t expected = 0;
    // The expected number is counted from the pool, each match adding 1, so the test holds for
    // whatever a new account starts with. With the type check on each listed id, equal sizes show
    // that a tab neither drops an item nor lets in a foreign one.
    for (const auto& [id, entry] : PackagePool::getInstance()->getAll())
      expected += entry->type == c.catalogue;
    ASSERT_EQ(bag->getListedIds().size(), expected);
    for (int id : bag->getListedIds()) {
      EXPECT_EQ(PackagePool::getInstance()->getPackageModel(0, id)->type, c.catalogue) << id;
      EXPECT_NE(shown("bag_item_" + std::to_string(id)), nullptr) << id;
    }
    if (c.catalogue == PackagePoolModel::HERO_BROKEN)
      EXPECT_EQ(textIn(shown("bag_item_7001"), "bag_count_label"), "4");
  }
}

TEST_F(Bag, AnItemsInformationShowsItsCountPriceAndTheUseOnlyForExperience) {
  ASSERT_NE(enterCity(), nullptr);
  UIBag* bag = openBag();
  ASSERT_NE(bag, nullptr);
  pass(1.0);
  EXPECT_FALSE(info()->isVisible());
  ASSERT_TRUE(engine::input::tapWidget("bag_item_13001"));
  ASSERT_TRUE(info()->isVisible());
  EXPECT_EQ(textIn(info(), "item_name_label"), ItemDB(13001).getName());
  EXPECT_EQ(textIn(info(), "item_count_label"), "拥有2件");
  EXPECT_EQ(textIn(info(), "gold_count_label"), std::to_string(ItemDB(13001).getPrice()));
  engine::Node* use = info()->findChildByName("use_button");
  engine::Node* sell = info()->findChildByName("sold_button");
  EXPECT_FALSE(use->isVisible());
  // With the use button hidden, the sell button stands alone; its place now is the reference for
  // the paired layout below.
  const float centred = sell->getPositionX();
  // The panel is already open and only changes its item. The two button pointers were taken for
  // the first item, so this relies on the panel keeping its buttons between selections.
  ASSERT_TRUE(engine::input::tapWidget("bag_item_9001"));
  EXPECT_TRUE(use->isVisible()) << "an experience potion";
  EXPECT_GT(sell->getPositionX(), centred) << "beside the use button";
  // The pair has to be centred where the single button was: with that at 100, use at 60 and sell
  // at 140 average to 100.
  EXPECT_NEAR((use->getPositionX() + sell->getPositionX()) * 0.5f, centred, 0.5f);
}

TEST_F(Bag, SellingAddsTheGoldAndTakesTheItemOnBothSides) {
  ASSERT_NE(enterCity(), nullptr);
  UIBag* bag = openBag();
  ASSERT_NE(bag, nullptr);
  pass(1.0);
  // Read before the sale, as the reference for both the server's and the client's gold afterwards.
  const int golds = state()["golds"].asInt();
  const int price = ItemDB(13001).getPrice();
  ASSERT_TRUE(engine::input::tapWidget("bag_item_13001"));
  UIConfirmSell* sale = openSale(bag);
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(textIn(sale, "count_label"), "1");
  EXPECT_EQ(textIn(sale, "total_price_gold__label"), std::to_string(price));
  ASSERT_TRUE(tapIn(sale, "less_button"));
  EXPECT_EQ(sale->getCount(), 1) << "never below one";
  ASSERT_TRUE(tapIn(sale, "more_button"));
  // The count starts at 1 and two are held, so the first tap reaches 2 and this second one must
  // change nothing.
  ASSERT_TRUE(tapIn(sale, "more_button"));
  EXPECT_EQ(sale->getCount(), 2) << "never beyond the two held";
  EXPECT_EQ(textIn(sale, "total_price_gold__label"), std::to_string(2 * price));
  ASSERT_TRUE(tapIn(sale, "sold_button"));
  // The sale is a request to the server, so neither side can be compared before it has been
  // answered.
  ASSERT_TRUE(settle());
  frames(30);
  const Json::Value s = state();
  EXPECT_EQ(s["golds"].asInt(), golds + 2 * price);
  // Selling the last one removes the whole entry; a count of 0 left behind would fail here.
  EXPECT_FALSE(s["package"]["supply"].isMember("13001"));
  EXPECT_EQ(UserPool::getInstance()->golds, golds + 2 * price);
  EXPECT_EQ(PackagePool::getInstance()->getCount(13001), 0);
  EXPECT_EQ(shown("UIConfirmSell"), nullptr);
  EXPECT_FALSE(info()->isVisible()) << "nothing left to show";
  EXPECT_EQ(bag->getSelected(), -1);
  // Icons come in batches, so without this wait a missing icon could merely be one not yet added.
  pass(1.0);
  EXPECT_EQ(shown("bag_item_13001"), nullptr) << "the list without it";
}

TEST_F(Bag, SellingSomeKeepsTheRestShown) {
  holding("supply", 9002, 5);
  ASSERT_NE(enterCity(), nullptr);
  UIBag* bag = openBag();
  ASSERT_NE(bag, nullptr);
  pass(1.0);
  ASSERT_TRUE(engine::input::tapWidget("bag_item_9002"));
  UIConfirmSell* sale = openSale(bag);
  ASSERT_NE(sale, nullptr);
  // held down, the count keeps stepping every 0.2 s after a second
  ASSERT_TRUE(
      engine::input::touchBegan(sale->findChildByName("more_button")->convertToWorldSpaceAR(engine::Vec2())));
  // Starting from 1, the wait of a second leaves room for at least two steps of 0.2 s, hence at
  // least 3. The exact number depends on the frames, so it is read once and used for the sums
  // below.
  pass(1.5);
  const int held = sale->getCount();
  EXPECT_GE(held, 3);
  engine::input::touchCancelled();
  pass(1.0);
  EXPECT_EQ(sale->getCount(), held) << "stopped";
  // One step back also guarantees a remainder: even if the hold reached all 5, only 4 are sold and
  // the item's panel has something to show.
  ASSERT_TRUE(tapIn(sale, "less_button"));
  ASSERT_TRUE(tapIn(sale, "sold_button"));
  ASSERT_TRUE(settle());
  frames(30);
  // After the step back held - 1 are sold: a hold that reached 3 sells 2 and leaves 3.
  const int left = 5 - (held - 1);
  EXPECT_EQ(state()["package"]["supply"]["9002"]["count"].asInt(), left);
  EXPECT_TRUE(info()->isVisible());
  EXPECT_EQ(textIn(info(), "item_count_label"), "拥有" + std::to_string(left) + "件");
  EXPECT_EQ(textIn(shown("bag_item_9002"), "bag_count_label"), std::to_string(left));
}

TEST_F(Bag, SellingMoreThanTheServerHoldsIsRefusedAndLosesNothing) {
  ASSERT_NE(enterCity(), nullptr);
  UIBag* bag = openBag();
  ASSERT_NE(bag, nullptr);
  pass(1.0);
  // This has to come after enterCity(): the client still counts 2 while the server now has 1.
  holding("supply", 13001, 1);  // meanwhile, on another device
  const int golds = state()["golds"].asInt();
  ASSERT_TRUE(engine::input::tapWidget("bag_item_13001"));
  UIConfirmSell* sale = openSale(bag);
  ASSERT_NE(sale, nullptr);
  ASSERT_TRUE(tapIn(sale, "max_button"));
  // The maximum comes from the client's own count, which lets the sale ask for more than the
  // server has.
  EXPECT_EQ(sale->getCount(), 2);
  ASSERT_TRUE(tapIn(sale, "sold_button"));
  ASSERT_TRUE(settle());
  // The refusal is all or nothing: the one item the server does hold is not sold either.
  EXPECT_EQ(state()["package"]["supply"]["13001"]["count"].asInt(), 1);
  EXPECT_EQ(state()["golds"].asInt(), golds);
  EXPECT_EQ(UserPool::getInstance()->golds, golds);
  EXPECT_TRUE(MsgTips::getInstance()->isShowing()) << "the refusal's tip";
  EXPECT_NE(shown("UIConfirmSell"), nullptr) << "the sale stays open to try again";
}

// The hero experience window is the hero screens'; here a stand-in feeds
// one potion to hero 6 through the real request, as that window does.
TEST_F(Bag, TheUseHandsTheItemOnAndTheCountIsReadAgainAfterAUse) {
  // The opener is static and the lambda refers to a local variable, so it must be cleared even
  // when an assertion returns from the test early; the destructor sees to that.
  struct OpenerGuard {
    ~OpenerGuard() { UIBag::setItemUseOpener(nullptr); }
  } guard;
  int opened = -1;
  UIBag::setItemUseOpener([&opened](int itemId, std::function<void()> used) {
    opened = itemId;
    NetAddExp feed;
    // The bag's callback travels with the request, which is how the bag learns that its count has
    // to be read again.
    feed.addCallFunc(used);
    feed.doAddExp(itemId, {{6, 1}});
  });
  ASSERT_NE(enterCity(), nullptr);
  UIBag* bag = openBag();
  ASSERT_NE(bag, nullptr);
  pass(1.0);
  const int held = PackagePool::getInstance()->getCount(9001);
  ASSERT_TRUE(engine::input::tapWidget("bag_item_9001"));
  ASSERT_TRUE(tapIn(info(), "use_button"));
  ASSERT_TRUE(settle());
  // It starts at -1, so this also fails when the opener was never called.
  EXPECT_EQ(opened, 9001);
  EXPECT_EQ(state()["package"]["supply"]["9001"]["count"].asInt(), held - 1);
  // Panel and icon both have to follow without the bag being opened again.
  EXPECT_EQ(textIn(info(), "item_count_label"), "拥有" + std::to_string(held - 1) + "件");
  EXPECT_EQ(textIn(shown("bag_item_9001"), "bag_count_label"), std::to_string(held - 1));
}

}  // namespace
