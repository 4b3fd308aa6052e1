// The battle HUD from "battle_war.json": portraits and bars per hero, the
// wave counter and the timer's text, the energy-full and highlight effects.
#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "Fight/FightUILayer.h"
#include "engine/core/ProgressTimer.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

using campaignfx::CampaignTest;
using campaignfx::idsOf;
using campaignfx::strongTeam;
using engine::ui::Helper;

namespace {

// The search starts at the root of the HUD's layout. A missing widget and one that is not a text
// both give "<missing>", so the comparison fails with a message.
std::string labelText(FightUILayer* hud, const char* name) {
  auto* text = dynamic_cast<engine::ui::Text*>(Helper::seekWidgetByName(hud->getRoot(), name));
  return text ? text->getString() : "<missing>";
}

TEST_F(CampaignTest, ThreeHeroesShowThreePanelsMovedLeftByOnePanelWidth) {
  // Both iterators must belong to the same vector, so this needs strongTeam() to return a
  // reference to one list, not a new copy per call.
  std::vector<campaignfx::Member> three(strongTeam().begin(), strongTeam().begin() + 3);
  give(three);
  FightLayer* layer = start(1003, idsOf(three), 1);
  ASSERT_NE(layer, nullptr);
  FightUILayer* hud = layer->uiLayer;
  const float width = hud->getPanelWidth();
  ASSERT_GT(width, 0);
  // The HUD has already moved its own panels, so a second, untouched copy of the layout supplies
  // the original positions to compare with.
  engine::RefPtr<engine::ui::Widget> pristine =
      engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("battle_war.json");
  ASSERT_TRUE(pristine);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const std::string name = std::to_string(k) + "_hero_panel";
    engine::ui::Widget* panel = Helper::seekWidgetByName(hud->getRoot(), name);
    // All five panels must exist in the layout even though only the first three are shown; the
    // unused ones are hidden, not removed.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->isVisible(), k <= 3);
    if (k <= 3) {
      EXPECT_FLOAT_EQ(panel->getPositionX(),
                      Helper::seekWidgetByName(pristine.get(), name)->getPositionX() - width);
    }
  }
  for (int id : idsOf(three)) {
    ASSERT_NE(hud->getHpBar(id), nullptr);
    EXPECT_FLOAT_EQ(hud->getHpBar(id)->getPercentage(), 100);
    EXPECT_FLOAT_EQ(hud->getEnergyBar(id)->getPercentage(), 0);
  }
  EXPECT_EQ(labelText(hud, "time_label"), "01:30");
  EXPECT_EQ(labelText(hud, "count_label"), "1");
  EXPECT_EQ(labelText(hud, "limit_label"), "2");
  // Sixty frames make one second, which takes the clock from 90 seconds, written 01:30, to 89.
  step(60);
  EXPECT_EQ(labelText(hud, "time_label"), "01:29");
}

TEST_F(CampaignTest, BarsAnimateToTheUnitsReportsAndFullEnergyLightsThePortrait) {
  give(strongTeam());
  FightLayer* layer = start(1003, idsOf(strongTeam()), 1);
  ASSERT_NE(layer, nullptr);
  FightUILayer* hud = layer->uiLayer;
  const int id = strongTeam()[0].id;
  hud->refreshEnergyBar(id, 100);
  hud->enableHeroBtn(id, 100);
  step(12);  // 0.15 s and a frame
  EXPECT_FLOAT_EQ(hud->getEnergyBar(id)->getPercentage(), 100);
  // The two effects sit on different nodes under their own tags: the energy-full effect on the
  // bar, the highlight on the portrait.
  EXPECT_NE(hud->getEnergyBar(id)->getChildByTag(FightUILayer::kEnergyFullTag), nullptr);
  EXPECT_NE(hud->getPortrait(id)->getChildByTag(FightUILayer::kHighlightTag), nullptr);
  hud->notEnableHeroBtn(id);
  // No frame is stepped in between, so the highlight has to go at once and not fade out.
  EXPECT_EQ(hud->getPortrait(id)->getChildByTag(FightUILayer::kHighlightTag), nullptr);
  // a death empties the energy bar too
  hud->refreshBloodBar(id, 0);
  step(12);
  EXPECT_FLOAT_EQ(hud->getHpBar(id)->getPercentage(), 0);
  EXPECT_FLOAT_EQ(hud->getEnergyBar(id)->getPercentage(), 0);
  // Emptying the bar must also take away the effect that a full bar had put on it.
  EXPECT_EQ(hud->getEnergyBar(id)->getChildByTag(FightUILayer::kEnergyFullTag), nullptr);
  // an unknown hero changes nothing on any panel
  struct Panel {
    float hp, energy;
    bool full, lit;
    // Exact comparison of the floats is intended: between the two snapshots nothing may touch a
    // bar, so even a tiny difference is a change.
    bool operator==(const Panel& o) const {
      return hp == o.hp && energy == o.energy && full == o.full && lit == o.lit;
    }
  };
  auto panels = [&] {
    std::vector<Panel> out;
    for (const campaignfx::Member& m : strongTeam()) {
      out.push_back({hud->getHpBar(m.id)->getPercentage(), hud->getEnergyBar(m.id)->getPercentage(),
                     hud->getEnergyBar(m.id)->getChildByTag(FightUILayer::kEnergyFullTag) != nullptr,
                     hud->getPortrait(m.id)->getChildByTag(FightUILayer::kHighlightTag) != nullptr});
    }
    return out;
  };
  layer->pauseAllStrict();  // the units' own reports stay out of the picture
  // One portrait is lit before the snapshot. If notEnableHeroBtn with an unknown id cleared some
  // other hero's highlight, an all-dark row of panels would not reveal it.
  hud->enableHeroBtn(strongTeam()[1].id, 100);
  const std::vector<Panel> before = panels();
  // The panel snapshot sees only bars and portraits; the child count catches an effect added to
  // the HUD itself.
  const size_t children = hud->getChildrenCount();
  hud->refreshBloodBar(4242, 10);
  hud->refreshEnergyBar(4242, 100);
  hud->enableHeroBtn(4242, 100);
  hud->notEnableHeroBtn(4242);
  // A bar wrongly set in motion would still show its old value right after the call, so the
  // animation gets time to run before the second snapshot.
  step(12);
  EXPECT_TRUE(panels() == before);
  EXPECT_EQ(hud->getChildrenCount(), children);
  EXPECT_EQ(hud->getEnergyBar(4242), nullptr);
}

}  // namespace
