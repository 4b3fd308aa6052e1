// Battle arithmetic and battle presentation helpers, all static.
//
// Sections:
//   1. random generator of a battle (seeded per battle, replayable)
//   2. unit statistics: the player's heroes ("Hero", from HeroPool),
//      campaign monsters ("Monster", from id, star, level, colour) and rival
//      heroes ("Enermy", from the rival's record)
//   3. presentation: armature loading, core-skill layer pause, HUD bars
//
// The statistics read the configuration views and LogicHelper on every call
// (no cache); they run at battle set-up, never in a battle frame. Main
// thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

class HeroPoolModel;
class HeroEquipModel;
class FightArmatureNode;

namespace engine {
class Node;
class ProgressTimer;
struct Size;
}  // namespace engine

class FightHelper {
 public:
  using EquipMap = std::map<int, std::unique_ptr<HeroEquipModel>>;  // slot -> equipment

  // --- 1. Random generator ------------------------------------------------
  // Every roll of a battle (hit, critical, damage factor) is drawn from
  // lrand48; the controller seeds it once per battle and logs the seed, so
  // the same seed and inputs replay the same battle.
  static void seedBattleRandom(long seed);
  // A seed for a new battle (time based); the controller logs what it uses.
  static long makeBattleSeed();
  // One of 0.8f, 0.9f, 1.0f, 1.1f, 1.2f (single-precision values) widened
  // to double, with equal probability. One draw.
  static double getRandomFactor();
  // Critical roll on the attacker's crit rate: n in 1..1000, critical when
  // n <= crit x 1000. One draw.
  static bool isCritical(double crit);
  // Hit test of a normal attack: lrand48() % 100 + 1 <= (hit - miss) x 100.
  static bool isHit(double hit, double miss);

  // --- 2. Player's hero ---------------------------------------------------
  static double getHeroAtk(int heroId);
  static double getHeroMatk(int heroId);
  static double getHeroDef(int heroId);
  static double getHeroMdef(int heroId);
  static double getHeroDefDamage(int heroId);
  static double getHeroMdefDamage(int heroId);
  static double getHeroHit(int heroId);
  static double getHeroMiss(int heroId);
  static double getHeroCrit(int heroId);
  static double getHeroSuck(int heroId);
  static double getHeroHp(int heroId);
  static double getHeroHpRecover(int heroId);
  static double getHeroEgRecover(int heroId);
  // Sums over the hero's learned skills (sequence 1-4) of column x level;
  // no colour test.
  static double getHeroSkillAgi(int heroId);
  static double getHeroSkillPower(int heroId);
  static double getHeroSkillIntel(int heroId);
  static double getHeroSkillDef(int heroId);
  static double getHeroSkillMdef(int heroId);
  static double getHeroSkillCrit(int heroId);
  static double getHeroSkillSuck(int heroId);
  static double getHeroSkillMiss(int heroId);
  static double getHeroSkillHit(int heroId);
  // restore_life / restore_energy of the skills the hero's colour unlocks.
  static double getHeroSkillHpRecover(int heroId);
  static double getHeroSkillEgRecover(int heroId);

  // --- 2. Monster -----------------------------------------------------------
  static double getMonsterAtk(int heroId, int star, int level, int color);
  static double getMonsterMatk(int heroId, int star, int level, int color);
  static double getMonsterDef(int heroId, int star, int level, int color);
  static double getMonsterMdef(int heroId, int star, int level, int color);
  static double getMonsterDefDamage(int heroId, int star, int level, int color);
  static double getMonsterMdefDamage(int heroId, int star, int level, int color);
  static double getMonsterCrit(int heroId, int star, int level, int color);
  static double getMonsterSuck(int heroId, int star, int level, int color);
  static double getMonsterMiss(int heroId, int star, int level, int color);
  static double getMonsterHit(int heroId, int star, int level, int color);
  static int getMonsterHp(int heroId, int star, int level, int color);
  // Sums over the sequences the colour unlocks, at the skill level that goes
  // with the unit's level (also used for rival heroes).
  static double getMonsterSkillAgi(int heroId, int level, int color);
  static double getMonsterSkillPower(int heroId, int level, int color);
  static double getMonsterSkillIntel(int heroId, int level, int color);
  static double getMonsterSkillDef(int heroId, int level, int color);
  static double getMonsterSkillMdef(int heroId, int level, int color);
  static double getMonsterSkillCrit(int heroId, int level, int color);
  static double getMonsterSkillSuck(int heroId, int level, int color);
  static double getMonsterSkillMiss(int heroId, int level, int color);
  static double getMonsterSkillHit(int heroId, int level, int color);

  // --- 2. Rival's hero ------------------------------------------------------
  static double getEnermyAtk(const HeroPoolModel* rival);
  static double getEnermyMatk(const HeroPoolModel* rival);
  static double getEnermyDef(const HeroPoolModel* rival);
  static double getEnermyMdef(const HeroPoolModel* rival);
  static double getEnermyDefDamage(const HeroPoolModel* rival);
  static double getEnermyMdefDamage(const HeroPoolModel* rival);
  static double getEnermyHit(const HeroPoolModel* rival);
  static double getEnermyMiss(const HeroPoolModel* rival);
  static double getEnermyCrit(const HeroPoolModel* rival);
  static double getEnermySuck(const HeroPoolModel* rival);
  static int getEnermyHp(const HeroPoolModel* rival);
  // Equipment sums over a rival's worn equipment: base x add_property_times
  // for pieces whose quality can gain stars (a times of 0 counts as 1).
  static double getEnermyEquipHp(const EquipMap& equips);
  static double getEnermyEquipAtk(const EquipMap& equips);
  static double getEnermyEquipMatk(const EquipMap& equips);
  static double getEnermyEquipAgi(const EquipMap& equips);
  static double getEnermyEquipPower(const EquipMap& equips);
  static double getEnermyEquipIntel(const EquipMap& equips);
  static double getEnermyEquipDef(const EquipMap& equips);
  static double getEnermyEquipMdef(const EquipMap& equips);
  static double getEnermyEquipCrit(const EquipMap& equips);
  static double getEnermyEquipSuck(const EquipMap& equips);
  static double getEnermyEquipMiss(const EquipMap& equips);
  static double getEnermyEquipHit(const EquipMap& equips);
  static double getEnermyEquipHpRecover(const EquipMap& equips);
  static double getEnermyEquipEgRecover(const EquipMap& equips);

  // Damage factor of a defence value: 1 - x / (1 + x), x = 0.0428571 x def.
  static double getDefenceFactor(double defence);

  // --- 3. Presentation --------------------------------------------------------
  // Loads "armature/fight/<name>/<name>.ExportJson" unless the animation
  // data `name` is already loaded. False when it is not available.
  static bool addFightArmatureFileInfo(const std::string& name);
  // pauseAll / resumeAll on every CoreSkill child of the layer.
  static void pauseCoreSkill(engine::Node* layer);
  static void resumeCoreSkill(engine::Node* layer);
  // HUD effects; null when their animation file is missing. The caller
  // places the returned armature.
  static FightArmatureNode* playSkillHighlight();
  static void playPressDownSkillAction(engine::Node* widget);
  static FightArmatureNode* playFullProgressAction();
  // Horizontal bar of the picture at 100 %, anchor (0, 0), scaled to `size`.
  static engine::ProgressTimer* createBar(const std::string& imagePath, const engine::Size& size);
  static engine::ProgressTimer* createHpBar(const engine::Size& size);
  static engine::ProgressTimer* createEnergyBar(const engine::Size& size);
};
