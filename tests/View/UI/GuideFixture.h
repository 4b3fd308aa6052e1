// Shared fixture of the guide tests: a small configuration (bubbles, talks,
// the guide heroes, the two check points of the check-point tours), the
// packaged layouts and animations, and a city made in the test: a scene
// holding the city root layer (GameLayer) with a recording city window.
// Screens the guide points at are small panels and buttons built here.
// Header-only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/GameLayer.h"
#include "App/GameLayerDelegates.h"
#include "Data/Pool/GuideStagePool.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/UIMask.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "support/ConfigFixture.h"

namespace guidefx {

inline const char* kConfig = R"sql(
create table guide_check(id integer, text text, left_right integer, x integer, y integer);
insert into guide_check values
  (1, '点击这里进入抽卡', 1, 420, 330), (6, '点击进入战役', 0, 380, 300), (7, '点击第一个关卡', 1, 300, 260),
  (8, '点击英雄上阵', 0, 420, 360), (9, '点击箭头', 1, 600, 360), (10, '点击头像释放绝技', 0, 300, 200),
  (11, '点击这里展开菜单', 1, 620, 420), (13, '点击英雄', 1, 500, 360), (14, '点击这里', 0, 560, 300),
  (15, '穿上装备', 1, 520, 300), (16, '点击关闭', 0, 600, 440), (17, '点击返回', 1, 200, 440),
  (18, '点击展开菜单', 0, 620, 420), (21, '竞技场开启了', 1, 477, 363), (22, '设置防守阵容', 0, 514, 416),
  (23, '选择对手', 1, 551, 169), (25, '商店开张了', 1, 500, 330), (27, '点金手', 1, 600, 420),
  (28, '时光之穴', 0, 360, 330), (30, '装备强化', 0, 400, 330), (32, '英雄试炼', 0, 500, 330),
  (35, '战队信息', 1, 300, 400), (36, '每日签到', 0, 300, 400), (37, '返回主城', 1, 200, 440),
  (50, '恭喜%s获得100%%的奖励', 0, 100, 200), (51, '%n%d%x%', 1, 100, 200);
create table guide_talk(id integer, left_right integer, talk text, hero_name text, big_head_art text);
insert into guide_talk values
  (1, 0, '敌人来了！', '皇甫仙仙', 'big_huangxx.png'), (2, 1, '看我们的！', '苏瑾', 'big_sujin.png'),
  (3, 0, '能量满了！', '皇甫仙仙', 'big_huangxx.png'), (5, 1, '第五句', '苏瑾', 'big_nobody.png');
create table user_guide(id integer, heros text);
insert into user_guide values (1, '1-0-0-0 | 5,0;0 0 / 7000');
create table game_config(key text, value text);
insert into game_config values ('newbee_levelId_one', '1003'), ('newbee_levelId_tow', '1006');
create table hero(id integer, name text, art text, hero_card text);
insert into hero values (1, '铁壁岩山', 'yanshan.png', 'card_yanshan.png');
)sql";

// A city window that records what the guide and the shell ask of it.
class RecordingCity : public UIMainDelegate {
 public:
  std::vector<std::string> calls;
  void setHeadInfoVisible(bool) override {}
  void setTopInfoVisible(bool) override {}
  void setComboBoxVisible(bool) override {}
  void setComboBoxStretch(bool out) override { calls.push_back(out ? "stretch out" : "stretch in"); }
  void refreshUserGold() override {}
  void refreshUserCoin() override {}
  void refreshUserEnergy() override {}
  void refreshUserHeadInfo() override {}
  void setChatWinVisible(bool) override {}
  void InitNewbeeLv(int level) override { calls.push_back("level " + std::to_string(level)); }
  void InitNewbeeThree() override {}
  void NewbeeLevel2() override { calls.push_back("store tour"); }
  void NewbeeLevelId(int id) override { calls.push_back("first clear " + std::to_string(id)); }
  void showVipShop() override {}
};

class GuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director* d = director();
    d->reset();
    d->setFrameSize(1024, 615);
    d->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    engine::FileUtils::getInstance()->setSearchPaths({"velto"});
    ASSERT_TRUE(testconfig::loadConfigSql(kConfig));
    GuideStagePool::getInstance()->stage = -1;
    city = engine::Scene::create();
    city->addChild(GameLayer::getInstance());
    d->runWithScene(city);
    GameLayer::getInstance()->setMainDelegate(&recorder);
    guide()->setMainDelegate(&recorder);
    frames(1);
  }
  void TearDown() override {
    GameLayer::getInstance()->setMainDelegate(nullptr);
    UINewBee::destroyInstance();
    director()->reset();
  }

  static engine::Director* director() { return engine::Director::getInstance(); }
  static UINewBee* guide() { return UINewBee::getInstance(); }
  static void frames(int n) { director()->runFrames(n); }
  // The guide stage the player is at (the server's completed stage + 1).
  static void atStage(int stage) { GuideStagePool::getInstance()->stage = stage - 1; }

  // A panel at `position` (lower-left corner) on `parent`, as a window or
  // the city lays its parts out.
  static engine::ui::Layout* panel(engine::Node* parent, const std::string& name, engine::Vec2 position,
                                   engine::Size size = engine::Size(300, 200)) {
    auto* p = engine::ui::Layout::create();
    p->setName(name);
    p->setContentSize(size);
    p->setPosition(position);
    parent->addChild(p);
    return p;
  }

  // A button centred at `centre` of `parent` that counts its presses.
  engine::ui::Button* button(engine::Node* parent, const std::string& name, engine::Vec2 centre,
                             engine::Size size = engine::Size(100, 60)) {
    auto* b = engine::ui::Button::create();
    b->setName(name);
    b->setContentSize(size);
    b->setPosition(centre);
    b->addTouchEventListener([this, name](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      if (type == engine::ui::Widget::TouchEventType::ENDED) pressed.push_back(name);
    });
    parent->addChild(b);
    return b;
  }

  // The city's side menu: its pull button and the hero and task buttons
  // below it, registered with the guide as the city does.
  struct SideMenu {
    engine::ui::Button* pull;
    engine::ui::Button* hero;
    engine::ui::Button* task;
  };
  SideMenu sideMenu() {
    engine::Node* root = GameLayer::getInstance();
    SideMenu menu{button(root, "right_button_down", engine::Vec2(900, 500)),
                  button(root, "city_right_1_button", engine::Vec2(900, 420)),
                  button(root, "city_right_4_button", engine::Vec2(900, 200))};
    guide()->getNewbeeEightIcon(menu.pull);
    guide()->getNewbeeEightHeroBtn(menu.hero);
    guide()->getNewbeeTaskBtn(menu.task);
    return menu;
  }

  // Overlays of the guide on the city root layer.
  static size_t masks() { return childrenTagged(GameLayer::getInstance(), UINewBee::kMaskTag, true); }
  static size_t bubbles() { return childrenTagged(GameLayer::getInstance(), UINewBee::kBubbleTag, false); }
  static size_t childrenTagged(engine::Node* parent, int tag, bool wantMask) {
    size_t n = 0;
    for (engine::Node* child : parent->getChildren()) {
      if (child->getTag() != tag) continue;
      if ((dynamic_cast<UIMask*>(child) != nullptr) == wantMask) ++n;
    }
    return n;
  }
  static bool hasHand(engine::Node* w) { return w->getChildByTag(UINewBee::kHandTag) != nullptr; }

  engine::LogCapture log;
  engine::Scene* city = nullptr;
  RecordingCity recorder;
  std::vector<std::string> pressed;
};

}  // namespace guidefx
