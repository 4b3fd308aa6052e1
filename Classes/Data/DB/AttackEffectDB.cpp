/*
 * Reads effect numbers from one attack_art row, chosen by id in the constructor or again through
 * init.
 */
#include "Data/DB/AttackEffectDB.h"

AttackEffectDB::AttackEffectDB(int id) { lookupRow("id", id); }

// One shared object: another init replaces the row for every holder of this pointer.
AttackEffectDB* AttackEffectDB::Instance() {
  static AttackEffectDB* instance = new AttackEffectDB();
  return instance;
}

void AttackEffectDB::init(int id) { lookupRow("id", id); }

int AttackEffectDB::getAttack(int index) const { return getInt(index, "attack"); }
int AttackEffectDB::getSkillTx(int index) const { return getInt(index, "skill_tx"); }
int AttackEffectDB::getSkill1(int index) const { return getInt(index, "skill_1"); }
int AttackEffectDB::getSkill2(int index) const { return getInt(index, "skill_2"); }
