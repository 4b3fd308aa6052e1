// The shared portraits, icons, heads, information frames, material cells and
// the parallax container, built on a small configuration and the shipped
// layouts and placeholder art.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PackagePool.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/InfoFrame.h"
#include "View/Widget/ItemIconUI.h"
#include "View/Widget/ParallaxWidget.h"
#include "View/Widget/TouchHead.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/TouchIcon.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/ConfigFixture.h"
#include "support/TestEnv.h"

namespace {

// The rows cover the branches of the widgets: hero 9 names art that does not exist, and the items
// 7000 to 7005 have the types 0 to 5 in order. Colours and prices differ between many rows, so a
// value taken from the wrong row is likely to show up in a test.
const char* kConfig = R"sql(
create table hero(id integer, name text, description text, art text);
create table equipment(id integer, name text, description text, art text, color integer, need_level integer,
  price integer, equipment_up integer);
create table item(item_id integer, name text, description text, art text, type integer, color integer,
  price integer, equipment_up integer);
insert into hero values (6, '皇甫仙仙', '远程法师', 'huangxx.png'), (9, '易灵瑶', '治疗', 'nothere.png');
insert into equipment values (5001, '粗布武器', '新手武器', 'eq_weapon_1.png', 2, 12, 100, 30);
insert into item values
  (7000, '经验碎片', 'd0', 'frag.png', 0, 1, 10, 5),
  (7001, '残页碎片', 'd1', 'page_frag.png', 1, 2, 11, 0),
  (7002, '技能书页', 'd2', 'page.png', 2, 3, 12, 0),
  (7003, '强化石', 'd3', 'stone.png', 3, 1, 13, 40),
  (7004, '英雄碎片', 'd4', 'huangxx.png', 4, 4, 14, 0),
  (7005, '补给', 'd5', 'supply.png', 5, 0, 15, 0);
)sql";

