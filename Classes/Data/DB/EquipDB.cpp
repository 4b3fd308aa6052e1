/*
 * Reads equipment rows by id. A constructor or init runs the lookup, and the getters then read
 * named columns of the result, passing the index on unchanged. Nothing is cached here, so a
 * getter's answer depends on the latest lookup of that object.
 */
#include "Data/DB/EquipDB.h"

EquipDB::EquipDB(int equipmentId) { lookupRow("id", equipmentId); }

// Built on the first call and never deleted, so the pointer stays valid until the program ends.
// All callers share one object: an init for equipment 7 replaces the row another caller loaded for
// equipment 5, so read what you need before other code can call init.
EquipDB* EquipDB::getInstance() {
  static EquipDB* instance = new EquipDB();
  return instance;
}

void EquipDB::init(int equipmentId) { lookupRow("id", equipmentId); }

int EquipDB::getID(int index) const { return getInt(index, "id"); }
int EquipDB::getQuality(int index) const { return getInt(index, "color"); }
std::string EquipDB::getName(int index) const { return getString(index, "name"); }
std::string EquipDB::getDescription(int index) const { return getString(index, "description"); }
std::string EquipDB::getIcon(int index) const { return getString(index, "art"); }
int EquipDB::getLimitLv(int index) const { return getInt(index, "need_level"); }
int EquipDB::getPrice(int index) const { return getInt(index, "price"); }
int EquipDB::getEquipmentUp(int index) const { return getInt(index, "equipment_up"); }
int EquipDB::getPower(int index) const { return getInt(index, "strong"); }
int EquipDB::getAgi(int index) const { return getInt(index, "agility"); }
int EquipDB::getIntel(int index) const { return getInt(index, "intelligence"); }
int EquipDB::getHp(int index) const { return getInt(index, "health_point"); }
int EquipDB::getAtk(int index) const { return getInt(index, "attack"); }
int EquipDB::getMatk(int index) const { return getInt(index, "magic_attack"); }
int EquipDB::getDef(int index) const { return getInt(index, "defence"); }
int EquipDB::getMdef(int index) const { return getInt(index, "magic_defence"); }
int EquipDB::getHpRecovery(int index) const { return getInt(index, "restore_life"); }
int EquipDB::getEgRecovery(int index) const { return getInt(index, "restore_energy"); }
// Chance and drain columns are read as doubles to keep their fractions.
double EquipDB::getCrit(int index) const { return getDouble(index, "crit"); }
double EquipDB::getHit(int index) const { return getDouble(index, "hit_rate"); }
double EquipDB::getMiss(int index) const { return getDouble(index, "miss_rate"); }
double EquipDB::getBlood(int index) const { return getDouble(index, "suck_blood"); }
