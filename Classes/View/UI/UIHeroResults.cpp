/*
 * Shows what an upgrade brought, in one window for star-up and one for quality-up, both opened by
 * UIHeroMain once the request is answered. By then the pool holds the new state, so the star
 * window finds its old values in the table row one star lower, while the quality window has to be
 * handed the old HP and fight power. The star values wait for an animation; the quality window
 * shows everything at once.
 */
#include "View/UI/UIHeroResults.h"

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/SkillDB.h"
#include "Data/DB/SkillLvDB.h"
#include "Data/DB/StarDB.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/FightArmature.h"
#include "Logic/LogicHelper.h"
#include "engine/armature/ArmatureData.h"
#include "engine/ui/ImageView.h"

namespace {

// One name serves as armature, folder, file and movement name alike.
constexpr const char* kStarEffect = "dh_sljj";

}  // namespace

UIHeroUpStar* UIHeroUpStar::create(int heroId) {
  return engine::finishCreate(new UIHeroUpStar(), &UIHeroUpStar::initWith, heroId);
}

bool UIHeroUpStar::initWith(int heroId) {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  if (hero == nullptr) return false;
  if (!initScreen("hero_star_add.json", "UIHeroUpStar")) return false;
  // The pool already has the raised star: a hero now at 3 compares row 2 with row 3.
  const StarDB before(heroId, hero->star - 1), after(heroId, hero->star);
  widgetkit::setText(part("old_strong_label"), widgetkit::format("%.2f", before.getStrongUp()));
  widgetkit::setText(part("new_strong_label"), widgetkit::format("%.2f", after.getStrongUp()));
  widgetkit::setText(part("old_agility_label"), widgetkit::format("%.2f", before.getAgilityUp()));
  widgetkit::setText(part("new_agility_label"), widgetkit::format("%.2f", after.getAgilityUp()));
  widgetkit::setText(part("old_intelligence_label"), widgetkit::format("%.2f", before.getIntelligenceUp()));
  widgetkit::setText(part("new_intelligence_label"), widgetkit::format("%.2f", after.getIntelligenceUp()));
  widgetkit::setText(part("star_number_label"), widgetkit::format("%d", hero->star));
  onTap(part("star_add_close_button"), [this] { closeWindow(); });
  // Hidden until the effect has played; every path below leads to showValues, at once or at the
  // end of the movement.
  widgetkit::show(part("value_panel"), false);

  engine::ui::Widget* effectPanel = part("star_effect_panel");
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  // The cache is asked first, so the file is read only when the armature is not loaded yet.
  const bool loaded =
      cache->hasArmatureData(kStarEffect) ||
      cache->addArmatureFileInfo(std::string("armature/") + kStarEffect + "/" + kStarEffect + ".ExportJson");
  FightArmatureNode* effect = loaded && effectPanel ? FightArmatureNode::create(kStarEffect) : nullptr;
  if (effect == nullptr) {
    showValues();  // the window works without its animation
    return true;
  }
  const engine::Size size = effectPanel->getContentSize();
  effect->setPosition(size.width * 0.5f, size.height * 0.5f);
  effectPanel->addChild(effect);
  // Set before play so that the end of the movement is not missed. Other movement events are
  // ignored.
  effect->setMovementCallback([this](FightArmatureNode*, int type, const std::string&) {
    if (type == FightArmatureNode::kMovementComplete) showValues();
  });
  effect->play(kStarEffect);
  return true;
}

void UIHeroUpStar::showValues() { widgetkit::show(part("value_panel"), true); }

bool UIHeroUpStar::isShowingValues() const {
  engine::ui::Widget* values = part("value_panel");
  // The panel's visibility is itself the state, so no separate flag has to be kept in step; a
  // layout without the panel counts as not showing.
  return values != nullptr && values->isVisible();
}

UIUpQualityResult* UIUpQualityResult::create(int heroId, double oldHp, int oldFight) {
  return engine::finishCreate(new UIUpQualityResult(), &UIUpQualityResult::initWith, heroId, oldHp, oldFight);
}

bool UIUpQualityResult::initWith(int heroId, double oldHp, int oldFight) {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  if (hero == nullptr) return false;
  if (!initScreen("hero_color_add.json", "UIUpQualityResult")) return false;
  LogicHelper* rules = LogicHelper::getInstance();
  // Both HP values are cut to whole numbers the same way, so 1520.8 reads 1520.
  widgetkit::setText(part("old_hp_label"), std::to_string(static_cast<int>(oldHp)));
  widgetkit::setText(part("new_hp_label"), std::to_string(static_cast<int>(rules->getHeroHp(heroId))));
  widgetkit::setText(part("old_fight_label"), std::to_string(oldFight));
  widgetkit::setText(part("new_fight_label"), std::to_string(hero->fight));
  onTap(part("color_add_close_button"), [this] { closeWindow(); });

  // the slot whose first level opens at the new colour
  const SkillLvDB opening(hero->color);
  // The scan stops at the first row with skill level 1 and takes its sequence as the slot. With
  // levels 3 and 1 for sequences 1 and 2, openedSlot_ becomes 2. If no row has level 1 it stays 0.
  for (int row = 0; row < opening.getRowCount() && openedSlot_ == 0; ++row) {
    if (opening.getSkillLv(row) == 1) openedSlot_ = opening.getSkillSequence(row);
  }
  const SkillDB skill(heroId, openedSlot_, 0);
  // Both tests are needed: a colour may open no slot, and the hero may have no skill for the slot
  // found. Either way the skill panel is hidden.
  const bool opened = openedSlot_ != 0 && !skill.isEmpty();
  widgetkit::show(part("skill_panel"), opened);
  if (opened) {
    widgetkit::setText(part("skill_name_label"), skill.getName());
    widgetkit::setText(part("skill_description_label"), skill.getDescription());
    if (auto* icon = partAs<engine::ui::ImageView>("skill_icon_image"))
      icon->loadTexture(GlobalFunc::getFormatIconPath_String("hero/%s", skill.getIcon()));
  }
  return true;
}