// Prepares the art, the configuration and a running scene for each test, and empties the hero pool
// before and after. The package pool is not emptied here, so a test that needs an owned count sets
// it itself before building the widget.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    director()->reset();
    director()->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    // Art of this test first, then the shipped package.
    art = testenv::makeTempSubdir("art");
    // The same star picture is stored under four art names, since the tests compare paths and not
    // pixels. Art named in the configuration but absent from this list, such as frag.png, makes
    // the widgets fall back to GUI/image.png.
    for (const char* f : {"hero/huangxx.png", "item/eq_weapon_1.png", "item/stone.png", "item/page.png"}) {
      // The name is appended without a separator, so the directory path has to bring its own
      // trailing slash.
      std::string full = art + f;
      // An ofstream does not create folders, so hero/ and item/ must exist before the file is
      // opened.
      engine::FileUtils::createDirectories(full.substr(0, full.rfind('/')));
      auto png = engine::FileUtils::readFile(testenv::packageDir() + "/velto/common/star.png");
      std::ofstream(full, std::ios::binary) << png.value_or("");
    }
    // The order matters: the test's art folder is searched before the shipped package.
    engine::FileUtils::getInstance()->setSearchPaths({art, "velto"});
    // Has to come before any widget is created, because their names, art and colours come from
    // these tables. If loading fails, the assertion ends SetUp and the test body is not run.
    ASSERT_TRUE(testconfig::loadConfigSql(kConfig));
    HeroPool::getInstance()->clear();
    scene = engine::Scene::create();
    director()->runWithScene(scene);
    frames(1);
  }
  void TearDown() override {
    HeroPool::getInstance()->clear();
    director()->reset();
  }
  static engine::Director* director() { return engine::Director::getInstance(); }
  static void frames(int n) { director()->runFrames(n); }
  // Gives the path of an image node. A null node or one of another kind yields a readable text
  // instead of a crash, so the comparison fails with a useful message.
  static std::string imageOf(engine::Node* n) {
    auto* view = dynamic_cast<engine::ui::ImageView*>(n);
    return view ? view->getImagePath() : "<not an image>";
  }
  // The positions are relative to the star row and not to the portrait, so a centred row is
  // symmetric around 0.
  static std::vector<float> starXs(TouchHero* hero) {
    std::vector<float> xs;
    for (engine::Node* s : hero->getStarRow()->getChildren()) xs.push_back(s->getPositionX());
    return xs;
  }
  // Passes on BEGAN and ENDED; any other code does nothing.
  static void touch(engine::EventTouch::EventCode code, const engine::Vec2& p) {
    if (code == engine::EventTouch::EventCode::BEGAN) engine::input::touchBegan(p);
    if (code == engine::EventTouch::EventCode::ENDED) engine::input::touchEnded(p);
  }

  std::string art;
  engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(Widgets, APortraitShowsFramePortraitLevelAndACentredRowOfStars) {
  // The arguments are hero id, level, stars and colour: level 12 appears as the text, 3 stars in
  // the row, and colour 2 picks common/color_2.png.
  TouchHero* hero = TouchHero::create(6, 12, 3, 2);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(imageOf(hero->getFrame()), "common/color_2.png");
  EXPECT_EQ(imageOf(hero->getPortrait()), "hero/huangxx.png");
  EXPECT_EQ(imageOf(hero->getLevelBadge()), "common/head_level_bg.png");
  ASSERT_NE(hero->getLevelText(), nullptr);
  EXPECT_EQ(hero->getLevelText()->getString(), "12");
  EXPECT_EQ(hero->getLevelText()->getPosition().x, 16);
  EXPECT_EQ(hero->getLevelText()->getPosition().y, 32);
  EXPECT_EQ(hero->getContentSize().width, 100) << "sized like the frame";
  EXPECT_FALSE(hero->isTouchEnabled());
  // Stars stand 18 apart around the middle of the row, so three of them fall at -18, 0 and 18.
  EXPECT_EQ(starXs(hero), (std::vector<float>{-18, 0, 18}));

  // Setting the size it already has must change nothing: the scale is taken from the original
  // layout and does not build up from call to call.
  hero->setIconSize(engine::Size(100, 100));
  EXPECT_EQ(starXs(hero), (std::vector<float>{-18, 0, 18}));
  EXPECT_EQ(hero->getStarRow()->getPositionX(), 50);
  // Width and height scale separately, here by 2 and 1.5 from 100 x 100. The star spacing goes
  // from 18 to 36 and a star's height from 18 to 27, and the level text moves from (16, 32) to
  // (32, 48).
  hero->setIconSize(engine::Size(200, 150));
  EXPECT_EQ(starXs(hero), (std::vector<float>{-36, 0, 36}));
  EXPECT_FLOAT_EQ(hero->getStarRow()->getChildren()[0]->getContentSize().height, 27);
  EXPECT_FLOAT_EQ(hero->getLevelText()->getPositionX(), 32);
  EXPECT_FLOAT_EQ(hero->getLevelText()->getPositionY(), 48);
  EXPECT_EQ(hero->getContentSize().width, 200);
  EXPECT_EQ(hero->getFrame()->getContentSize().height, 150);

  TouchHero* unknownArt = TouchHero::create(9, 1, 0, 0);
  EXPECT_EQ(imageOf(unknownArt->getPortrait()), "GUI/image.png");
  EXPECT_TRUE(unknownArt->getStarRow()->getChildren().empty()) << "no stars below 1";
}

TEST_F(Widgets, HidingStarsOrLevelRebuildsThePortrait) {
  TouchHero* hero = TouchHero::create(6, 5, 2, 1);
  hero->setStarVisible(false);
  EXPECT_TRUE(hero->getStarRow()->getChildren().empty());
  hero->setStarVisible(true);
  EXPECT_EQ(hero->getStarRow()->getChildrenCount(), 2u);
  // While the level is hidden, both the text and its badge are null, so code that reads them must
  // check first. Showing the level again brings back the 5 given at creation.
  hero->setLvVisible(false);
  EXPECT_EQ(hero->getLevelText(), nullptr);
  EXPECT_EQ(hero->getLevelBadge(), nullptr);
  hero->setLvVisible(true);
  ASSERT_NE(hero->getLevelText(), nullptr);
  EXPECT_EQ(hero->getLevelText()->getString(), "5");
}

