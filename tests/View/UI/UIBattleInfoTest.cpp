// The check point window and its sweep results, on the packaged content:
// what it shows, what it refuses and in which order, and replies it must
// survive.
#include "View/UI/UIBattleInfo.h"

#include <rapidjson/document.h>

#include "App/FormationFactory.h"
#include "Net/NetSocket/NetManager.h"
#include "ScreenFixture.h"
#include "View/UI/UIMultiFightResult.h"
#include "View/Widget/InfoFrame.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "engine/ui/ScrollView.h"

namespace {

// Stands in for the screen behind the check point window and records each id it is asked to open.
// Tests compare the whole list, so an empty list shows that nothing was opened and {1001} that it
// was opened exactly once.
class Opener : public UIBattleInfoDelegate {
 public:
  std::vector<int> opened;
  void goBattleFormationUI(int checkPointId) override { opened.push_back(checkPointId); }
};

class BattleInfoTest : public screenfx::ScreenTest {
 protected:
  // Check point 1002 costs no energy here; 1003 also drops an item that does
  // not exist.
  std::string contentChanges() const override {
    // Reward row 900 is the one the sweep tests name in their replies. The row itself can be
    // found, but its item 99999 cannot, which sets it apart from reward 404, where the row is
    // unknown.
    return "update check_point set need_energy = 0 where id = 1002;"
           "insert into check_point_reward (id, check_point_id, item_type, item_id, count)"
           " values (900, 1003, 5, 99999, 2);";
  }

  // Puts the window on the UI stack with its delegate already set and runs one frame before
  // anything is looked up by name. After a failed create it returns null, so a caller that uses
  // the result has to assert it first. Loops pair this with close, so each case starts without the
  // window of the case before.
  UIBattleInfo* open(int checkPointId) {
    UIBattleInfo* info = UIBattleInfo::create(checkPointId);
    EXPECT_NE(info, nullptr);
    if (info == nullptr) return nullptr;
    // The window is handed the address of the fixture's own member, so one recorder serves all
    // windows of a test and keeps its entries from one window to the next.
    info->setDelegate(&opener);
    UIManager::getInstance()->pushUI(info);
    frames(1);
    return info;
  }
  // Pops whatever is on top of the stack, so it has to be called while the check point window is
  // the topmost one.
  void close() {
    UIManager::getInstance()->popUI();
    frames(1);
  }

  Opener opener;
};

// Parse errors are not reported here, so the literals must be valid JSON. The odd replies below
// are wrong in shape, not in syntax.
rapidjson::Document parse(const char* text) {
  rapidjson::Document doc;
  doc.Parse(text);
  return doc;
}

}  // namespace

TEST_F(BattleInfoTest, ShowsTheCheckPointsTextsAttemptsAndStars) {
  pass(1003, 2, 97);
  open(1003);
  EXPECT_EQ(text("bt_label"), "断魂桥");
  EXPECT_EQ(text("info_label"), "断魂桥附近盘踞着一伙强敌，击败他们。");
  EXPECT_EQ(text("number_1_label"), "6");
  // Of the 99 attempts a day 97 are used, which leaves 2.
  EXPECT_EQ(text("limit_label"), "2/99");
  for (int k = 1; k <= 3; ++k) {
    // Each star has two pictures in the same place: the one ending in _0 for a star won, the other
    // for a star missing. With two stars won, k = 1 and 2 show the first and k = 3 the second,
    // never both.
    EXPECT_EQ(shown("star_" + std::to_string(k) + "_image_0"), k <= 2) << k;
    EXPECT_EQ(shown("star_" + std::to_string(k) + "_image"), k > 2) << k;
  }
}

