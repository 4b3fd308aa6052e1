/*
 * Reads hero rows in two ways: one hero by id, or the whole list of heroes whose hero_show is 1.
 * Both fill the same view, and the getters then read columns from whichever lookup ran last. With
 * a list loaded, callers choose the hero through the index argument.
 */
#include "Data/DB/HeroDB.h"

HeroDB::HeroDB(int heroId) { lookupRow("id", heroId); }

// One object shared by all callers and never deleted. Switching it from a single hero to the list,
// or back, changes what every holder of the pointer reads next.
HeroDB* HeroDB::getInstance() {
  static HeroDB* instance = new HeroDB();
  return instance;
}

void HeroDB::initWithHeroID(int heroId) { lookupRow("id", heroId); }

// Replaces any single hero loaded before, so later reads should pass a row index.
void HeroDB::initAllShowHeros() { lookupRows("hero_show", 1); }

int HeroDB::getID(int index) const { return getInt(index, "id"); }
std::string HeroDB::getName(int index) const { return getString(index, "name"); }
std::string HeroDB::getDescription(int index) const { return getString(index, "description"); }
int HeroDB::getPosition(int index) const { return getInt(index, "position"); }
int HeroDB::getSequence(int index) const { return getInt(index, "sequence"); }
int HeroDB::getProfession(int index) const { return getInt(index, "profession"); }
int HeroDB::getHeroShow(int index) const { return getInt(index, "hero_show"); }
double HeroDB::getRange(int index) const { return getDouble(index, "range"); }
double HeroDB::getSeconds(int index) const { return getDouble(index, "seconds"); }
int HeroDB::getStrong(int index) const { return getInt(index, "strong"); }
int HeroDB::getAgility(int index) const { return getInt(index, "agility"); }
int HeroDB::getIntelligence(int index) const { return getInt(index, "intelligence"); }
// Only the row's own value: growth per level, colour bonus and equipment are not added here.
int HeroDB::getHp(int index) const { return getInt(index, "health_point"); }
int HeroDB::getAtk(int index) const { return getInt(index, "attack"); }
int HeroDB::getMatk(int index) const { return getInt(index, "magic_attack"); }
int HeroDB::getDef(int index) const { return getInt(index, "defence"); }
int HeroDB::getMdef(int index) const { return getInt(index, "magic_defence"); }
int HeroDB::getHpRecovery(int index) const { return getInt(index, "restore_life"); }
int HeroDB::getEgRecovery(int index) const { return getInt(index, "restore_energy"); }
double HeroDB::getCrit(int index) const { return getDouble(index, "crit"); }
double HeroDB::getHit(int index) const { return getDouble(index, "hit_rate"); }
double HeroDB::getMiss(int index) const { return getDouble(index, "miss_rate"); }
double HeroDB::getBlood(int index) const { return getDouble(index, "suck_blood"); }
// The presentation getters use column names unlike their own: the bone name comes from "pinyin"
// and the icon from "art".
std::string HeroDB::getBoneName(int index) const { return getString(index, "pinyin"); }
std::string HeroDB::getIcon(int index) const { return getString(index, "art"); }
std::string HeroDB::getHeroCard(int index) const { return getString(index, "hero_card"); }
