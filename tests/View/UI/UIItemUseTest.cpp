// The experience-item window against the reference server: holding a
// hero's button feeds units until the hero is full ("经验已满", the full
// mask) or the bag is empty ("物品已消耗完"); closing sends the units used
// once, however often it is closed, and the server levels the hero the
// same way.
#include "View/UI/UIItemUse.h"

#include <gtest/gtest.h>

#include "View/UI/HeroScreensFixture.h"
#include "View/UI/UIBag.h"
#include "engine/input/Input.h"

using herofx::bagEntry;
using herofx::kHero;

namespace {

constexpr int kPotion = 9001;  // 100 experience a unit

class UIItemUseTest : public herofx::HeroScreensTest {
 protected:
  // Kept alive by the test past its closing.
  engine::RefPtr<UIItemUse> open() {
    engine::RefPtr<UIItemUse> window(UIItemUse::create(kPotion));
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return window;
    window->showSelf();
    ScreenSession::frames(30);  // popped in
    return window;
  }
  static UIAddExpCell* cellOf(UIItemUse* window, int heroId) {
    for (UIAddExpCell* cell : window->getCells()) {
      if (cell->getHeroId() == heroId) return cell;
    }
    return nullptr;
  }
  // Presses the hero's button, holds it for `seconds`, lets go.
  static void hold(UIAddExpCell* cell, float seconds) {
    engine::ui::Widget* button = ScreenSession::find(cell, "touxiang_button");
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = button->getWorldCenter();
    ASSERT_TRUE(engine::input::touchBegan(at));
    ScreenSession::frames(static_cast<int>(seconds * 60));
    engine::input::touchEnded(at);
  }
};

}  // namespace

TEST_F(UIItemUseTest, HoldingStopsAtTheLevelBudgetAndClosingSendsTheUnitsUsed) {
  // at the player's level 1 heroes stop at level 11: hero 6 at level 11 with
  // 1400 of 1628 experience takes 227 more, three units (the third partly)
  play([](Json::Value& s) {
    s["heros"][std::to_string(kHero)]["level"] = 11;
    s["heros"][std::to_string(kHero)]["exp"] = 1400;
    s["package"]["supply"][std::to_string(kPotion)] = bagEntry(kPotion, 10);
  });
  engine::RefPtr<UIItemUse> window = open();
  ASSERT_NE(window, nullptr);
  UIAddExpCell* cell = cellOf(window.get(), kHero);
  ASSERT_NE(cell, nullptr);
  // 1 s before the repeat starts, then one every 0.2 s: far more than three
  hold(cell, 3.0f);
  EXPECT_EQ(cell->getUsed(), 3);
  EXPECT_EQ(ScreenSession::text(cell, "supply_count_BitmapLabel"), "X3");
  EXPECT_EQ(ScreenSession::text(cell, "level_label"), "Lv.11");
  EXPECT_EQ(ScreenSession::toast(), "经验已满");
  EXPECT_TRUE(ScreenSession::find(cell, "max_panel")->isVisible());
  EXPECT_EQ(window->getUnitsLeft(), 7);

  // the close button, then while the window closes the button again and a
  // tap outside: one request
  ASSERT_TRUE(ScreenSession::tapIn(window.get(), "close_button"));
  ASSERT_TRUE(replied());
  EXPECT_TRUE(ScreenSession::tapIn(window.get(), "close_button"));
  engine::input::tap(engine::Vec2(20, 20));
  ASSERT_TRUE(replied());
  ScreenSession::frames(60);
  const Json::Value& sent = ScreenSession::lastRequest();
  EXPECT_EQ(sent["action"].asString(), "hero.upgrade_exp");
  ASSERT_EQ(sent["args"].size(), 1u);
  EXPECT_EQ(sent["args"][0]["hero_id"].asInt(), kHero);
  EXPECT_EQ(sent["args"][0]["item_count"].asInt(), 3);
  EXPECT_EQ(sent["args"][0]["item_id"].asInt(), kPotion);
  const Json::Value s = session().state();
  EXPECT_EQ(s["package"]["supply"][std::to_string(kPotion)]["count"].asInt(), 7);
  EXPECT_EQ(s["heros"][std::to_string(kHero)]["level"].asInt(), 11);
  EXPECT_EQ(s["heros"][std::to_string(kHero)]["exp"].asInt(), 1627);
  EXPECT_EQ(HeroPool::getInstance()->getHero(kHero)->exp, 1627);
  EXPECT_FALSE(window->isRunning()) << "closed";
}