TEST_F(BattleInfoTest, TheMultiSweepTakesAttemptsEnergyAndTenAtMost) {
  struct Case {
    int checkPoint;
    int fought;  // today, of 99
    int energy;
    int sweeps;
  };
  // The expected count is the smallest of ten, the attempts left and the energy divided by the
  // cost, which is 6 for check point 1001. With 95 fought and 30 energy that is min(10, 4, 5) = 4;
  // with 12 energy it is min(10, 4, 2) = 2. Check point 1002 costs nothing, so energy 0 must not
  // bring its count down to 0, nor may the cost be divided by.
  const Case cases[] = {
      {1001, 95, 30, 4},                                         // four attempts left
      {1001, 95, 12, 2},                                         // energy for two
      {1001, 0, 600, 10}, {1001, 99, 600, 0}, {1002, 95, 0, 4},  // no energy cost: the attempts alone
      {1002, 0, 0, 10},
  };
  // The sweep panel is hidden from players at VIP level 0, so without this the panel check below
  // would fail in each case.
  UserPool::getInstance()->vip_level = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkPoint * 1000 + c.fought);
    // Check point 1001 is passed again with other numbers in later cases, so the newer record has
    // to replace the older one: 95 fought in the first case, 0 in the third.
    pass(c.checkPoint, 3, c.fought);
    UserPool::getInstance()->energy = c.energy;
    UIBattleInfo* info = open(c.checkPoint);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(shown("xinxi_saodang_panel"));
    // The caption and the count the window would use are compared separately, so the two cannot
    // drift apart unnoticed.
    EXPECT_EQ(text("saodang_3_button"), "扫荡" + std::to_string(c.sweeps) + "次");
    EXPECT_EQ(info->getSweepCount(), c.sweeps);
    close();
  }
}

TEST_F(BattleInfoTest, SweepsAreOfferedOnlyForThreeStarCampaignCheckPointsToVipPlayers) {
  struct Case {
    int checkPoint;
    int stars;  // 0: not passed
    int vip;
    bool offered;
  };
  // The first row is the offered one, and the next three each spoil one condition of it: no VIP
  // level, two stars, not passed. The time dungeon row has three stars and VIP level 5, so its
  // refusal can come only from the kind of check point.
  const Case cases[] = {
      {1001, 3, 1, true},  {1001, 3, 0, false}, {1001, 2, 1, false},
      {1001, 0, 1, false}, {2001, 3, 1, true},  // hard campaign
      {3001, 3, 5, false},                      // time dungeon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkPoint * 100 + c.stars * 10 + c.vip);
    // Passed check points stay in the pool between cases. Without a fresh pool the case with 0
    // stars would still find 1001 passed by the cases before it.
    LevelPool::destroyInstance();
    if (c.stars > 0) {
      // The level pool takes hard and timer check points through inserts of their own; the helper
      // pass serves the normal campaign here.
      if (c.checkPoint == 2001) {
        LevelPool::getInstance()->insertHardLevel(c.checkPoint, c.stars, 0);
      } else if (c.checkPoint == 3001) {
        LevelPool::getInstance()->insertTimerLevel(c.checkPoint, c.stars, 0);
      } else {
        pass(c.checkPoint, c.stars, 0);
      }
    }
    UserPool::getInstance()->vip_level = c.vip;
    open(c.checkPoint);
    EXPECT_EQ(shown("xinxi_saodang_panel"), c.offered);
    close();
  }
}

TEST_F(BattleInfoTest, AttemptsAreCheckedBeforeEnergyAndOnlyThenTheFormationOpens) {
  struct Case {
    int fought;
    int energy;
    const char* toast;  // empty: the formation opens
  };
  // Check point 1001 costs 6 energy, so 5 is one short and 6 is just enough, while 98 of 99 fought
  // leaves one attempt. The first row lacks both and so fixes the order of the two checks.
  const Case cases[] = {
      {99, 0, "今天次数已用完，请明天再来吧"},  // both short: the attempts are named
      {99, 60, "今天次数已用完，请明天再来吧"},
      {98, 5, "体力不足"},
      {98, 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fought * 100 + c.energy);
    pass(1001, 3, c.fought);
    UserPool::getInstance()->energy = c.energy;
    // The recorder outlives the windows, so an id from an earlier case would otherwise count for
    // this one.
    opener.opened.clear();
    open(1001);
    tap("next_button");
    EXPECT_EQ(takeToast(), c.toast);
    // The first character of the text decides: an empty text means no refusal, so exactly one
    // opening of 1001 is expected. With a refusal the list has to stay empty.
    EXPECT_EQ(opener.opened, *c.toast ? std::vector<int>{} : std::vector<int>{1001});
    close();
  }
}