TEST_F(Widgets, APoolBoundPortraitFollowsThePlayersHero) {
  // With only an id, the portrait is tied to the hero pool. The pool is empty here, so it falls
  // back to level 1, one star and colour 0.
  TouchHero* stranger = TouchHero::create(6);
  EXPECT_EQ(stranger->getLevel(), 1);
  EXPECT_EQ(stranger->getStar(), 1);
  EXPECT_EQ(stranger->getColour(), 0);

  // Level 20, four stars and colour 3 go into the pool before the portrait is created, which reads
  // them while it is being built.
  HeroPool::getInstance()->insertHero(6, 20, 0, 4, 3);
  TouchHero* hero = TouchHero::create(6);
  EXPECT_TRUE(hero->isPoolBound());
  EXPECT_EQ(hero->getLevelText()->getString(), "20");
  EXPECT_EQ(hero->getStarRow()->getChildrenCount(), 4u);
  EXPECT_EQ(imageOf(hero->getFrame()), "common/color_3.png");

  // Changes the pool's hero behind the portrait's back; refreshUI is then called to bring the new
  // values onto the screen.
  HeroPool::getInstance()->getHero(6)->modify(21, 0, 5, 4);
  hero->refreshUI();
  EXPECT_EQ(hero->getLevelText()->getString(), "21");
  EXPECT_EQ(hero->getStarRow()->getChildrenCount(), 5u);
  EXPECT_EQ(imageOf(hero->getFrame()), "common/color_4.png");

  // Given its values at creation, this portrait keeps level 3 through a refresh, although the pool
  // now has the same hero at level 21.
  TouchHero* fixed = TouchHero::create(6, 3, 1, 0);
  fixed->refreshUI();
  EXPECT_EQ(fixed->getLevelText()->getString(), "3") << "fixed portraits ignore the pool";
}

TEST_F(Widgets, APortraitTakesTouchesOnlyOnceACallbackIsAdded) {
  TouchHero* hero = TouchHero::create(6, 1, 1, 0);
  hero->setPosition(engine::Vec2(100, 100));
  scene->addChild(hero);
  std::vector<engine::ui::Widget::TouchEventType> seen;
  std::vector<engine::Ref*> senders;
  // This first tap comes before a callback exists and must leave no trace: the list checked below
  // holds just the BEGAN and ENDED of the second tap.
  touch(engine::EventTouch::EventCode::BEGAN, engine::Vec2(150, 150));
  touch(engine::EventTouch::EventCode::ENDED, engine::Vec2(150, 150));
  hero->addTouchEventCallFunc([&](TouchHero* h, engine::Ref* sender, engine::ui::Widget::TouchEventType t) {
    EXPECT_EQ(static_cast<engine::Ref*>(h), sender);
    senders.push_back(sender);
    seen.push_back(t);
  });
  EXPECT_TRUE(hero->isTouchEnabled());
  touch(engine::EventTouch::EventCode::BEGAN, engine::Vec2(150, 150));
  touch(engine::EventTouch::EventCode::ENDED, engine::Vec2(150, 150));
  EXPECT_EQ(seen, (std::vector<engine::ui::Widget::TouchEventType>{
                      engine::ui::Widget::TouchEventType::BEGAN, engine::ui::Widget::TouchEventType::ENDED}));

  // The copy takes over the callback as well as the looks. It is placed 300 to the right, clear of
  // the 100 wide original, so the next tap reaches the copy alone and the count goes from 2 to 4.
  TouchHero* copy = hero->cloneSelf();
  EXPECT_EQ(copy->getHeroId(), 6);
  EXPECT_EQ(copy->getContentSize().width, hero->getFrame()->getContentSize().width);
  copy->setPosition(engine::Vec2(400, 100));
  scene->addChild(copy);
  touch(engine::EventTouch::EventCode::BEGAN, engine::Vec2(450, 150));
  touch(engine::EventTouch::EventCode::ENDED, engine::Vec2(450, 150));
  EXPECT_EQ(seen.size(), 4u) << "the copy shares the callback";
  // Stops the test if events are missing, since the indexes below would otherwise read past the
  // end.
  ASSERT_EQ(senders.size(), 4u);
  EXPECT_EQ(senders[0], hero);
  EXPECT_EQ(senders[3], copy) << "and reports itself";
}

