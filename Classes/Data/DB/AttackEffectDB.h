// Effect numbers of a hero's normal attack, ultimate and two skills.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class AttackEffectDB : public BaseDB {
 public:
  AttackEffectDB() = default;
  explicit AttackEffectDB(int id);
  // Reusable view, refilled by the init methods before each use.
  static AttackEffectDB* Instance();

  std::string getDBName() const override { return "attack_art"; }

  void init(int id);

  int getAttack(int index = -1) const;
  int getSkillTx(int index = -1) const;
  int getSkill1(int index = -1) const;
  int getSkill2(int index = -1) const;
};
