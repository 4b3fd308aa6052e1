// The hero detail screen against the reference server: star-up refuses in
// its order (top star, fragments, gold) and otherwise confirms, sends and
// shows one more star on both sides; quality-up with the six recipe pieces
// worn empties the slots and raises the colour on both sides; the slots
// show what the hero needs.
#include "View/UI/UIHeroMain.h"

#include <gtest/gtest.h>

#include "View/UI/HeroScreensFixture.h"
#include "View/UI/UIHeroResults.h"
#include "View/Widget/Dialog.h"
#include "View/Widget/TouchIcon.h"
#include "engine/input/Input.h"
#include "engine/ui/ImageView.h"

using herofx::bagEntry;
using herofx::kHero;
using herofx::kHeroFragment;
using herofx::worn;

namespace {

// Adds nothing to HeroScreensTest; it gives these tests a suite name of their own, while play(),
// openHero(), replied() and window() come from the base.
class UIHeroMainTest : public herofx::HeroScreensTest {};

}  // namespace

// Each refusing row also fails every later check, or sits one unit under its limit, so the tip
// proves both order and boundary. With 19 fragments and no gold the fragment tip must win; with
// exactly 20 fragments that check passes and 4999 gold is one short of 5000.
TEST_F(UIHeroMainTest, StarUpRefusesInItsOrderAndOtherwiseAddsOneStarOnBothSides) {
  struct Case {
    const char* what;
    int star, fragments, gold;
    const char* tip;  // null: the confirmation
  };
  // raising hero 6 from star 1 to 2 takes row (6, 2): 20 fragments, 5000 gold
  const Case cases[] = {
      {"at five stars, even with fragments and gold short", 5, 0, 0, "英雄星级已满"},
      {"fragments short, gold short too", 1, 19, 0, "魂石数量不足"},
      {"gold short", 1, 20, 4999, "金币不足,所需金币5000"},
      {"everything there", 1, 25, 6000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row writes only the star, the fragments and the gold, and relies on a restart for
    // everything else, such as the last toast and the open windows.
    restart();
    play([&](Json::Value& s) {
      s["heros"][std::to_string(kHero)]["star"] = c.star;
      s["package"]["hero_broken"][std::to_string(kHeroFragment)] = bagEntry(kHeroFragment, c.fragments);
      s["golds"] = c.gold;
    });
    UIHeroMain* main = openHero(kHero);
    ASSERT_NE(main, nullptr);
    // At the top star the label carries this text in place of the held and needed counts.
    if (c.star == 5) EXPECT_EQ(ScreenSession::text(main, "broken_number_label"), "星级已满");
    ASSERT_TRUE(ScreenSession::tapIn(main, "up_star_button"));
    if (c.tip != nullptr) {
      EXPECT_EQ(ScreenSession::toast(), c.tip);
      EXPECT_EQ(ScreenSession::find(root(), "yes_button"), nullptr) << "no confirmation";
      // The server's star is compared with the row's own value, so a request that slipped past the
      // tip would show here.
      EXPECT_EQ(session().state()["heros"][std::to_string(kHero)]["star"].asInt(), c.star);
      // What follows is for the confirming row alone, the one whose tip is null.
      continue;
    }
    EXPECT_EQ(ScreenSession::toast(), "");
    EXPECT_EQ(ScreenSession::text(root(), "pin_info_1_label"), "提升星级需要花费5000金币，是否继续？");
    // Held against needed, read before confirming; the same label must read 5 / 50 once the star
    // is added.
    EXPECT_EQ(ScreenSession::text(main, "broken_number_label"), "25 / 20");
    // The button is looked up by its name and not inside main, because the confirmation is not
    // part of the detail screen.
    ASSERT_TRUE(engine::input::tapWidget("yes_button"));
    // Both the server's state and the client's pools are read below, so the reply has to be in
    // first.
    ASSERT_TRUE(replied());
    const Json::Value hero = session().state()["heros"][std::to_string(kHero)];
    EXPECT_EQ(hero["star"].asInt(), 2);
    EXPECT_EQ(session().state()["golds"].asInt(), 1000);
    // The pools are the client's own copy, checked apart from the server's state. Both must agree:
    // 25 - 20 leaves 5 fragments and 6000 - 5000 leaves 1000 gold.
    EXPECT_EQ(HeroPool::getInstance()->getHero(kHero)->star, 2);
    EXPECT_EQ(PackagePool::getInstance()->getCount(kHeroFragment), 5);
    EXPECT_EQ(UserPool::getInstance()->golds, 1000);
    // the screen shows two stars and the fragments for the third (50)
    EXPECT_TRUE(ScreenSession::find(main, "star_2_image")->isVisible());
    // With star 2 visible and star 3 hidden, exactly one star was added.
    EXPECT_FALSE(ScreenSession::find(main, "star_3_image")->isVisible());
    EXPECT_EQ(ScreenSession::text(main, "broken_number_label"), "5 / 50");
    EXPECT_NE(window<UIHeroUpStar>("UIHeroUpStar"), nullptr);
  }
}

TEST_F(UIHeroMainTest, QualityUpWithTheSixRecipePiecesWornEmptiesTheSlotsAndRaisesTheColourOnBothSides) {
  play([](Json::Value& s) {
    Json::Value& hero = s["heros"][std::to_string(kHero)];
    hero["level"] = 10;
    // Slots count from 1 but the wear array from 0, so slot 1 puts piece 5001 at index 0 and slot
    // 6 puts 5006 at index 5.
    for (int slot = 1; slot <= 6; ++slot) hero["wear"][slot - 1] = worn(5000 + slot);  // colour 1's recipe
  });
  UIHeroMain* main = openHero(kHero);
  ASSERT_NE(main, nullptr);
  // Copied as a number before the tap, since the upgrade changes the model and the result window
  // must still show the old value.
  const int oldFight = HeroPool::getInstance()->getHero(kHero)->fight;
  ASSERT_TRUE(ScreenSession::tapIn(main, "up_color_button"));
  ASSERT_TRUE(replied());

  const Json::Value hero = session().state()["heros"][std::to_string(kHero)];
  EXPECT_EQ(hero["color"].asInt(), 2);
  // The server keeps all six positions and sets them to null, whereas the client's model drops its
  // equips altogether.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(hero["wear"][i].isNull()) << i;
  const HeroPoolModel* model = HeroPool::getInstance()->getHero(kHero);
  EXPECT_EQ(model->color, 2);
  EXPECT_TRUE(model->equips.empty());
  // the name frame of colour 2; every slot now shows what colour 2 needs
  auto* frame = dynamic_cast<engine::ui::ImageView*>(ScreenSession::find(main, "name_kuang_image"));
  ASSERT_NE(frame, nullptr);
  EXPECT_NE(frame->getImagePath().find("hero/name_color_2.png"), std::string::npos);
  for (int slot = 1; slot <= 6; ++slot) {
    engine::ui::Widget* panel = ScreenSession::find(main, std::to_string(slot) + "_item_panel");
    TouchIcon* icon = nullptr;
    for (engine::Node* child : panel->getChildren()) {
      // The cast gives null for any other child, so icon stays null when the panel holds no
      // TouchIcon and the assertion below reports the slot.
      if ((icon = dynamic_cast<TouchIcon*>(child))) break;
    }
    ASSERT_NE(icon, nullptr) << slot;
    // Colour 2's recipe runs from 5007 to 5012, so slot 1 expects 5007 and slot 6 expects 5012.
    EXPECT_EQ(icon->getId(), 5006 + slot) << slot;
    EXPECT_TRUE(ScreenSession::find(main, "eq_" + std::to_string(slot) + "_show_image")->isVisible()) << slot;
  }
  auto* result = window<UIUpQualityResult>("UIUpQualityResult");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(ScreenSession::text(result, "old_fight_label"), std::to_string(oldFight));
  EXPECT_EQ(ScreenSession::text(result, "new_fight_label"), std::to_string(model->fight));
  // colour 2 opens skill slot 3
  EXPECT_EQ(result->getOpenedSlot(), 3);
  EXPECT_TRUE(ScreenSession::find(result, "skill_panel")->isVisible());
}

// The middle row meets both refusals at once, and the empty slot must win. The last row fills that
// slot at the same colour, which shows that the top colour is refused in its own right.
TEST_F(UIHeroMainTest, QualityUpTellsAnEmptySlotBeforeTheTopColourAndSendsNothing) {
  struct Case {
    const char* what;
    int colour;
    int emptySlot;  // 0: all six worn
    const char* tip;
  };
  const Case cases[] = {
      {"one empty slot, gold to spare", 1, 4, "装备未穿戴齐全，无法进阶"},
      {"one empty slot at the top colour", 9, 2, "装备未穿戴齐全，无法进阶"},
      {"all worn at the top colour", 9, 0, "已达到最大等阶"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    play([&](Json::Value& s) {
      Json::Value& hero = s["heros"][std::to_string(kHero)];
      hero["color"] = c.colour;
      for (int slot = 1; slot <= 6; ++slot) {
        // A null entry stands for an empty slot, the same form the server leaves after a
        // quality-up. The other slots get 5001 to 5006 whatever the colour, as these refusals turn
        // only on slots being filled and on the colour.
        hero["wear"][slot - 1] = slot == c.emptySlot ? Json::Value() : worn(5000 + slot);
      }
    });
    UIHeroMain* main = openHero(kHero);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ScreenSession::tapIn(main, "up_color_button"));
    EXPECT_EQ(ScreenSession::toast(), c.tip);
    // The unchanged colour alone would not tell a refusal on the client from one by the server, so
    // the last action is checked too.
    EXPECT_NE(ScreenSession::lastAction(), "hero.upgrade_color");
    EXPECT_EQ(session().state()["heros"][std::to_string(kHero)]["color"].asInt(), c.colour);
  }
}

// The colour picks the piece that slot 1 needs, 5001 for colour 1 and 5013 for colour 3, and the
// bag decides the image. Five 6013 are just enough to craft and four are not. The craftable row
// has level 1, under the 10 that 5013 needs, so the level does not hide the craftable image.
TEST_F(UIHeroMainTest, AnEmptySlotShowsWhetherItsPieceIsWearableCraftableOrMissing) {
  struct Case {
    const char* what;
    int level;
    int held5001, held6013;  // the slot needs 5001 (need_level 1); a craftable piece is 5013
    int colour;
    const char* image;
  };
  const Case cases[] = {
      {"held and wearable", 1, 1, 0, 1, "hero/eq_ok.png"},
      {"none held, no recipe", 1, 0, 0, 1, "hero/eq_no.png"},
      // colour 3 needs 5013 in slot 1 (need_level 10), crafted from five 6013
      {"none held, craftable now", 1, 0, 5, 3, "hero/eq_mixin.png"},
      {"none held, fragments short", 1, 0, 4, 3, "hero/eq_no.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    play([&](Json::Value& s) {
      s["heros"][std::to_string(kHero)]["color"] = c.colour;
      s["heros"][std::to_string(kHero)]["level"] = c.level;
      // The new player already holds a 5001, so the bag is emptied first; otherwise the row with
      // none held would show a wearable piece.
      s["package"]["equipment"] = Json::Value(Json::objectValue);
      // A count of 0 adds no entry at all, rather than an entry with a count of zero.
      if (c.held5001) s["package"]["equipment"]["5001"] = bagEntry(5001, c.held5001);
      if (c.held6013) s["package"]["equipment_broken"]["6013"] = bagEntry(6013, c.held6013);
    });
    UIHeroMain* main = openHero(kHero);
    ASSERT_NE(main, nullptr);
    auto* state = dynamic_cast<engine::ui::ImageView*>(ScreenSession::find(main, "eq_1_show_image"));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isVisible());
    // The extension is part of the search on purpose: a bare "eq_no" would also match eq_not.png,
    // the image for a level too low.
    EXPECT_NE(state->getImagePath().find(c.image), std::string::npos) << state->getImagePath();
  }
  // held but the hero's level is below the piece's
  restart();
  // The level is left at its starting value, which has to be below 10 for this case to hold.
  play([](Json::Value& s) {
    s["heros"][std::to_string(kHero)]["color"] = 3;
    s["package"]["equipment"]["5013"] = bagEntry(5013, 1);
  });
  UIHeroMain* main = openHero(kHero);
  ASSERT_NE(main, nullptr);
  EXPECT_NE(dynamic_cast<engine::ui::ImageView*>(ScreenSession::find(main, "eq_1_show_image"))
                ->getImagePath()
                .find("hero/eq_not.png"),
            std::string::npos);
}