TEST_F(UIItemUseTest, TheBagRunsOutBeforeTheHeroIsFull) {
  play([](Json::Value& s) { s["package"]["supply"][std::to_string(kPotion)] = bagEntry(kPotion, 2); });
  engine::RefPtr<UIItemUse> window = open();
  ASSERT_NE(window, nullptr);
  UIAddExpCell* cell = cellOf(window.get(), kHero);
  ASSERT_NE(cell, nullptr);
  // three taps, two units: 200 experience takes level 1 (68) and 2 (152) to 2
  for (int i = 0; i < 3; ++i) hold(cell, 0.1f);
  EXPECT_EQ(cell->getUsed(), 2);
  EXPECT_EQ(ScreenSession::toast(), "物品已消耗完");
  EXPECT_EQ(ScreenSession::text(cell, "level_label"), "Lv.2");
  EXPECT_FALSE(ScreenSession::find(cell, "max_panel")->isVisible());
}

TEST_F(UIItemUseTest, AHoldThatTurnsIntoADragUsesNothing) {
  play([](Json::Value& s) { s["package"]["supply"][std::to_string(kPotion)] = bagEntry(kPotion, 5); });
  engine::RefPtr<UIItemUse> window = open();
  ASSERT_NE(window, nullptr);
  UIAddExpCell* cell = cellOf(window.get(), kHero);
  ASSERT_NE(cell, nullptr);
  engine::ui::Widget* button = ScreenSession::find(cell, "touxiang_button");
  const engine::Vec2 at = button->getWorldCenter();
  ASSERT_TRUE(engine::input::touchBegan(at));
  for (int i = 1; i <= 6; ++i) engine::input::touchMoved(at + engine::Vec2(0, static_cast<float>(i)));
  ScreenSession::frames(120);
  engine::input::touchEnded(at);
  EXPECT_EQ(cell->getUsed(), 0);
  // nothing used: closing sends nothing
  ASSERT_TRUE(ScreenSession::tapIn(window.get(), "close_button"));
  ScreenSession::frames(60);
  EXPECT_NE(ScreenSession::lastAction(), "hero.upgrade_exp");
  EXPECT_FALSE(window->isRunning());
}

// From the city: the bag's use button opens this window for the item, and
// once the server took the units the bag shows the count left.
TEST_F(UIItemUseTest, TheBagsUseButtonOpensItAndTheBagReadsTheCountAfterTheUse) {
  play([](Json::Value& s) { s["package"]["supply"][std::to_string(kPotion)] = bagEntry(kPotion, 4); });
  ASSERT_TRUE(engine::input::tapWidget("right_button_down"));
  ScreenSession::frames(40);
  ASSERT_TRUE(engine::input::tapWidget("city_right_2_button"));
  ScreenSession::frames(60);
  auto* bag = window<UIBag>("UIBag");
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(engine::input::tapWidget("bag_item_" + std::to_string(kPotion)));
  ASSERT_TRUE(ScreenSession::tapIn(bag, "use_button"));
  ScreenSession::frames(30);
  engine::RefPtr<UIItemUse> use(window<UIItemUse>("UIItemUse"));
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->getItemId(), kPotion);
  UIAddExpCell* cell = cellOf(use.get(), kHero);
  ASSERT_NE(cell, nullptr);
  hold(cell, 0.1f);
  ASSERT_EQ(cell->getUsed(), 1);
  ASSERT_TRUE(ScreenSession::tapIn(use.get(), "close_button"));
  ASSERT_TRUE(replied());
  ScreenSession::frames(60);
  EXPECT_FALSE(use->isRunning());
  EXPECT_EQ(session().state()["package"]["supply"][std::to_string(kPotion)]["count"].asInt(), 3);
  EXPECT_EQ(ScreenSession::text(bag, "item_count_label"), "拥有3件");
}
