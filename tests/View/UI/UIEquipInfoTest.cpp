// The equipment info window of a hero's slot and the recipe tree beside it,
// against the reference server: a held piece is worn on both sides; a piece
// above the hero's level says so; a two-level recipe crafts its ingredient,
// then the piece; a recipe whose gold is short tells it and sends nothing;
// a drop source opens the campaign map and the window comes back after it.
#include "View/UI/UIEquipInfo.h"

#include <gtest/gtest.h>

#include "View/UI/HeroScreensFixture.h"
#include "View/UI/UIBattleInfo.h"
#include "View/UI/UIBattleMap.h"
#include "View/UI/UIEquipCombine.h"
#include "View/UI/UIGetEquip.h"
#include "engine/ui/Button.h"

using herofx::bagEntry;
using herofx::kHero;

namespace {

class UIEquipInfoTest : public herofx::HeroScreensTest {
 protected:
  // The info window of slot 1, from the hero's detail.
  UIEquipInfo* openSlot(UIHeroMain** mainOut = nullptr) {
    UIHeroMain* main = openHero(kHero);
    if (mainOut) *mainOut = main;
    if (main == nullptr) return nullptr;
    EXPECT_TRUE(ScreenSession::tapIn(main, "1_item_panel"));
    ScreenSession::frames(30);  // popped in
    return window<UIEquipInfo>("UIEquipInfo");
  }
  static std::string title(UIEquipInfo* info) {
    auto* button = dynamic_cast<engine::ui::Button*>(ScreenSession::find(info, "mixin_button"));
    return button ? button->getTitleText() : std::string();
  }
  static int count(const Json::Value& s, const char* catalogue, int id) {
    return s["package"][catalogue][std::to_string(id)]["count"].asInt();
  }
};

}  // namespace

TEST_F(UIEquipInfoTest, AHeldPieceIsWornOnBothSides) {
  // colour 1 needs 5001 in slot 1 (the new player holds one)
  play();
  UIHeroMain* main = nullptr;
  UIEquipInfo* info = openSlot(&main);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getState(), UIEquipInfo::WEAR);
  EXPECT_EQ(title(info), "穿戴");
  EXPECT_EQ(ScreenSession::text(info, "eq_number_label"), "1");
  EXPECT_EQ(ScreenSession::text(info, "need_level_label"), "需要等级：1");
  ASSERT_TRUE(ScreenSession::tapIn(info, "mixin_button"));
  ASSERT_TRUE(replied());
  ScreenSession::frames(30);
  const Json::Value s = session().state();
  EXPECT_EQ(s["heros"][std::to_string(kHero)]["wear"][0]["id"].asInt(), 5001);
  EXPECT_EQ(count(s, "equipment", 5001), 0);
  EXPECT_EQ(HeroPool::getInstance()->getHero(kHero)->getEquipID(1), 5001);
  EXPECT_EQ(window<UIEquipInfo>("UIEquipInfo"), nullptr) << "closed";
  EXPECT_FALSE(ScreenSession::find(main, "eq_1_show_image")->isVisible()) << "the slot shows the worn piece";
}

TEST_F(UIEquipInfoTest, APieceAboveTheHerosLevelSaysSoInRed) {
  // colour 2 needs 5007 in slot 1 (need_level 5)
  play([](Json::Value& s) {
    s["heros"][std::to_string(kHero)]["color"] = 2;
    s["package"]["equipment"]["5007"] = bagEntry(5007, 1);
  });
  UIEquipInfo* info = openSlot();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getState(), UIEquipInfo::LEVEL_LOW);
  EXPECT_EQ(title(info), "穿戴");
  EXPECT_EQ(ScreenSession::find(info, "need_level_label")->getColor().r, 255);
  ASSERT_TRUE(ScreenSession::tapIn(info, "mixin_button"));
  EXPECT_EQ(ScreenSession::toast(), "需要等级：5");
  EXPECT_NE(ScreenSession::lastAction(), "hero.wear_equipment");
}