TEST_F(BattleInfoTest, ASweepWithoutAnOwnedTeamSendsNothing) {
  UserPool::getInstance()->vip_level = 1;
  pass(1001, 3, 0);
  // The player does own a hero. The refusal must therefore come from the team having no usable
  // member, not from an empty hero list.
  give({{1, 10, 1, 1}});
  FormationLS* team = FormationFactory::getInstance()->getFormationLS(Formation_Level);
  // empty, then holding only a hero of another account
  for (int stranger : {0, 404}) {
    team->clear();
    // The value 0 stands for no hero and leaves the team empty; 404 is put in without being owned.
    if (stranger) team->insertHero(stranger);
    open(1001);
    for (const char* button : {"saodang_button", "saodang_3_button"}) {
      tap(button);
      EXPECT_EQ(takeToast(), "请选择上阵英雄") << button;
    }
    // A request is either waiting in the queue or already on its way, so both places are checked
    // to show that nothing was sent.
    EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 0u);
    EXPECT_FALSE(NetManager::getInstance()->isRequestInFlight());
    close();
  }
  EXPECT_TRUE(log.contains("hero 404 is not owned; dropped"));
}

TEST_F(BattleInfoTest, ASweepIsSentOnceUntilItsReplyComes) {
  UserPool::getInstance()->vip_level = 1;
  pass(1001, 3, 0);
  give({{1, 10, 1, 1}});
  FormationFactory::getInstance()->getFormationLS(Formation_Level)->insertHero(1);
  UIBattleInfo* info = open(1001);
  tap("saodang_button");
  EXPECT_TRUE(info->isSweepWaiting());
  // The network manager may or may not have taken the request from its queue by now. Adding the
  // one in flight gives 1 in both situations, so the check does not depend on that timing.
  const size_t sent = NetManager::getInstance()->queuedRequestCount() +
                      (NetManager::getInstance()->isRequestInFlight() ? 1u : 0u);
  EXPECT_EQ(sent, 1u);
  // Called directly instead of through the button, so the refusal is known to come from the
  // window's own waiting state.
  EXPECT_FALSE(info->sendSweepRequest(1));  // the second tap waits for the first reply
}

TEST_F(BattleInfoTest, ShowsTheVisibleMonstersAndTheDropsAndHidesTheEmptyPanels) {
  open(1003);
  // monsters of both waves with "see" set: 35, 43 and the boss 2; 47 is not shown
  std::vector<int> monsters;
  for (int k = 1; k <= UIBattleInfo::kPanels; ++k) {
    const std::string panel = "touxiang_" + std::to_string(k) + "_panel";
    // Reset for each panel, so a panel without a hero adds nothing instead of repeating the hero
    // of the panel before.
    TouchHero* hero = nullptr;
    if (engine::ui::Widget* p = widget(panel)) {
      for (engine::Node* child : p->getChildren()) {
        if ((hero = dynamic_cast<TouchHero*>(child))) break;
      }
    }
    EXPECT_EQ(shown(panel), k <= 3) << panel;
    // Heroes are collected from hidden panels too. One left behind in panel 4 or later would make
    // the list longer than the three expected ids.
    if (hero) monsters.push_back(hero->getHeroId());
  }
  EXPECT_EQ(monsters, (std::vector<int>{35, 43, 2}));
  // gold and experience rows are not drops; the unknown item has no icon
  EXPECT_TRUE(shown("item_1_panel"));
  for (int k = 2; k <= UIBattleInfo::kPanels; ++k)
    EXPECT_FALSE(shown("item_" + std::to_string(k) + "_panel")) << k;

  // holding the boss shows its frame with the boss mark, releasing takes it away
  TouchHero* boss = nullptr;
  // The boss is third in the list above, so its icon sits in the third panel.
  for (engine::Node* child : widget("touxiang_3_panel")->getChildren()) {
    if ((boss = dynamic_cast<TouchHero*>(child))) break;
  }
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(engine::input::touchBegan(boss->getWorldCenter()));
  // The frame is attached to the touched icon itself, which is why it is looked up by tag among
  // the icon's children, and why its absence there after the release shows that it is gone.
  auto* frame = dynamic_cast<InfoFrame*>(boss->getChildByTag(InfoFrame::kTag));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->getPart("boss_label")->isVisible());
  engine::input::touchEnded(boss->getWorldCenter());
  EXPECT_EQ(boss->getChildByTag(InfoFrame::kTag), nullptr);
}

