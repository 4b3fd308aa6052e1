/*
 * Selects the hero_color_seven row of one hero and colour, then reads its bonuses: whole numbers
 * for the attributes, doubles for the rates.
 */
#include "Data/DB/QualityPlus.h"

// Both values are needed to name a row, since a hero has one per colour.
QualityPlus::QualityPlus(int heroId, int colour) { lookupRow("hero_id", heroId, "color", colour); }

// The getter names differ from the columns: power is stored as strong, so a renamed column must be
// changed here in the string.
int QualityPlus::getPower(int index) const { return getInt(index, "strong"); }
int QualityPlus::getAgi(int index) const { return getInt(index, "agility"); }
int QualityPlus::getIntel(int index) const { return getInt(index, "intelligence"); }
int QualityPlus::getHp(int index) const { return getInt(index, "health_point"); }
int QualityPlus::getAtk(int index) const { return getInt(index, "attack"); }
int QualityPlus::getMatk(int index) const { return getInt(index, "magic_attack"); }
int QualityPlus::getDef(int index) const { return getInt(index, "defence"); }
int QualityPlus::getMdef(int index) const { return getInt(index, "magic_defence"); }
int QualityPlus::getHpRecovery(int index) const { return getInt(index, "restore_life"); }
int QualityPlus::getEgRecovery(int index) const { return getInt(index, "restore_energy"); }
// From here on the columns are read as doubles, which keeps fractions that getInt could not
// return.
double QualityPlus::getCrit(int index) const { return getDouble(index, "crit"); }
double QualityPlus::getHit(int index) const { return getDouble(index, "hit_rate"); }
double QualityPlus::getMiss(int index) const { return getDouble(index, "miss_rate"); }
double QualityPlus::getBlood(int index) const { return getDouble(index, "suck_blood"); }
