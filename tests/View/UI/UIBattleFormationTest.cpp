// The formation windows on the packaged heroes (sequences: 1 -> 1, 2 -> 2,
// 3 -> 3, 6 -> 4, 9 -> 5, 11 -> 6, 14 -> 7; rows: 1, 2 front; 3, 11 middle;
// 6, 9, 14 back), driven by taps: the list, the slots, what starting does.
#include "View/UI/UIBattleFormation.h"

#include "App/FormationFactory.h"
#include "App/SceneManager.h"
#include "Data/Pool/HeroPoolModel.h"
#include "Data/Pool/PvePool.h"
#include "Fight/FightHelper.h"
#include "Logic/LogicHelper.h"
#include "ScreenFixture.h"
#include "View/UI/UIExpeditionFormation.h"
#include "View/UI/UIPVPFormation.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/UIManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

// Each test gets these seven heroes, opens a window with show and plays it through taps. The team
// is then compared from several sides: where the portraits stand (slots), the ids in the
// FormationLS from the factory, the check marks in the list, and the string saved in LS. Window
// and test share the factory's team, so heroes inserted before a window opens appear on its slots.
// Portraits need frames to move and taps are ignored meanwhile, which is why pick runs frames
// after its tap.
const std::vector<screenfx::Hero> kSeven = {{1, 10, 1, 1}, {2, 10, 1, 1},  {3, 10, 1, 1}, {6, 10, 1, 1},
                                            {9, 10, 1, 1}, {11, 10, 1, 1}, {14, 10, 1, 1}};

class FormationScreen : public screenfx::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Must follow the base SetUp: give reads each hero's skills from the configuration opened
    // there.
    give(kSeven);
  }
  // Returns the concrete window type, so tests can go on to call setStageId, setPvpDelegate or
  // setRival on it.
  template <typename W>
  W* show(W* window) {
    // ASSERT_NE cannot be used in a function that returns a value. A null window is reported here
    // and handed back, and the tests assert on it themselves.
    EXPECT_NE(window, nullptr);
    if (window) UIManager::getInstance()->pushUI(window);
    frames(1);
    return window;
  }
  UILevelFormation* openLevel() { return show(UILevelFormation::create(1001)); }
  static FormationLS* team(int type = Formation_Level) {
    return FormationFactory::getInstance()->getFormationLS(type);
  }
  // Taps a listed hero and lets the portraits move.
  void pick(int heroId) {
    tap("list_hero_" + std::to_string(heroId));
    frames(20);
  }
  // The hero on each slot, by where the portraits stand (-1: empty).
  std::vector<int> slots(UIBattleFormation* f) {
    std::vector<int> out;
    for (int i = 0; i < UIBattleFormation::kSlots; ++i) {
      int found = -1;
      for (engine::Node* child : f->getFormationLayer()->getChildren()) {
        auto* hero = dynamic_cast<TouchHero*>(child);
        // Positions are compared exactly, so a portrait still on its way counts for no slot. Call
        // this once the move is over. Portraits tagged -1 are skipped.
        if (hero && hero->getTag() != -1 && hero->getPosition() == f->getSlotPosition(i))
          found = hero->getHeroId();
      }
      out.push_back(found);
    }
    return out;
  }
  // Also false when the hero is not in the list at all.
  static bool checked(UIBattleFormation* f, int heroId) {
    TouchHero* listed = f->getListHero(heroId);
    return listed && listed->getChildByTag(UIBattleFormation::kCheckTag) != nullptr;
  }
};

// Counts the calls, so a test can tell one hand-over from none or from two.
class Defence : public UIPvpDelegate {
 public:
  int setUps = 0;
  void doSetupPvpTopHeros() override { ++setUps; }
};

}  // namespace