TEST_F(BattleInfoTest, SweepResultsListEachSweepAndSkipWhatTheyCannotShow) {
  struct Case {
    const char* reply;
    size_t rows;
    const char* logged;
  };
  // An entry that cannot be read still takes a row: [[9, 404], 7] gives two, since each entry
  // stands for one sweep. Where the list itself is missing or the reply is no object, there are no
  // rows at all. A null in the last column means that the log is not looked at, not that it must
  // be empty.
  const Case cases[] = {
      {R"({"check_point_id": 1003, "rewards": [[9, 10, 12], [9, 10, 12], [9, 10, 12]]})", 3, nullptr},
      {R"({"check_point_id": 1003, "rewards": "many"})", 0, "\"rewards\" is not a list"},
      {R"({"check_point_id": 1003, "rewards": [[9, 404], 7]})", 2, "unknown reward 404"},
      {R"({"check_point_id": 1003, "rewards": [[900, 12]]})", 1, "names item 99999 that has no icon"},
      {R"([1, 2])", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Clears the messages of the case before, so a match below belongs to this reply.
    log.clear();
    // Nothing here adds the list to a parent, so the RefPtr is what keeps it alive through the
    // checks.
    engine::RefPtr<UIMultiFightResult> list = UIMultiFightResult::create();
    ASSERT_TRUE(list);
    rapidjson::Document reply = parse(c.reply);
    list->parseFightResult(reply);
    ASSERT_EQ(list->getRows().size(), c.rows);
    if (c.logged) EXPECT_TRUE(log.contains(c.logged));
  }
  // three sweeps of check point 1003, one under the other from the top
  engine::RefPtr<UIMultiFightResult> list = UIMultiFightResult::create();
  rapidjson::Document reply = parse(cases[0].reply);
  list->parseFightResult(reply);
  const float rowHeight = list->getRows()[0]->getUISize().height;
  const float inner = list->getScrollView()->getInnerContainerSize().height;
  // The inner container is never lower than the view, so that a short list still hangs from the
  // top edge and does not sink to the bottom.
  EXPECT_EQ(inner, std::max(list->getScrollView()->getContentSize().height, 3 * rowHeight));
  for (size_t k = 0; k < 3; ++k) {
    UISubFightResult* row = list->getRows()[k];
    // Positions count upwards from the bottom, so the first row gets the greatest y. With an inner
    // height of 600 and rows of 200, for example, the rows stand at 400, 200 and 0.
    EXPECT_FLOAT_EQ(row->getPositionY(), inner - static_cast<float>(k + 1) * rowHeight) << k;
    // Of rewards 9, 10 and 12 only 12 is an item, 5005. The others end up in the gold and
    // experience totals and take no icon.
    EXPECT_EQ(row->getGold(), 160);
    EXPECT_EQ(row->getExperience(), 6);
    EXPECT_EQ(row->getItemIds(), std::vector<int>{5005});
    auto* title = dynamic_cast<engine::ui::Text*>(
        engine::ui::Helper::seekWidgetByName(row->getRoot(), "title_label_count"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), std::to_string(k + 1));
    auto* gold = dynamic_cast<engine::ui::Text*>(
        engine::ui::Helper::seekWidgetByName(row->getRoot(), "gold_number_label"));
    EXPECT_EQ(gold->getString(), "+160");
  }
}

TEST_F(BattleInfoTest, ASweepRowCountsItemsOfTwoOrMoreAndHidesItsEmptyPanels) {
  // reward 900: two of an item without an icon; 228 (big check point 101): two medium experience potions
  engine::RefPtr<UISubFightResult> row = UISubFightResult::create(101, 0, {227, 228, 900, 12});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->getGold(), 5000);
  // Reward 227 goes into the gold, 228 gives item 9002 and 12 gives 5005. Reward 900 is skipped
  // without leaving a gap, so 5005 moves up into the second panel.
  EXPECT_EQ(row->getItemIds(), (std::vector<int>{9002, 5005}));
  auto panel = [&row](int k) {
    return engine::ui::Helper::seekWidgetByName(row->getRoot(), std::to_string(k) + "_item_panel");
  };
  // The panels all name their label count_label, so the search has to start inside panel k rather
  // than at the row's root.
  auto count = [&](int k) {
    return dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(panel(k), "count_label"));
  };
  EXPECT_TRUE(count(1)->isVisible());
  EXPECT_EQ(count(1)->getString(), "2");
  EXPECT_FALSE(count(2)->isVisible());  // one item: no count
  for (int k = 3; k <= UISubFightResult::kIcons; ++k) EXPECT_FALSE(panel(k)->isVisible()) << k;
}
