// Battle statistics of one unit, computed once when the unit is created
// (FightHelper does the arithmetic) and read by the damage functions of
// HeroModel for the rest of the battle. A plain record; main thread only.
#pragma once

class HeroPoolModel;

struct DamageData {
  // Damage factors of the unit as a target: 1 - x / (1 + x) with
  // x = 0.0428571 x defence; 1 with no defence, never 0.
  double defDamage = 1.0;
  double mdefDamage = 1.0;
  double atk = 0.0;
  double matk = 0.0;
  double hit = 0.0;  // fractions: 0.9 = 90 %
  double miss = 0.0;
  double crit = 0.0;
  double suck = 0.0;    // life steal, share of the damage of normal attacks
  int skillCoreId = 0;  // skill of sequence 1
  int skill1Id = 0;     // sequence 2
  int skill2Id = 0;     // sequence 3
  int skillCoreLv = 0;  // 0 = not learned / not unlocked
  int skill1Lv = 0;
  int skill2Lv = 0;
  double skill1Damage = 0.0;
  double skill2Damage = 0.0;
  double skillCoreDamage = 0.0;
  int heroId = -1;
  // `damage_type` of the three skill rows (0 physical, 1 magic, 2 none),
  // read once so that no lookup happens during a battle frame.
  int skillCoreDamageType = -1;
  int skill1DamageType = -1;
  int skill2DamageType = -1;

  // The player's own hero (looked up in HeroPool).
  void initHero(int id);
  // A campaign monster: everything follows from star, level and colour.
  void initMonster(int id, int star, int level, int color);
  // A rival player's hero, from its own record.
  void initEnermy(const HeroPoolModel* rivalHero);

 private:
  void initSkills(int id, int coreLv, int lv1, int lv2);
};