TEST_F(FormationScreen, TheListFillsFiveColumnsOfRowsFromTheTop) {
  UILevelFormation* f = openLevel();
  ASSERT_NE(f, nullptr);
  engine::ui::ScrollView* list = f->getScrollView();
  const float columnWidth = list->getContentSize().width / 5;
  const float inner = list->getInnerContainerSize().height;
  // Seven heroes in five columns make two rows. When the view is taller than that, the inner
  // container takes the view's height, so the rows still start at the top.
  EXPECT_EQ(inner, std::max(list->getContentSize().height, 2 * UIBattleFormation::kRowHeight));
  // Portraits follow the pool's sorted order, not the order of kSeven.
  const HeroPool::HeroList order = HeroPool::getInstance()->getSortedAllHeros();
  ASSERT_EQ(order.size(), 7u);
  for (size_t i = 0; i < order.size(); ++i) {
    TouchHero* portrait = f->getListHero(order[i]->heroId);
    ASSERT_NE(portrait, nullptr) << i;
    // Index 6, for example, is column 6 % 5 = 1 and row 6 / 5 + 1 = 2, which gives (columnWidth,
    // inner - 240).
    EXPECT_EQ(portrait->getPosition(), engine::Vec2(static_cast<float>(i % 5) * columnWidth,
                                                    inner - static_cast<float>(i / 5 + 1) * 120))
        << i;
    EXPECT_EQ(portrait->getContentSize(), engine::Size(100, 100));
  }
  // the second row starts 240 below the top
  EXPECT_EQ(f->getListHero(order[5]->heroId)->getPositionY(), inner - 240);
}

TEST_F(FormationScreen, HeroesTakeTheSlotsOfTheirSequenceAndTheOthersSlideAside) {
  UILevelFormation* f = openLevel();
  ASSERT_NE(f, nullptr);
  pick(6);  // sequence 4
  EXPECT_EQ(slots(f), (std::vector<int>{6, -1, -1, -1, -1}));
  pick(1);  // 1: before it
  EXPECT_EQ(slots(f), (std::vector<int>{1, 6, -1, -1, -1}));
  pick(3);  // 3: between them
  EXPECT_EQ(slots(f), (std::vector<int>{1, 3, 6, -1, -1}));
  // The team keeps sequence order, not tap order: 6, 1, 3 were tapped and 1, 3, 6 are held.
  EXPECT_EQ(team()->getHeroIds(), (std::vector<int>{1, 3, 6}));
  EXPECT_TRUE(checked(f, 1));
  EXPECT_TRUE(checked(f, 6));
  EXPECT_FALSE(checked(f, 2));
  int power = 0;
  for (int id : {1, 3, 6}) power += LogicHelper::getInstance()->getHeroFight(id);
  // Without this, a label of "0" could match a sum of zero and prove nothing.
  EXPECT_GT(power, 0);
  EXPECT_EQ(text("zhandouli_label"), std::to_string(power));
  // nothing is saved before a battle starts
  EXPECT_EQ(LS::getInstance()->getStringForKey("LevelFormation"), "");
}

TEST_F(FormationScreen, TakingOutTheHeroOfSlotTwoSlidesTheLaterOnesLeft) {
  for (int id : {1, 2, 3, 6, 9}) team()->insertHero(id);
  UILevelFormation* f = openLevel();
  ASSERT_NE(f, nullptr);
  // Fatal, since the steps below only mean something from a full team.
  ASSERT_EQ(slots(f), (std::vector<int>{1, 2, 3, 6, 9}));
  // a sixth hero cannot join
  pick(11);
  EXPECT_EQ(slots(f), (std::vector<int>{1, 2, 3, 6, 9}));
  EXPECT_FALSE(checked(f, 11));
  // the member of slot 2 (a tap on its slot portrait), then one from the list
  tap("slot_hero_3");
  frames(20);
  // Heroes 6 and 9 move from indices 3 and 4 to 2 and 3, and the last slot falls empty.
  EXPECT_EQ(slots(f), (std::vector<int>{1, 2, 6, 9, -1}));
  EXPECT_EQ(team()->getHeroIds(), (std::vector<int>{1, 2, 6, 9}));
  EXPECT_FALSE(checked(f, 3));
  EXPECT_EQ(widget("slot_hero_3"), nullptr);  // the leaving portrait is gone
  // Tapping a listed hero who is already in the team takes it out again.
  pick(1);
  EXPECT_EQ(slots(f), (std::vector<int>{2, 6, 9, -1, -1}));
}

