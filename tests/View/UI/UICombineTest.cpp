// Fragment crafting: the bag's fragments by kind, the info panel of the one
// touched and the craft confirmation against the reference server (counts
// and gold checked before anything is sent); a fragment no recipe uses
// cannot be used.
#include "View/UI/UICombine.h"

#include <gtest/gtest.h>

#include "Data/DB/ItemDB.h"
#include "View/UI/HeroScreensFixture.h"
#include "View/UI/UIConfirmSell.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "support/ConfigFixture.h"

using herofx::bagEntry;

namespace {

// 8001 (a page) is five 8101 (page fragments) and 300 gold.
constexpr int kPageFragment = 8101;
// The product of the recipe; the tests below use its numbers, 5 fragments and 300 gold, as their
// limits.
constexpr int kPage = 8001;

// Drives the crafting screen against the reference server, so a test can compare what the client
// shows with the state the server keeps.
class UICombineTest : public herofx::HeroScreensTest {
 protected:
  UICombine* open() {
    UICombine* screen = UICombine::create();
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    UIManager::getInstance()->pushUI(screen, 1, true);
    // The list is not complete right after the push, so tests have to wait for it before they tap
    // a fragment.
    EXPECT_TRUE(ScreenSession::waitFor([screen] { return screen->isFilled(); }));
    return screen;
  }
  // Touches the fragment and opens its craft confirmation.
  UIConfirmCombine* confirm(UICombine* screen, int fragment) {
    // Two steps in a fixed order: the touch selects the fragment and brings in the panel with the
    // use button, and only then can that button be tapped. The frames in between let each window
    // finish its movement. The confirmation opens even when fragments or gold are short, as both
    // are checked later.
    EXPECT_TRUE(ScreenSession::tapIn(screen, "fragment_" + std::to_string(fragment)));
    ScreenSession::frames(20);  // the info panel slid in
    EXPECT_TRUE(ScreenSession::tapIn(screen, "use_button"));
    ScreenSession::frames(30);
    return window<UIConfirmCombine>("UIConfirmCombine");
  }
};

}  // namespace

TEST_F(UICombineTest, TheTabsListTheBagsFragmentsByKind) {
  // Edits the player's state before the screen is opened, so the bag already holds both kinds when
  // the list is built.
  play([](Json::Value& s) {
    s["package"]["equipment_broken"]["6013"] = bagEntry(6013, 4);
    s["package"]["page_broken"][std::to_string(kPageFragment)] = bagEntry(kPageFragment, 2);
  });
  UICombine* screen = open();
  ASSERT_NE(screen, nullptr);
  // Before a tab is tapped the list holds both kinds, equipment fragments ahead of page fragments.
  EXPECT_EQ(screen->getListIds(), (std::vector<int>{6013, kPageFragment}));
  ASSERT_TRUE(ScreenSession::tapIn(screen, "eq_button"));
  EXPECT_EQ(screen->getListIds(), (std::vector<int>{6013}));
  ASSERT_TRUE(ScreenSession::tapIn(screen, "page_button"));
  EXPECT_EQ(screen->getListIds(), (std::vector<int>{kPageFragment}));
  // the first touch slides the info panel in with the recipe's needs
  EXPECT_FALSE(ScreenSession::find(screen, "price_panel")->isVisible());
  // Changing the tab builds the list again, so the fragment can be touched only after it has been
  // filled once more.
  ASSERT_TRUE(ScreenSession::waitFor([screen] { return screen->isFilled(); }));
  ASSERT_TRUE(ScreenSession::tapIn(screen, "fragment_" + std::to_string(kPageFragment)));
  ScreenSession::frames(20);
  EXPECT_TRUE(ScreenSession::find(screen, "price_panel")->isVisible());
  // The player has 2 of the 5 fragments needed; the panel shows the two numbers in separate
  // labels, and being short does not keep it from showing.
  EXPECT_EQ(ScreenSession::text(screen, "item_count_label"), "拥有2件");
  EXPECT_EQ(ScreenSession::text(screen, "item_limit_label_0"), "/5");
  EXPECT_EQ(ScreenSession::text(screen, "gold_count_label"), "300");
}

TEST_F(UICombineTest, TheConfirmationChecksCountAndGoldThenCraftsOnBothSides) {
  struct Case {
    const char* what;
    int fragments, gold;
    const char* tip;  // null: crafted
  };
  // Each refused row misses by exactly one: 4 of 5 fragments, then 299 of 300 gold. The last row
  // has just enough gold and two fragments to spare, so it also shows that only five are taken.
  const Case cases[] = {
      {"fragments short", 4, 5000, "碎片数量不足"},
      {"gold short", 5, 299, "金币不足，无法合成"},
      {"both there", 7, 300, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own bag and gold, and a crafted or refused attempt must not carry over
    // into the next.
    restart();
    play([&](Json::Value& s) {
      s["golds"] = c.gold;
      s["package"]["page_broken"][std::to_string(kPageFragment)] = bagEntry(kPageFragment, c.fragments);
    });
    UICombine* screen = open();
    ASSERT_NE(screen, nullptr);
    UIConfirmCombine* box = confirm(screen, kPageFragment);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getProductId(), kPage);
    EXPECT_EQ(ScreenSession::text(box, "item_limit_label"), "/5");
    EXPECT_EQ(ScreenSession::text(box, "need_gold_label"), "300");
    ASSERT_TRUE(ScreenSession::tapIn(box, "mixin_button"));
    if (c.tip != nullptr) {
      EXPECT_EQ(ScreenSession::toast(), c.tip);
      // The refusal has to happen on the client: the last action the server saw must not be the
      // craft.
      EXPECT_NE(ScreenSession::lastAction(), "item.mixin");
      continue;
    }
    ASSERT_TRUE(replied());
    // Server side after the craft: 300 - 300 = 0 gold, one page made, and 7 - 5 = 2 fragments
    // left.
    const Json::Value s = session().state();
    EXPECT_EQ(s["golds"].asInt(), 0);
    EXPECT_EQ(s["package"]["page"][std::to_string(kPage)]["count"].asInt(), 1);
    EXPECT_EQ(s["package"]["page_broken"][std::to_string(kPageFragment)]["count"].asInt(), 2);
    // The client's own gold must follow from the same reply, without a further request.
    EXPECT_EQ(UserPool::getInstance()->golds, 0) << "the gold inside the reply's package";
    // the owner counts again
    EXPECT_EQ(ScreenSession::text(screen, "item_count_label"), "拥有2件");
  }
}

