// The equipment star screen against the reference server: the projection
// of the fodder chosen (stars, points, gold, diamonds), worked out again from
// the piece's state on every change, so taking the fodder back returns to
// the start exactly; the gold upgrade spends what the screen showed; a piece
// that cannot rise shows the top state; the diamond upgrade is offered from
// VIP 4 and checks the diamonds its one step costs.
#include "View/UI/UIEqLevelUp.h"

#include <gtest/gtest.h>

#include "View/UI/HeroScreensFixture.h"
#include "View/UI/UIPayPrompt.h"
#include "View/Widget/ItemIconUI.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

using herofx::bagEntry;
using herofx::kHero;
using herofx::worn;

namespace {

// 5013 (colour 1): star 0 -> 1 needs 20 points for 120 gold (6 a point) or
// 20 diamonds, star 1 -> 2 needs 40 for 240 (6 a point) or 40 diamonds.
constexpr int kPiece = 5013;
constexpr int kPage = 8001;      // 20 points
constexpr int kFragment = 6013;  // 6 points

// What the star panel shows: working star, next star, points, needed, gold
// label, diamond label.
struct Shown {
  std::string star, next, points, needed, gold, diamond;
};

class UIEqLevelUpTest : public herofx::HeroScreensTest {
 protected:
  void prepare(int vip, int gold, int diamonds, int piece = kPiece) {
    play([=](Json::Value& s) {
      s["vip_level"] = vip;
      s["golds"] = gold;
      s["diamond"] = diamonds;
      s["heros"][std::to_string(kHero)]["wear"][0] = worn(piece);
      s["package"]["page"][std::to_string(kPage)] = bagEntry(kPage, 3);
      s["package"]["equipment_broken"][std::to_string(kFragment)] = bagEntry(kFragment, 2);
    });
  }
  // Opened as the city's equipment building opens it, slot 1 selected.
  UIEqLevelUp* open() {
    UIEqLevelUp* screen = UIEqLevelUp::create();
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    UIManager::getInstance()->pushUI(screen, UIEqLevelUp::kZOrder);
    EXPECT_TRUE(ScreenSession::waitFor([screen] { return screen->isFodderFilled(); }));
    EXPECT_EQ(screen->getHeroId(), kHero);
    EXPECT_TRUE(ScreenSession::tapIn(screen, "1_item_panel"));
    return screen;
  }
  static bool tapFodder(UIEqLevelUp* screen, int id) {
    return ScreenSession::tapIn(screen, "fodder_" + std::to_string(id));
  }
  static bool removeFodder(UIEqLevelUp* screen, int id) {
    ItemIconUI* icon = screen->getFodderIcon(id);
    return icon != nullptr && ScreenSession::tapIn(icon, "Button_9");
  }
  static Shown shown(UIEqLevelUp* s) {
    using S = ScreenSession;
    return {S::text(s, "now_star_label"), S::text(s, "next_star_label"), S::text(s, "eq_up_label"),
            S::text(s, "limit_label"),    S::text(s, "Label_45"),        S::text(s, "diamond_label")};
  }
};

void expectShown(const char* what, const Shown& a, const Shown& b) {
  EXPECT_EQ(a.star, b.star) << what;
  EXPECT_EQ(a.next, b.next) << what;
  EXPECT_EQ(a.points, b.points) << what;
  EXPECT_EQ(a.needed, b.needed) << what;
  EXPECT_EQ(a.gold, b.gold) << what;
  EXPECT_EQ(a.diamond, b.diamond) << what;
}

}  // namespace

TEST_F(UIEqLevelUpTest, AddingThenRemovingTheSameFodderReturnsToTheStartAndItsCost) {
  prepare(0, 20000, 0);
  UIEqLevelUp* screen = open();
  ASSERT_NE(screen, nullptr);
  const Shown start = shown(screen);
  expectShown("start", start, {"0", "1", "0", "20", "强化所需金币", "20"});

  ASSERT_TRUE(tapFodder(screen, kPage));
  ASSERT_TRUE(tapFodder(screen, kPage));
  // 40 points: star 1 with 20 of 40; the whole star 0 and 20 points at 6
  expectShown("two pages", shown(screen), {"1", "2", "20", "40", "240", "60"});
  ASSERT_TRUE(tapFodder(screen, kFragment));
  expectShown("and a fragment", shown(screen), {"1", "2", "26", "40", "276", "60"});
  EXPECT_EQ(screen->getSelection().at(kPage), 2);
  EXPECT_EQ(screen->getCatalogues().at(kFragment), "equipment_broken");

  // taken back in another order
  ASSERT_TRUE(removeFodder(screen, kPage));
  expectShown("a page and the fragment", shown(screen), {"1", "2", "6", "40", "156", "60"});
  ASSERT_TRUE(removeFodder(screen, kFragment));
  ASSERT_TRUE(removeFodder(screen, kPage));
  expectShown("nothing", shown(screen), start);
  EXPECT_TRUE(screen->getSelection().empty());
  EXPECT_TRUE(screen->getProjection().atStart());

  // the same fodder again, and the gold upgrade spends what was shown
  ASSERT_TRUE(tapFodder(screen, kPage));
  ASSERT_TRUE(tapFodder(screen, kPage));
  ASSERT_EQ(ScreenSession::text(screen, "Label_45"), "240");
  ASSERT_TRUE(ScreenSession::tapIn(screen, "eq_up_button"));
  ASSERT_TRUE(replied());
  const Json::Value s = session().state();
  EXPECT_EQ(s["golds"].asInt(), 20000 - 240);
  EXPECT_EQ(s["heros"][std::to_string(kHero)]["wear"][0]["star"].asInt(), 1);
  EXPECT_EQ(s["heros"][std::to_string(kHero)]["wear"][0]["upgrade_star_remaining"].asInt(), 20);
  EXPECT_EQ(s["package"]["page"][std::to_string(kPage)]["count"].asInt(), 1);
  // the screen starts again from the new state
  expectShown("after the upgrade", shown(screen), {"1", "2", "20", "40", "强化所需金币", "40"});
  EXPECT_TRUE(screen->getSelection().empty());
  EXPECT_EQ(ScreenSession::text(screen, "now_star_label_1"), "1");
}