TEST_F(UIEquipInfoTest, ATwoLevelRecipeCraftsItsIngredientThenThePiece) {
  // colour 5 needs 5025 in slot 1: five 6025 and one 5013 for 2000 gold;
  // 5013 is five 6013 for 1000
  play([](Json::Value& s) {
    s["heros"][std::to_string(kHero)]["color"] = 5;
    s["golds"] = 5000;
    s["package"]["equipment_broken"]["6025"] = bagEntry(6025, 5);
    s["package"]["equipment_broken"]["6013"] = bagEntry(6013, 5);
  });
  UIEquipInfo* info = openSlot();
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->getState(), UIEquipInfo::CRAFT);
  EXPECT_EQ(title(info), "合成");
  ASSERT_TRUE(ScreenSession::tapIn(info, "mixin_button"));
  ScreenSession::frames(20);  // slid out
  UIEquipCombine* tree = info->getCombine();
  ASSERT_NE(tree, nullptr);
  UICombineCore* page = tree->getPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getTargetId(), 5025);
  EXPECT_FALSE(page->isCombineAvaliable());
  EXPECT_EQ(ScreenSession::text(page, "eq_2_number_label"), "0");
  EXPECT_EQ(ScreenSession::text(page, "eq_2_limit_label"), "/1");
  // two ingredients sit 70 px right of where four would start
  EXPECT_FLOAT_EQ(ScreenSession::find(page, "1_sub_panel")->getPositionX(), 65 + 70);
  // mixing now: the ingredient is missing
  ASSERT_TRUE(ScreenSession::tapIn(page, "mixin_button"));
  EXPECT_EQ(ScreenSession::toast(), "材料不足，无法合成");
  ScreenSession::clearToast();

  // the ingredient's own page, and its craft
  ASSERT_TRUE(ScreenSession::tapIn(page, "2_sub_panel"));
  UICombineCore* inner = tree->getPage();
  ASSERT_NE(inner, page);
  EXPECT_EQ(inner->getTargetId(), 5013);
  EXPECT_EQ(tree->getStep(), 2);
  ASSERT_TRUE(ScreenSession::tapIn(inner, "mixin_button"));
  ASSERT_TRUE(replied());
  Json::Value s = session().state();
  EXPECT_EQ(count(s, "equipment", 5013), 1);
  EXPECT_EQ(count(s, "equipment_broken", 6013), 0);
  EXPECT_EQ(s["golds"].asInt(), 4000);

  // back to the piece's page, now complete
  ASSERT_TRUE(ScreenSession::tapIn(tree, "combine_back_button"));
  EXPECT_EQ(tree->getPage(), page);
  EXPECT_TRUE(page->isCombineAvaliable());
  EXPECT_EQ(ScreenSession::text(page, "eq_2_number_label"), "1");
  ASSERT_TRUE(ScreenSession::tapIn(page, "mixin_button"));
  ASSERT_TRUE(replied());
  s = session().state();
  EXPECT_EQ(count(s, "equipment", 5025), 1);
  EXPECT_EQ(count(s, "equipment", 5013), 0);
  EXPECT_EQ(count(s, "equipment_broken", 6025), 0);
  EXPECT_EQ(s["golds"].asInt(), 2000);
  EXPECT_EQ(UserPool::getInstance()->golds, 2000);

  // leaving the tree: the window slides back and can wear what was made
  ScreenSession::frames(30);
  ASSERT_TRUE(ScreenSession::tapIn(tree, "combine_back_button"));
  EXPECT_EQ(info->getCombine(), nullptr);
  EXPECT_EQ(info->getState(), UIEquipInfo::LEVEL_LOW) << "5025 needs level 20";
}