TEST_F(Widgets, GreyAndFadeReachEveryPartOfAPortrait) {
  TouchHero* hero = TouchHero::create(6, 1, 2, 0);
  scene->addChild(hero);
  hero->addGray();
  EXPECT_TRUE(GrayRender::isGray(hero->getPortrait()));
  EXPECT_TRUE(GrayRender::isGray(hero->getFrame()));
  // The stars are nodes of their own, so grey has to be applied to them one by one, and taken off
  // again in the same way.
  for (engine::Node* s : hero->getStarRow()->getChildren()) EXPECT_TRUE(GrayRender::isGray(s));
  hero->removeGray();
  EXPECT_FALSE(GrayRender::isGray(hero->getPortrait()));
  for (engine::Node* s : hero->getStarRow()->getChildren()) EXPECT_FALSE(GrayRender::isGray(s));

  hero->runFadeOut(0.5f);
  // 0.5 s is 30 frames; one more makes sure that the fade has ended. Each part must reach 0
  // itself, as the opacity read is the part's own.
  frames(31);
  EXPECT_EQ(hero->getPortrait()->getOpacity(), 0);
  EXPECT_EQ(hero->getFrame()->getOpacity(), 0);
  EXPECT_EQ(hero->getLevelText()->getOpacity(), 0);
  for (engine::Node* s : hero->getStarRow()->getChildren()) EXPECT_EQ(s->getOpacity(), 0);
}

TEST_F(Widgets, IconsPickFrameIconAndBadgeByKind) {
  struct Case {
    int id;
    std::string icon, frame, badge;
  };
  // The colour column gives the number in the frame's name, and the type gives its family: types
  // 0, 1 and 4 use the broken frames, the others the whole ones. Types 1 and 2 carry the page
  // badge and type 4 the broken badge. Item 7004, for example, has type 4 and colour 4, so it gets
  // item_broken_color_4.png, the broken badge and a picture from hero/ instead of item/.
  const Case cases[] = {
      {5001, "item/eq_weapon_1.png", "common/item_color_2.png", ""},
      {7000, "GUI/image.png", "common/item_broken_color_1.png", ""},
      {7001, "GUI/image.png", "common/item_broken_color_2.png", "common/page_icon.png"},
      {7002, "item/page.png", "common/item_color_3.png", "common/page_icon.png"},
      {7003, "item/stone.png", "common/item_color_1.png", ""},
      {7004, "hero/huangxx.png", "common/item_broken_color_4.png", "common/broken_icon.png"},
      {7005, "GUI/image.png", "common/item_color_0.png", ""},
  };
  for (const auto& c : cases) {
    TouchIcon* icon = TouchIcon::create(c.id);
    ASSERT_NE(icon, nullptr) << c.id;
    EXPECT_EQ(icon->isEquip(), c.id == 5001) << c.id;
    EXPECT_EQ(imageOf(icon->getIcon()), c.icon) << c.id;
    EXPECT_EQ(imageOf(icon->getFrame()), c.frame) << c.id;
    // Kinds without a badge return null, which is compared here as an empty path.
    EXPECT_EQ(icon->getBadge() ? imageOf(icon->getBadge()) : "", c.badge) << c.id;
    EXPECT_EQ(icon->getChildren()[0], icon->getFrame()) << "frame first";
    EXPECT_EQ(icon->getContentSize().width, 90) << "sized like the frame";
    EXPECT_FALSE(icon->isTouchEnabled());
  }
}

TEST_F(Widgets, AnIdThatIsNeitherEquipmentNorItemGivesNoIcon) {
  // The capture must exist before the call whose message it is to catch.
  engine::LogCapture capture;
  // An unknown id yields null and a log line, so callers have to check the result before using it.
  EXPECT_EQ(TouchIcon::create(424242), nullptr);
  EXPECT_TRUE(capture.contains("424242 is neither an equipment nor an item"));
}

TEST_F(Widgets, IconsResizeCloneAndGrey) {
  TouchIcon* icon = TouchIcon::createItem(7004);
  icon->setIconSize(engine::Size(60, 60));
  // Frame, picture, badge and the icon itself must all take the new size. The casts give the list
  // one element type.
  for (engine::Node* part :
       {static_cast<engine::Node*>(icon->getFrame()), static_cast<engine::Node*>(icon->getIcon()),
        static_cast<engine::Node*>(icon->getBadge()), static_cast<engine::Node*>(icon)}) {
    EXPECT_EQ(part->getContentSize().width, 60);
  }
  // The copy is made after the resize and has to keep the 60 x 60 size, not return to the frame's
  // own 90.
  TouchIcon* copy = icon->cloneSelf();
  EXPECT_EQ(copy->getId(), 7004);
  EXPECT_EQ(copy->getContentSize().height, 60);
  icon->addGray();
  EXPECT_TRUE(GrayRender::isGray(icon->getBadge()));
  icon->removeGray();
  EXPECT_FALSE(GrayRender::isGray(icon->getIcon()));
}