TEST_F(FormationScreen, TapsWaitWhilePortraitsMove) {
  UILevelFormation* f = openLevel();
  ASSERT_NE(f, nullptr);
  // A plain tap instead of pick, whose 20 frames would let the move finish before the second tap.
  tap("list_hero_6");
  EXPECT_TRUE(f->isAnimating());
  tap("list_hero_1");  // ignored: the first move is running
  frames(20);
  EXPECT_FALSE(f->isAnimating());
  // The second tap was dropped, not queued: hero 1 has not joined even after the move ended.
  EXPECT_EQ(team()->getHeroIds(), std::vector<int>{6});
}

TEST_F(FormationScreen, TheRowButtonsFilterTheList) {
  UILevelFormation* f = openLevel();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(widget("quanbu_Button")->isHighlighted());
  struct Case {
    const char* button;
    std::vector<int> heroes;
  };
  // The button for the whole list comes last, so the list has to grow back from a filtered state.
  const Case cases[] = {{"qianpai_Button", {1, 2}},
                        {"zhongpai_Button", {3, 11}},
                        {"houpai_Button", {6, 9, 14}},
                        {"quanbu_Button", {1, 2, 3, 6, 9, 11, 14}}};
  for (const Case& c : cases) {
    tap(c.button);
    EXPECT_TRUE(widget(c.button)->isHighlighted()) << c.button;
    std::vector<int> listed;
    for (engine::Node* child : f->getScrollView()->getScrolledChildren()) {
      if (auto* hero = dynamic_cast<TouchHero*>(child)) listed.push_back(hero->getHeroId());
    }
    // Only membership is compared here, so the order in the list is sorted away.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, c.heroes) << c.button;
  }
  EXPECT_FALSE(widget("houpai_Button")->isHighlighted());
}

TEST_F(FormationScreen, ASavedTeamShowsOnItsSlotsWithoutHeroesThePlayerDoesNotOwn) {
  LS::getInstance()->setStringForKey("LevelFormation", "3,404,9");
  // Makes the factory start over, so that the team is read from the string just saved and not from
  // an object made earlier.
  FormationFactory::destroyInstance();
  UILevelFormation* f = openLevel();
  ASSERT_NE(f, nullptr);
  // Dropping 404 leaves no gap: 9 moves up to the second slot.
  EXPECT_EQ(slots(f), (std::vector<int>{3, 9, -1, -1, -1}));
  EXPECT_TRUE(log.contains("hero 404 is not owned; dropped"));
}

