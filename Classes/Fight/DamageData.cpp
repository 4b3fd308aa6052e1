/*
 * Fills a unit's statistics record from one of three sources: the hero pool, bare monster
 * parameters or a rival's record. Each init function takes the eight combat values from the
 * matching FightHelper family, then hands three skill levels to a common step that resolves skill
 * ids, damage values and damage types. The finished record holds plain numbers and keeps no
 * pointer to its source.
 */
#include "Fight/DamageData.h"

#include "App/Log.h"
#include "Data/DB/SkillDB.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/FightHelper.h"
#include "Logic/LogicHelper.h"

namespace {

int damageTypeOf(int skillId) {
  SkillDB skill(skillId);
  return skill.getDamageType();
}

int skillIdOf(int heroId, int sequence) {
  return static_cast<int>(LogicHelper::getInstance()->getSkillIDByIdx(heroId, sequence));
}

int recordSkillLv(const HeroPoolModel* model, int heroId, int sequence) {
  // Levels are asked for by skill id, so the sequence is turned into an id first. No record gives
  // level 0.
  return model ? model->getSkillLv(skillIdOf(heroId, sequence)) : 0;
}

}  // namespace

// The ids must be set first, because the damage and type lookups below read them. Sequences 1, 2
// and 3 are core, skill 1 and skill 2, and the levels arrive in that order.
void DamageData::initSkills(int id, int coreLv, int lv1, int lv2) {
  skillCoreId = skillIdOf(id, 1);
  skill1Id = skillIdOf(id, 2);
  skill2Id = skillIdOf(id, 3);
  skillCoreLv = coreLv;
  skill1Lv = lv1;
  skill2Lv = lv2;
  LogicHelper* logic = LogicHelper::getInstance();
  skillCoreDamage = logic->getSkillDamageByID(skillCoreId);
  skill1Damage = logic->getSkillDamageByID(skill1Id);
  skill2Damage = logic->getSkillDamageByID(skill2Id);
  skillCoreDamageType = damageTypeOf(skillCoreId);
  skill1DamageType = damageTypeOf(skill1Id);
  skill2DamageType = damageTypeOf(skill2Id);
}

void DamageData::initHero(int id) {
  heroId = id;
  defDamage = FightHelper::getHeroDefDamage(id);
  mdefDamage = FightHelper::getHeroMdefDamage(id);
  atk = FightHelper::getHeroAtk(id);
  matk = FightHelper::getHeroMatk(id);
  hit = FightHelper::getHeroHit(id);
  miss = FightHelper::getHeroMiss(id);
  crit = FightHelper::getHeroCrit(id);
  suck = FightHelper::getHeroSuck(id);
  const HeroPoolModel* model = HeroPool::getInstance()->getHero(id);
  initSkills(id, recordSkillLv(model, id, 1), recordSkillLv(model, id, 2), recordSkillLv(model, id, 3));
}

void DamageData::initMonster(int id, int star, int level, int color) {
  heroId = id;
  defDamage = FightHelper::getMonsterDefDamage(id, star, level, color);
  mdefDamage = FightHelper::getMonsterMdefDamage(id, star, level, color);
  atk = FightHelper::getMonsterAtk(id, star, level, color);
  matk = FightHelper::getMonsterMatk(id, star, level, color);
  hit = FightHelper::getMonsterHit(id, star, level, color);
  miss = FightHelper::getMonsterMiss(id, star, level, color);
  crit = FightHelper::getMonsterCrit(id, star, level, color);
  suck = FightHelper::getMonsterSuck(id, star, level, color);
  LogicHelper* logic = LogicHelper::getInstance();
  // A monster has no record of learned skills, so its skill levels are derived from level and
  // colour.
  initSkills(id, logic->getMaxSkillLv(level, color, 1), logic->getMaxSkillLv(level, color, 2),
             logic->getMaxSkillLv(level, color, 3));
}

void DamageData::initEnermy(const HeroPoolModel* rival) {
  // Returns before any field is written, so a fresh record keeps heroId -1 and damage factors of
  // 1.
  if (!rival) {
    Log::autoLog("DamageData::initEnermy: no rival hero record");
    return;
  }
  int id = rival->heroId;
  heroId = id;
  defDamage = FightHelper::getEnermyDefDamage(rival);
  mdefDamage = FightHelper::getEnermyMdefDamage(rival);
  atk = FightHelper::getEnermyAtk(rival);
  matk = FightHelper::getEnermyMatk(rival);
  hit = FightHelper::getEnermyHit(rival);
  miss = FightHelper::getEnermyMiss(rival);
  crit = FightHelper::getEnermyCrit(rival);
  suck = FightHelper::getEnermySuck(rival);
  initSkills(id, recordSkillLv(rival, id, 1), recordSkillLv(rival, id, 2), recordSkillLv(rival, id, 3));
}