TEST_F(Widgets, HeadsShowThePortraitWithOrWithoutTheFrame) {
  TouchHead* framed = TouchHead::createHead(6);
  ASSERT_NE(framed->getFrame(), nullptr);
  EXPECT_EQ(imageOf(framed->getFrame()), "common/velto_bg.png");
  EXPECT_EQ(imageOf(framed->getPortrait()), "hero/huangxx.png");
  // The second argument leaves out the frame. getFrame is then null, and resizing has to work
  // without it.
  TouchHead* bare = TouchHead::createHead(6, true);
  EXPECT_EQ(bare->getFrame(), nullptr);
  bare->setHeadSize(engine::Size(48, 48));
  EXPECT_EQ(bare->getContentSize().width, 48);
  EXPECT_EQ(bare->getPortrait()->getContentSize().width, 48);
  EXPECT_FALSE(bare->isTouchEnabled());
  bare->addTouchEventCallFunc([](TouchHead*, engine::Ref*, engine::ui::Widget::TouchEventType) {});
  EXPECT_TRUE(bare->isTouchEnabled());
}

TEST_F(Widgets, AHeroInfoFrameShowsNameLevelAndDescription) {
  struct Case {
    bool boss;
  };
  for (const auto& c : {Case{false}, Case{true}}) {
    // Both values of the boss flag must give the same frame apart from the boss label.
    InfoFrame* frame = InfoFrame::createHero(6, 30, 4, 3, c.boss);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(frame->getAnchorPoint().y, 0);
    EXPECT_EQ(frame->getPart("boss_label")->isVisible(), c.boss);
    // The layout is shared with items and equipment, so the price parts are present for a hero too
    // and have to be hidden.
    EXPECT_FALSE(frame->getPart("gold_number_label")->isVisible());
    EXPECT_FALSE(frame->getPart("gold_image")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(frame->getPart("level_label"))->getString(), "LV.30");
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(frame->getPart("info_label"))->getString(), "远程法师");
    engine::Node* name = frame->getPart("name_label");
    // The name label itself holds a single container, and the name and its plus text are the two
    // children of that container.
    ASSERT_EQ(name->getChildrenCount(), 1u);
    ASSERT_EQ(name->getChildren()[0]->getChildrenCount(), 2u) << "the name and its +3";
    auto* plus = dynamic_cast<engine::ui::Text*>(name->getChildren()[0]->getChildren()[1]);
    EXPECT_EQ(plus->getString(), "+3");
    engine::Node* panel = frame->getPart("touxiang_panel");
    ASSERT_EQ(panel->getChildrenCount(), 1u);
    auto* hero = dynamic_cast<TouchHero*>(panel->getChildren()[0]);
    ASSERT_NE(hero, nullptr);
    // The portrait inside is shown without level and stars, the level having its own label in the
    // frame, and it is resized to fit the panel.
    EXPECT_EQ(hero->getLevelText(), nullptr);
    EXPECT_TRUE(hero->getStarRow()->getChildren().empty());
    EXPECT_EQ(hero->getContentSize().width, panel->getContentSize().width);
  }
}

TEST_F(Widgets, AnItemOrEquipmentInfoFrameShowsPriceAndOwnedCount) {
  // The count is put into the pool before the frame is built, which then shows 3 as the number
  // owned. The level 12, the price 100 and the description come from the equipment row.
  PackagePool::getInstance()->insertEquip(5001, 3);
  InfoFrame* equip = InfoFrame::createItemOrEquip(5001, 0, true);
  ASSERT_NE(equip, nullptr);
  auto text = [](InfoFrame* f, const char* name) {
    return dynamic_cast<engine::ui::Text*>(f->getPart(name))->getString();
  };
  EXPECT_EQ(text(equip, "level_label"), "需求等级:12");
  EXPECT_EQ(text(equip, "gold_number_label"), "100");
  EXPECT_EQ(text(equip, "broken_number_label"), "拥有数量:3");
  EXPECT_EQ(text(equip, "info_label"), "新手武器");
  EXPECT_FALSE(equip->getPart("boss_label")->isVisible());

  // The item table has no required level, so the label is hidden. No stones were put into the
  // pool, and the count is shown as 0 instead of being left out.
  InfoFrame* item = InfoFrame::createItemOrEquip(7003, 0, false);
  EXPECT_FALSE(item->getPart("level_label")->isVisible());
  EXPECT_EQ(text(item, "gold_number_label"), "13");
  EXPECT_EQ(text(item, "broken_number_label"), "拥有数量:0");
}