TEST_F(UIHeroMainTest, SubWindowsSlideInBesideTheHeroInfoAndTheArrowsStepThroughTheList) {
  // heroes 6 and 1; the list puts the higher level first
  play([](Json::Value& s) {
    // Hero 1 starts as a copy of hero 6, so its id must be rewritten. Level 3 has to exceed hero
    // 6's starting level, because the arrow checks below need hero 1 first in the list.
    s["heros"]["1"] = s["heros"][std::to_string(kHero)];
    s["heros"]["1"]["id"] = 1;
    s["heros"]["1"]["level"] = 3;
  });
  UIHeroMain* main = openHero(kHero);
  ASSERT_NE(main, nullptr);
  engine::ui::Widget* left = ScreenSession::find(main, "left_panel");
  engine::ui::Widget* right = ScreenSession::find(main, "right_panel");
  // Taken by value before anything slides, as the right panel itself moves away and has to come
  // back to this spot.
  const engine::Vec2 home = right->getPosition();
  // the hero's figure stands in its panel
  EXPECT_FALSE(ScreenSession::find(main, "hero_show_panel")->getChildren().empty());

  ASSERT_TRUE(ScreenSession::tapIn(main, "picture_button"));
  // The slide must be over before the positions are compared, since they are expected to match
  // exactly.
  ScreenSession::frames(20);
  ASSERT_NE(main->getSubWindow(), nullptr);
  EXPECT_EQ(main->getSubWindow()->getName(), "UIHeroPicture");
  EXPECT_FALSE(left->isVisible());
  // The hero info takes the hidden left panel's place and the sub-window takes the place the info
  // left.
  EXPECT_EQ(right->getPosition(), left->getPosition());
  EXPECT_EQ(main->getSubWindow()->getPosition(), home);
  ASSERT_TRUE(ScreenSession::tapIn(main->getSubWindow(), "picture_close_button"));
  ScreenSession::frames(20);
  EXPECT_EQ(main->getSubWindow(), nullptr);
  EXPECT_TRUE(left->isVisible());
  EXPECT_EQ(right->getPosition(), home);

  // hero 6 is the second of the list: left steps to hero 1, then no further
  ASSERT_EQ(main->getHeroId(), kHero);
  ASSERT_TRUE(ScreenSession::tapIn(main, "left_button"));
  EXPECT_EQ(main->getHeroId(), 1);
  EXPECT_EQ(ScreenSession::text(main, "leve_number_label"), "3");
  // Hero 1 heads the list, so this tap must change nothing; the list does not wrap round to its
  // end.
  ASSERT_TRUE(ScreenSession::tapIn(main, "left_button"));
  EXPECT_EQ(main->getHeroId(), 1);
  ASSERT_TRUE(ScreenSession::tapIn(main, "right_button"));
  EXPECT_EQ(main->getHeroId(), kHero);

  // closing shows the list again
  ASSERT_TRUE(ScreenSession::tapIn(main, "close_button"));
  auto* list = window<UIHero>("UIHero");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(window<UIHeroMain>("UIHeroMain"), nullptr);
}
