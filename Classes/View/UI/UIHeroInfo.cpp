/*
 * Fills the attribute labels from LogicHelper, adding the hero's own value and the equipment's
 * share for each. The sums are taken once during init, so a change of equipment shows only in a
 * newly created sheet.
 */
#include "View/UI/UIHeroInfo.h"

#include "Data/Pool/HeroPool.h"
#include "Logic/LogicHelper.h"

UIHeroInfo* UIHeroInfo::create(int heroId) {
  return engine::finishCreate(new UIHeroInfo(), &UIHeroInfo::initWith, heroId);
}

bool UIHeroInfo::initWith(int heroId) {
  // Ownership is tested before the layout is loaded, so nothing is built for a hero missing from
  // the pool.
  if (HeroPool::getInstance()->getHero(heroId) == nullptr) return false;
  if (!initScreen("property.json", "UIHeroInfo")) return false;
  LogicHelper* r = LogicHelper::getInstance();
  struct Line {
    const char* label;
    double value;
    bool percent;
  };
  // Each row ties a label of the layout to its sum and its format, so a further attribute needs
  // just one more row here.
  const Line lines[] = {
      {"power_label", r->getHeroPower(heroId) + r->getHeroEquipPower(heroId), false},
      {"agility_label", r->getHeroAgi(heroId) + r->getHeroEquipAgi(heroId), false},
      {"intelligence_label", r->getHeroIntel(heroId) + r->getHeroEquipIntel(heroId), false},
      {"hp_label", r->getHeroHp(heroId) + r->getHeroEquipHp(heroId), false},
      {"attack_label", r->getHeroAtk(heroId) + r->getHeroEquipAtk(heroId), false},
      {"magic_attack_label", r->getHeroMatk(heroId) + r->getHeroEquipMatk(heroId), false},
      {"defence_label", r->getHeroDef(heroId) + r->getHeroEquipDef(heroId), false},
      {"magic_defence_label", r->getHeroMdef(heroId) + r->getHeroEquipMdef(heroId), false},
      {"crit_label", r->getHeroCrit(heroId) + r->getHeroEquipCrit(heroId), true},
      {"hit_label", r->getHeroHit(heroId) + r->getHeroEquipHit(heroId), true},
      {"miss_label", r->getHeroMiss(heroId) + r->getHeroEquipMiss(heroId), true},
      {"suck_label", r->getHeroSuck(heroId) + r->getHeroEquipSuck(heroId), true},
      {"hp_recover_label", r->getHeroHpRecover(heroId) + r->getHeroEquipHpRecover(heroId), false},
      {"energy_recover_label", r->getHeroEgRecover(heroId) + r->getHeroEquipEgRecover(heroId), false},
  };
  for (const Line& line : lines) {
    // Percent rows hold fractions: 0.153 becomes "15.3%". The others lose their decimals without
    // rounding, so 1234.9 is shown as "1234".
    const std::string text = line.percent ? widgetkit::format("%.1f%%", line.value * 100)
                                          : std::to_string(static_cast<long long>(line.value));
    widgetkit::setText(part(line.label), text);
  }
  onTap(part("info_close_button"), [this] { closeWindow(); });
  return true;
}