TEST_F(UIEqLevelUpTest, GoldShortOfTheProjectionShowsTheGoldPromptAndSendsNothing) {
  prepare(0, 239, 0);
  UIEqLevelUp* screen = open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(tapFodder(screen, kPage));
  ASSERT_TRUE(tapFodder(screen, kPage));
  ASSERT_TRUE(ScreenSession::tapIn(screen, "eq_up_button"));
  auto* prompt = window<UIPayPrompt>("UIPayPrompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getKind(), UIPayPrompt::kGoldShort);
  EXPECT_EQ(ScreenSession::text(prompt, "pin_info_1_label"), "金币不足，是否使用点金手兑换金币？");
  EXPECT_NE(ScreenSession::lastAction(), "hero.upgrade_equipment");
  EXPECT_EQ(session().state()["heros"][std::to_string(kHero)]["wear"][0]["star"].asInt(), 0);
}

TEST_F(UIEqLevelUpTest, APieceThatCannotRiseShowsTheTopStateAndTakesNoFodder) {
  struct Case {
    const char* what;
    int piece, star;
  };
  const Case cases[] = {
      {"a piece of colour 0 (its only row leads nowhere)", 5001, 0},
      {"a piece at its top star", kPiece, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    play([&](Json::Value& s) {
      s["heros"][std::to_string(kHero)]["wear"][0] = worn(c.piece, c.star);
      s["package"]["page"][std::to_string(kPage)] = bagEntry(kPage, 3);
    });
    UIEqLevelUp* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isAtTopStar());
    EXPECT_EQ(ScreenSession::text(screen, "Label_45"), "已满星");
    EXPECT_EQ(ScreenSession::text(screen, "diamond_label"), "已满星");
    EXPECT_TRUE(ScreenSession::find(screen, "max_star_label")->isVisible());
    EXPECT_FALSE(ScreenSession::find(screen, "left_star_panel")->isVisible());
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(ScreenSession::find(screen, "eq_up_ProgressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.f);
    ASSERT_TRUE(tapFodder(screen, kPage));
    EXPECT_TRUE(screen->getSelection().empty());
  }
}

TEST_F(UIEqLevelUpTest, TheDiamondUpgradeIsOfferedFromVip4AndChecksTheDiamondsItsStepCosts) {
  // VIP 3: no diamond upgrade on the screen
  prepare(3, 20000, 100);
  UIEqLevelUp* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(ScreenSession::find(screen, "diamond_button")->isVisible());

  // VIP 4 with 30 diamonds: the fodder projects 60, the step costs 20
  restart();
  prepare(4, 20000, 30);
  screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(ScreenSession::find(screen, "diamond_button")->isVisible());
  ASSERT_TRUE(tapFodder(screen, kPage));
  ASSERT_TRUE(tapFodder(screen, kPage));
  ASSERT_EQ(ScreenSession::text(screen, "diamond_label"), "60");
  ASSERT_TRUE(ScreenSession::tapIn(screen, "diamond_button"));
  EXPECT_EQ(window<UIPayPrompt>("UIPayPrompt"), nullptr);
  ASSERT_TRUE(replied());
  EXPECT_EQ(ScreenSession::lastRequest()["target_star"].asInt(), 1);
  const Json::Value s = session().state();
  EXPECT_EQ(s["diamond"].asInt(), 10);
  EXPECT_EQ(s["heros"][std::to_string(kHero)]["wear"][0]["star"].asInt(), 1);
  EXPECT_EQ(s["package"]["page"][std::to_string(kPage)]["count"].asInt(), 3) << "the fodder stays";
  EXPECT_TRUE(screen->getSelection().empty());

  // 10 diamonds for a step of 40: the diamond prompt, nothing sent
  ASSERT_TRUE(ScreenSession::tapIn(screen, "diamond_button"));
  auto* prompt = window<UIPayPrompt>("UIPayPrompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getKind(), UIPayPrompt::kDiamondShort);
  ASSERT_TRUE(ScreenSession::tapIn(prompt, "yes_button"));
  EXPECT_EQ(window<UIPayPrompt>("UIPayPrompt"), nullptr);
  EXPECT_EQ(session().state()["diamond"].asInt(), 10);
}

TEST_F(UIEqLevelUpTest, WithoutHeroesThePickerTellsThereIsNoneToChoose) {
  play([](Json::Value& s) { s["heros"] = Json::Value(Json::objectValue); });
  UIEqLevelUp* screen = UIEqLevelUp::create();
  ASSERT_NE(screen, nullptr);
  UIManager::getInstance()->pushUI(screen, UIEqLevelUp::kZOrder);
  ScreenSession::frames(2);
  EXPECT_EQ(screen->getHeroId(), -1);
  EXPECT_FALSE(ScreenSession::find(screen, "show_panel")->isVisible());
  ASSERT_TRUE(ScreenSession::tapIn(screen, "change_hero_button"));
  EXPECT_EQ(ScreenSession::toast(), "没有可以选择的英雄");
  EXPECT_EQ(window<SelectHeroUI>("SelectHeroUI"), nullptr);
  // a slot without a piece
  ScreenSession::clearToast();
  ASSERT_TRUE(ScreenSession::tapIn(screen, "1_item_panel"));
  EXPECT_EQ(ScreenSession::toast(), "该位置没有装备");
}