TEST_F(UIEquipInfoTest, ARecipeWhoseGoldIsShortTellsItAndSendsNothing) {
  // 5013 (colour 3's slot 1) from five 6013 for 1000 gold
  play([](Json::Value& s) {
    s["heros"][std::to_string(kHero)]["color"] = 3;
    s["golds"] = 999;
    s["package"]["equipment_broken"]["6013"] = bagEntry(6013, 5);
  });
  UIEquipInfo* info = openSlot();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(info, "mixin_button"));
  ScreenSession::frames(20);
  ASSERT_NE(info->getCombine(), nullptr);
  UICombineCore* page = info->getCombine()->getPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isCombineAvaliable());
  ASSERT_TRUE(ScreenSession::tapIn(page, "mixin_button"));
  EXPECT_EQ(ScreenSession::toast(), "金币不足，无法合成");
  EXPECT_NE(ScreenSession::lastAction(), "item.mixin");
  const Json::Value s = session().state();
  EXPECT_EQ(s["golds"].asInt(), 999);
  EXPECT_EQ(count(s, "equipment_broken", 6013), 5);
}

TEST_F(UIEquipInfoTest, APassedDropSourceOpensTheMapAndTheEquipmentShowsAgainOnReturn) {
  // 5007 drops first in check point 1011
  play([](Json::Value& s) {
    s["heros"][std::to_string(kHero)]["color"] = 2;
    s["user_level"] = 30;
    herofx::passCheckPoints(s, "normal", 1001, 1011);
  });
  UIEquipInfo* info = openSlot();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(info, "mixin_button"));
  ScreenSession::frames(20);
  ASSERT_NE(info->getCombine(), nullptr);
  UIGetEquip* sources = info->getCombine()->getSources();
  ASSERT_NE(sources, nullptr);
  ASSERT_EQ(sources->getSources().front(), 1011);
  ASSERT_TRUE(ScreenSession::tapIn(sources, "check_point_1_button"));
  ScreenSession::frames(1);
  auto* checkPoint = dynamic_cast<UIBattleInfo*>(ScreenSession::find(root(), "UIBattleInfo"));
  ASSERT_NE(checkPoint, nullptr);
  EXPECT_FALSE(info->isAncestorsVisible()) << "the equipment's mask does not cover the map";
  ASSERT_TRUE(ScreenSession::tapIn(checkPoint, "city_back_button"));
  ScreenSession::frames(1);
  auto* map = dynamic_cast<UIBattleMap*>(ScreenSession::find(root(), "UIBattleMap"));
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(map, "city_back_button"));
  ScreenSession::frames(30);
  // the sources are dismissed; the equipment window is back and takes touches
  EXPECT_EQ(ScreenSession::find(root(), "UIBattleMap"), nullptr);
  EXPECT_EQ(ScreenSession::find(root(), "UIGetEquip"), nullptr);
  ASSERT_EQ(ScreenSession::find(root(), "UIEquipInfo"), info);
  EXPECT_TRUE(info->isAncestorsVisible());
}

TEST_F(UIEquipInfoTest, APieceNeitherHeldNorCraftedShowsWhereItDrops) {
  // colour 2's 5007 has no recipe; it drops in the campaign
  play([](Json::Value& s) { s["heros"][std::to_string(kHero)]["color"] = 2; });
  UIEquipInfo* info = openSlot();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getState(), UIEquipInfo::SOURCES);
  EXPECT_EQ(title(info), "获得途径");
  ASSERT_TRUE(ScreenSession::tapIn(info, "mixin_button"));
  ScreenSession::frames(20);
  ASSERT_NE(info->getCombine(), nullptr);
  UIGetEquip* sources = info->getCombine()->getSources();
  ASSERT_NE(sources, nullptr);
  EXPECT_EQ(info->getCombine()->getStep(), UIEquipCombine::kSourcesStep);
  ASSERT_FALSE(sources->getSources().empty());
  EXPECT_TRUE(ScreenSession::find(sources, "check_point_1_button")->isVisible());
  // a check point not yet played
  ASSERT_TRUE(ScreenSession::tapIn(sources, "check_point_1_button"));
  EXPECT_EQ(ScreenSession::toast(), "关卡尚未开启");
  // back leaves the tree
  ASSERT_TRUE(ScreenSession::tapIn(sources, "back_button"));
  EXPECT_EQ(info->getCombine(), nullptr);
}
