// Item icons of the shipped package: each item kind of the sample content
// gets its icon folder, frame and badge, from the packaged configuration and
// pictures alone.
#include <gtest/gtest.h>

#include <string>

#include "Data/DB/DBUtils.h"
#include "Data/DB/ItemDB.h"
#include "View/Widget/TouchIcon.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "support/TestEnv.h"

namespace {

class ShippedItemIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    engine::FileUtils::getInstance()->setSearchPaths({"velto"});
    engine::LogCapture quiet;
    // A fatal failure here makes gtest skip the test body, so no lookup runs without the database.
    ASSERT_TRUE(Utils::DBUtils::openDatabase(testenv::packageDir() + "/velto/common/velto"));
  }
  void TearDown() override {
    // Drops the database instance so that the next test opens its own.
    Utils::DBUtils::destroyInstance();
    engine::Director::getInstance()->reset();
  }
  // A missing view reads as "", which is how the table below writes "no badge". A missing icon or
  // frame then fails as a text mismatch instead of a crash.
  static std::string imageOf(engine::ui::ImageView* view) { return view ? view->getImagePath() : ""; }
};

}  // namespace

TEST_F(ShippedItemIcons, EveryItemKindShowsItsIconFrameAndBadge) {
  struct Case {
    int id;
    int kind;
    const char* icon;
    const char* frame;
    const char* badge;
  };
  // Fragment kinds expect an item_broken_color frame, whole items an item_color one. The badge
  // depends on the kind: the hero fragment has its own, both page kinds share one, and the
  // equipment fragment has none.
  const Case cases[] = {
      {7006, ItemDB::HERO_BROKEN, "hero/huangxx.png", "common/item_broken_color_2.png",
       "common/broken_icon.png"},
      {6013, ItemDB::EQUIPMENT_BROKEN, "item/eqf_weapon_3.png", "common/item_broken_color_1.png", ""},
      {8101, ItemDB::PAGE_BROKEN, "item/pagef_1.png", "common/item_broken_color_1.png",
       "common/page_icon.png"},
      {8001, ItemDB::PAGE, "item/page_1.png", "common/item_color_1.png", "common/page_icon.png"},
      {9001, ItemDB::SUPPLY, "item/exp_1.png", "common/item_color_1.png", ""},
      // The item row that mirrors an equipment is a plain item.
      {5001, ItemDB::EQUIPMENT, "item/eq_weapon_1.png", "common/item_color_0.png", ""},
  };
  for (const Case& c : cases) {
    // Confirms the row's kind first, so a change in the packaged data is not mistaken for a wrong
    // picture.
    ASSERT_EQ(ItemDB(c.id).getType(), c.kind) << c.id;
    TouchIcon* icon = TouchIcon::createItem(c.id);
    ASSERT_NE(icon, nullptr) << c.id;
    EXPECT_EQ(imageOf(icon->getIcon()), c.icon) << c.id;
    EXPECT_EQ(imageOf(icon->getFrame()), c.frame) << c.id;
    EXPECT_EQ(imageOf(icon->getBadge()), c.badge) << c.id;
  }
}

TEST_F(ShippedItemIcons, AHeroFragmentIdIsAnItemIconWithTheHerosPicture) {
  // Uses the general create(), which gets no hint that 7006 is an item; the result must match the
  // first row of the table above.
  TouchIcon* icon = TouchIcon::create(7006);
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->isEquip());
  EXPECT_EQ(imageOf(icon->getIcon()), "hero/huangxx.png");
  // Needed because imageOf() would turn a null badge into an empty string.
  ASSERT_NE(icon->getBadge(), nullptr);
  EXPECT_EQ(imageOf(icon->getBadge()), "common/broken_icon.png");
}