TEST_F(Widgets, AnInfoFrameAppearsOnALongPressAndGoesOnRelease) {
  TouchIcon* icon = TouchIcon::createEquip(5001);
  icon->setPosition(engine::Vec2(300, 200));
  scene->addChild(icon);
  icon->addTouchEventCallFunc([](TouchIcon* held, engine::Ref*, engine::ui::Widget::TouchEventType t) {
    if (t == engine::ui::Widget::TouchEventType::BEGAN) {
      InfoFrame* frame = InfoFrame::createItemOrEquip(held->getId(), 0, true);
      // The information frame is anchored at the middle of its lower edge, so this point makes it
      // stand on top of the icon: (45, 90) for an icon of 90 x 90.
      frame->setPosition(engine::Vec2(held->getContentSize().width / 2, held->getContentSize().height));
      // The tag is how the release finds the frame again, so no pointer to it has to be kept
      // between the two events.
      held->addChild(frame, 1, InfoFrame::kTag);
    } else if (t == engine::ui::Widget::TouchEventType::ENDED ||
               t == engine::ui::Widget::TouchEventType::CANCELED) {
      held->removeChildByTag(InfoFrame::kTag);
    }
  });
  touch(engine::EventTouch::EventCode::BEGAN, engine::Vec2(340, 240));
  frames(30);
  EXPECT_NE(icon->getChildByTag(InfoFrame::kTag), nullptr);
  touch(engine::EventTouch::EventCode::ENDED, engine::Vec2(340, 240));
  EXPECT_EQ(icon->getChildByTag(InfoFrame::kTag), nullptr);
}

TEST_F(Widgets, AMaterialCellShowsOwnedCountsAndItsChoice) {
  // Sets the count to 4 whatever it was before, as insertEquip replaces a count and does not add
  // to it: further down the same call lowers it to 1.
  PackagePool::getInstance()->insertEquip(5001, 4);
  ItemIconUI* cell = ItemIconUI::create(5001, true, 4);
  ASSERT_NE(cell, nullptr);
  auto text = [&](const char* name) {
    return dynamic_cast<engine::ui::Text*>(cell->getPart(name))->getString();
  };
  // The upgrade value is the row's equipment_up, 30 for this equipment and 40 for the stone at the
  // end; the second argument of create says which of the two tables to read.
  EXPECT_EQ(cell->getUpgradeValue(), 30);
  EXPECT_EQ(cell->getContentSize().width, 110);
  EXPECT_FALSE(cell->getPart("Button_9")->isVisible());
  // The cell has two panels and shows one at a time: test_panel_1 with just the total while
  // nothing is chosen, test_panel with chosen and total once something is.
  EXPECT_TRUE(cell->getPart("test_panel_1")->isVisible());
  EXPECT_FALSE(cell->getPart("test_panel")->isVisible());
  EXPECT_EQ(text("1_total_count_label"), "4");
  EXPECT_EQ(text("total_count_label"), "4");
  EXPECT_EQ(text("now_count_label"), "0");

  // Choosing two pieces swaps the panels and brings up the remove button.
  cell->userOnTouch(2);
  EXPECT_TRUE(cell->getPart("Button_9")->isVisible());
  EXPECT_FALSE(cell->getPart("test_panel_1")->isVisible());
  EXPECT_TRUE(cell->getPart("test_panel")->isVisible());
  EXPECT_EQ(text("now_count_label"), "2");

  PackagePool::getInstance()->insertEquip(5001, 1);
  // The refresh reads the new total from the pool and also drops the choice: the chosen count goes
  // from 2 back to 0 and the remove button disappears.
  cell->refshItemIcon();
  EXPECT_EQ(text("1_total_count_label"), "1");
  EXPECT_EQ(text("total_count_label"), "1");
  EXPECT_EQ(text("now_count_label"), "0");
  EXPECT_FALSE(cell->getPart("Button_9")->isVisible());

  ItemIconUI* stone = ItemIconUI::create(7003, false, 0);
  EXPECT_EQ(stone->getUpgradeValue(), 40);
}