// The sell button opens the bag's sale for the fragment; selling them all
// closes the info panel and the list loses the fragment.
TEST_F(UICombineTest, TheSellButtonSellsTheFragmentAndTheListFollows) {
  play([](Json::Value& s) {
    s["golds"] = 100;
    s["package"]["page_broken"][std::to_string(kPageFragment)] = bagEntry(kPageFragment, 3);
  });
  UICombine* screen = open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(screen, "fragment_" + std::to_string(kPageFragment)));
  ScreenSession::frames(20);
  ASSERT_TRUE(ScreenSession::tapIn(screen, "sold_button"));
  ScreenSession::frames(30);
  auto* sale = window<UIConfirmSell>("UIConfirmSell");
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->getOwned(), 3);
  // Sets the amount to all three fragments, which is what makes the fragment leave the list
  // afterwards.
  ASSERT_TRUE(ScreenSession::tapIn(sale, "max_button"));
  ASSERT_TRUE(ScreenSession::tapIn(sale, "sold_button"));
  ASSERT_TRUE(replied());
  ScreenSession::frames(60);
  const Json::Value s = session().state();
  // The price is read from the item data, so the check holds when the content changes its price.
  // The 100 gold from the start shows that the sale adds to the gold and does not replace it.
  EXPECT_EQ(s["golds"].asInt(), 100 + 3 * ItemDB(kPageFragment).getPrice());
  EXPECT_EQ(s["package"]["page_broken"][std::to_string(kPageFragment)]["count"].asInt(), 0);
  EXPECT_FALSE(ScreenSession::find(screen, "price_panel")->isVisible());
  // An empty list must also count as filled, or anything waiting for it would wait in vain.
  EXPECT_TRUE(ScreenSession::waitFor([screen] { return screen->isFilled(); }));
  EXPECT_EQ(screen->getListIds(), std::vector<int>{});
}

TEST(UICombineWithoutRecipe, AFragmentNoRecipeUsesCannotBeUsed) {
  // Capturing starts before the setup, so the message about the missing recipe is caught whenever
  // it is written.
  engine::LogCapture log;
  engine::Director* director = engine::Director::getInstance();
  // This test has no fixture and builds its own world: a reset director, the design size, the
  // search path, a small configuration, then a scene holding the game layer. The order matters,
  // since the screen needs all of these when it is created.
  director->reset();
  director->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
  engine::FileUtils::getInstance()->setSearchPaths({"velto"});
  // Two fragments that differ in one thing: a recipe row names 6901, and none names 6900.
  ASSERT_TRUE(testconfig::loadConfig(R"sql(
    insert into item values (6900, '无用碎片', 'eqf_none.png', 0), (6901, '青铜碎片', 'eqf_weapon_3.png', 0);
    insert into mixin values (5013, 3, 1, 4, 6901, 5, 1000);
  )sql"));
  PackagePool::getInstance()->insertEquipBroken(6900, 3);
  PackagePool::getInstance()->insertEquipBroken(6901, 3);
  auto* scene = engine::Scene::create();
  scene->addChild(GameLayer::getInstance());
  director->runWithScene(scene);
  UICombine* screen = UICombine::create();
  ASSERT_NE(screen, nullptr);
  // Added straight to the game layer instead of through the UI stack, so the frames run below are
  // what fill its list.
  GameLayer::getInstance()->addChild(screen);
  director->runFrames(30);
  // The usable fragment is touched first. The button is thus seen enabled and then disabled, which
  // shows that it follows the selection and is not simply off from the start.
  ASSERT_TRUE(ScreenSession::tapIn(screen, "fragment_6901"));
  EXPECT_TRUE(ScreenSession::find(screen, "use_button")->isEnabled());
  ASSERT_TRUE(ScreenSession::tapIn(screen, "fragment_6900"));
  EXPECT_FALSE(ScreenSession::find(screen, "use_button")->isEnabled());
  // The confirmation refuses on its own as well: without a recipe there is no product to show, so
  // create gives null and logs the fragment's id.
  EXPECT_EQ(UIConfirmCombine::create(6900), nullptr);
  EXPECT_TRUE(log.contains("no recipe uses 6900"));
}