TEST_F(FormationScreen, AnEmptyTeamCannotStart) {
  struct Case {
    // The create functions return different window types. Wrapping them lets one table hold them
    // all as the base class.
    std::function<UIBattleFormation*()> open;
    const char* toast;
  };
  const Case cases[] = {
      {[] { return UILevelFormation::create(1001); }, "请选择上阵英雄"},
      {[] { return UITimerFormation::create(3001); }, "请选择上阵英雄"},
      {[] { return UITrainingFormation::create(4001); }, "请选择上阵英雄"},
      {[] { return UIExpeditionFormation::create(); }, "请选择上阵英雄"},
      {[] { return UIPVPFormation::create(); }, "英雄都不派上阵，你挑战毛啊！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    UIBattleFormation* f = show(c.open());
    ASSERT_NE(f, nullptr);
    tap("start_button");
    // Taking the toast away also keeps it from being read again in the next case.
    EXPECT_EQ(takeToast(), c.toast);
    // A refused start must leave the window usable.
    EXPECT_FALSE(f->isBusy());
    // The windows share the name start_button, so each is closed before the next one opens.
    UIManager::getInstance()->popUI();
  }
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
}

TEST_F(FormationScreen, TheExpeditionShowsCarriedWoundsAndRefusesFallenHeroes) {
  PvePool* pve = PvePool::getInstance();
  pve->insertMyHeroHp(6, 0);  // fallen
  // Both the cast to int and the halving can round down, hence the tolerance of 1 on the 50
  // percent below.
  const int maxHp = static_cast<int>(FightHelper::getHeroHp(3));
  pve->insertMyHeroHp(3, maxHp / 2);
  pve->insertMyHeroEnergy(3, 250);
  UIExpeditionFormation* f = show(UIExpeditionFormation::create());
  ASSERT_NE(f, nullptr);
  f->setStageId(4);
  // Gives -1 when the portrait has no such bar, which keeps a missing bar apart from an empty one
  // at 0.
  auto bar = [f](int heroId, int tag) {
    auto* b = dynamic_cast<engine::ui::LoadingBar*>(f->getListHero(heroId)->getChildByTag(tag));
    return b ? b->getPercent() : -1.0f;
  };
  EXPECT_NEAR(bar(3, UIExpeditionFormation::kHpBarTag), 50, 1);
  // 250 energy shows as 25 percent, so a full bar stands for 1000.
  EXPECT_FLOAT_EQ(bar(3, UIExpeditionFormation::kEnergyBarTag), 25);
  EXPECT_FLOAT_EQ(bar(1, UIExpeditionFormation::kHpBarTag), 100);  // not fought yet
  EXPECT_FLOAT_EQ(bar(1, UIExpeditionFormation::kEnergyBarTag), 0);
  EXPECT_TRUE(GrayRender::isGray(f->getListHero(6)->getPortrait()));
  EXPECT_FLOAT_EQ(bar(6, UIExpeditionFormation::kHpBarTag), -1);  // no bars on the fallen

  pick(6);
  EXPECT_EQ(takeToast(), "该英雄已阵亡，不能上场");
  // The refusal comes before the team changes, not just before the battle.
  EXPECT_TRUE(team(Formation_Expedition)->getHeroIds().empty());
  pick(3);
  pick(1);
  ASSERT_EQ(team(Formation_Expedition)->getHeroIds(), (std::vector<int>{1, 3}));
  // the battle starts at once, and the next stage starts from an empty team
  tap("start_button");
  EXPECT_TRUE(SceneManager::getInstance()->isInBattle());
  EXPECT_TRUE(team(Formation_Expedition)->getHeroIds().empty());
  EXPECT_EQ(LS::getInstance()->getStringForKey("ExpeditionFormation"), "");
}

TEST_F(FormationScreen, TheArenaDefenceIsSavedAndHandedToTheArenaScreen) {
  Defence defence;
  UIPVPFormation* f = show(UIPVPFormation::create());
  ASSERT_NE(f, nullptr);
  // With a delegate and no rival, the start button saves the team and calls the delegate instead
  // of entering a battle.
  f->setPvpDelegate(&defence);
  pick(9);
  pick(2);
  tap("start_button");
  EXPECT_EQ(defence.setUps, 1);
  // Saved in sequence order, although 9 was tapped before 2.
  EXPECT_EQ(LS::getInstance()->getStringForKey("PVPFormation"), "2,9");
  EXPECT_EQ(widget("tc_zy_rank_panel"), nullptr);  // the window closed
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
}

TEST_F(FormationScreen, AnArenaAttackEntersTheBattleWithTheSavedTeam) {
  UIPVPFormation* f = show(UIPVPFormation::create());
  ASSERT_NE(f, nullptr);
  // the rival's record (the arena pool keeps it while the battle runs)
  HeroPoolModel rival(43, 10, 0, 1, 1);
  // With a rival set, the same start button leads into a battle, and the team is saved as well.
  f->setRival("bob", {&rival});
  pick(11);
  tap("start_button");
  EXPECT_TRUE(SceneManager::getInstance()->isInBattle());
  EXPECT_EQ(LS::getInstance()->getStringForKey("PVPFormation"), "11");
  // Unlike after a refused start, the window stays busy once the battle has been entered.
  EXPECT_TRUE(f->isBusy());
}