TEST_F(Widgets, MaterialCellButtonsReachTheirCallbacks) {
  ItemIconUI* cell = ItemIconUI::create(7003, false, 5);
  cell->setPosition(engine::Vec2(200, 200));
  scene->addChild(cell);
  int touched = 0, removed = 0;
  cell->addTouchEventCallFunc([&](ItemIconUI* c, engine::Ref*, engine::ui::Widget::TouchEventType t) {
    EXPECT_EQ(c, cell);
    // The callback is handed the BEGAN event as well, so counting ENDED alone makes one tap count
    // once.
    if (t == engine::ui::Widget::TouchEventType::ENDED) ++touched;
  });
  cell->addTouchRemoveBtnCallFunc([&](ItemIconUI*, engine::Ref*, engine::ui::Widget::TouchEventType t) {
    if (t == engine::ui::Widget::TouchEventType::ENDED) ++removed;
  });
  touch(engine::EventTouch::EventCode::BEGAN, engine::Vec2(250, 250));
  touch(engine::EventTouch::EventCode::ENDED, engine::Vec2(250, 250));
  EXPECT_EQ(touched, 1);
  // The remove button is hidden until something is chosen, so this must come before the tap on it.
  cell->userOnTouch(1);
  EXPECT_TRUE(engine::input::tapWidget("Button_9"));
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(touched, 1) << "the remove button takes its own taps";
}

TEST_F(Widgets, ParallaxChildrenMoveAtTheirRatioOfTheAbsolutePosition) {
  auto* outer = engine::Node::create();
  outer->setPosition(-100, 0);
  scene->addChild(outer);
  // A child's position is absolute * ratio - absolute + offset, where absolute sums the positions
  // of the parallax node and its parents. For y of the far child that is 10 * 1 - 10 + 0 = 0. With
  // a ratio of 1 the first two terms cancel, so the near child stays at its offset.
  ParallaxWidget* parallax = ParallaxWidget::create();
  parallax->setPosition(-100, 10);
  outer->addChild(parallax);
  auto* far = engine::Node::create();
  auto* near = engine::Node::create();
  parallax->addChild(far, -1, engine::Vec2(0.4f, 1), engine::Vec2(-256, 0));
  parallax->addChild(near, 2, engine::Vec2(1, 1), engine::Vec2(0, 0));
  // absolute (-200, 10): x = -200 * 0.4 + 200 - 256
  EXPECT_FLOAT_EQ(far->getPositionX(), -136);
  EXPECT_FLOAT_EQ(far->getPositionY(), 0);
  EXPECT_FLOAT_EQ(near->getPositionX(), 0);
  EXPECT_EQ(far->getLocalZOrder(), -1);

  // Moves the parent and not the parallax node itself, which still changes the absolute x to -400.
  // The next frame has to notice this and place the far child at -160 + 400 - 256 = -16.
  outer->setPosition(-300, 0);
  frames(1);
  EXPECT_FLOAT_EQ(far->getPositionX(), -400 * 0.4f + 400 - 256);
  // Removing a child must drop its entry in the parallax array as well, so that the array holds no
  // record of a node that has left.
  parallax->removeChild(far);
  EXPECT_EQ(parallax->getParallaxArray().size(), 1u);
  parallax->removeAllChildrenWithCleanup(true);
  EXPECT_TRUE(parallax->getParallaxArray().empty());
}

TEST_F(Widgets, ParallaxRefusesNullAndPlainChildren) {
  engine::LogCapture capture;
  ParallaxWidget* parallax = ParallaxWidget::create();
  parallax->addChild(nullptr, 0, engine::Vec2(1, 1), engine::Vec2(0, 0));
  EXPECT_TRUE(capture.contains("Classes/View/Widget/ParallaxWidget"));
  EXPECT_TRUE(capture.contains("Argument must be non-nil"));
  // This is the plain form with z order and tag. It carries no ratio or offset to place the child
  // by, so it is refused with a log line and the child is not added, just like the null one
  // before.
  parallax->addChild(engine::Node::create(), 0, 5);
  EXPECT_TRUE(capture.contains("ParallaxWidget: use addChild:z:parallaxRatio:positionOffset instead"));
  EXPECT_EQ(parallax->getChildrenCount(), 0u);
}
