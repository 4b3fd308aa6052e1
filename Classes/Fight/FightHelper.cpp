// Sections: random generator; unit statistics (shared core, then the three
// public families); presentation helpers.
#include "Fight/FightHelper.h"

#include <cstdlib>
#include <ctime>

#include "App/Log.h"
#include "Data/DB/ConfigNumber.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/EquipmentUpDB.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/HeroHitPoints.h"
#include "Data/DB/QualityPlus.h"
#include "Data/DB/SkillDB.h"
#include "Data/DB/SkillLvDB.h"
#include "Data/Pool/HeroPool.h"
#include "Logic/LogicHelper.h"

// ---------------------------------------------------------------------------
// Random generator
// ---------------------------------------------------------------------------

void FightHelper::seedBattleRandom(long seed) {
  // Seeds the process-wide generator behind lrand48, which the three chance functions below draw
  // from. The same seed and the same order of calls give the same draws, so one extra lrand48 call
  // anywhere shifts all that follow it.
  Log::autoLog("battle random seed:%ld", seed);
  srand48(seed);
}

// Counted in whole seconds, so two seeds made within the same second are equal.
long FightHelper::makeBattleSeed() { return static_cast<long>(time(nullptr)); }

double FightHelper::getRandomFactor() {
  // r is 0 to 4, so the result is 0.8, 0.9, 1.0, 1.1 or 1.2. It passes through float: 0.8 arrives
  // as about 0.800000012 and does not compare equal to the double 0.8.
  long r = lrand48() % 5;
  return static_cast<double>(static_cast<float>(r + 8) / 10.0f);
}

bool FightHelper::isCritical(double crit) {
  // n is 1 to 1000, so crit 0.25 succeeds for n up to 250, one time in four. A crit of 0 or less
  // never succeeds and 1 or more always does, but a number is drawn in each case, so the count of
  // draws does not depend on the stats.
  long n = lrand48() % 1000 + 1;
  return static_cast<double>(n) <= crit * 1000.0;
}

bool FightHelper::isHit(double hit, double miss) {
  // n is 1 to 100: hit 0.75 against miss 0.25 leaves 0.5, so n up to 50 is a hit. Chances move in
  // whole percents, and a miss equal to or above hit leaves no n that succeeds.
  long n = lrand48() % 100 + 1;
  return static_cast<double>(n) <= (hit - miss) * 100.0;
}

double FightHelper::getDefenceFactor(double defence) {
  // Equals 1 / (1 + x). Defence 0 gives 1, about 23.3 gives 0.5 and 70 gives about 0.25 (x near
  // 3), so each further point of defence takes off less than the one before.
  double x = defence * 0.0428571;
  return 1.0 - x / (1.0 + x);
}

// ---------------------------------------------------------------------------
// Unit statistics: one core for the three kinds of unit
// ---------------------------------------------------------------------------

namespace {

// Decides where the terms of a statistic come from; equipOf, skillOf, baseOf and baseRate branch
// on it.
enum class Kind { Hero, Monster, Enermy };

// The columns an attribute reads, in the skill, equipment and quality rows.
enum class Attr { Power, Agi, Intel, Hp, Atk, Matk, Def, Mdef, Crit, Suck, Miss, Hit, HpRecover, EgRecover };

// The same column name serves skill and equipment rows. A new Attr needs a case here and in
// heroEquipSum, and a place in isRate if its column holds fractions.
const char* columnOf(Attr a) {
  switch (a) {
    case Attr::Power:
      return "strong";
    case Attr::Agi:
      return "agility";
    case Attr::Intel:
      return "intelligence";
    case Attr::Hp:
      return "health_point";
    case Attr::Atk:
      return "attack";
    case Attr::Matk:
      return "magic_attack";
    case Attr::Def:
      return "defence";
    case Attr::Mdef:
      return "magic_defence";
    case Attr::Crit:
      return "crit";
    case Attr::Suck:
      return "suck_blood";
    case Attr::Miss:
      return "miss_rate";
    case Attr::Hit:
      return "hit_rate";
    case Attr::HpRecover:
      return "restore_life";
    case Attr::EgRecover:
      return "restore_energy";
  }
  return "";
}

// Columns that hold rates (read as doubles); all others are integers.
bool isRate(Attr a) { return a == Attr::Crit || a == Attr::Suck || a == Attr::Miss || a == Attr::Hit; }

// What the formulas need to know about one unit. It is built for a single getter call, and model
// is a borrowed pointer that has to stay valid for that call.
struct Unit {
  Kind kind;
  int id;
  int star;
  int level;
  int color;
  const HeroPoolModel* model;  // the pool record (Hero) or the rival's record (Enermy)
};

LogicHelper* logic() { return LogicHelper::getInstance(); }

Unit heroUnit(int heroId) {
  const HeroPoolModel* m = HeroPool::getInstance()->getHero(heroId);
  // A hero outside the pool still yields a Unit, with star, level and colour 0, so the getters go
  // on and compute a value instead of stopping.
  if (!m) {
    Log::autoLog("FightHelper: hero %d is not in the hero pool", heroId);
    return {Kind::Hero, heroId, 0, 0, 0, nullptr};
  }
  return {Kind::Hero, heroId, m->star, m->level, m->color, m};
}

Unit monsterUnit(int heroId, int star, int level, int color) {
  return {Kind::Monster, heroId, star, level, color, nullptr};
}

Unit enermyUnit(const HeroPoolModel* rival) {
  // Null becomes id -1 with a null model: equipment then counts as 0, and the other terms are
  // looked up for id -1.
  if (!rival) return {Kind::Enermy, -1, 0, 0, 0, nullptr};
  return {Kind::Enermy, rival->heroId, rival->star, rival->level, rival->color, rival};
}

// Skill row column times the skill level, computed wide (an integer column
// at the int limit times a level does not fit an int).
double skillTerm(const SkillDB& skill, Attr a, int level) {
  if (isRate(a) && a != Attr::Crit) return skill.getDouble(-1, columnOf(a)) * level;
  // The row holds the value per level: 30 at level 5 adds 150. The cast comes before the
  // multiplication, so 2147483647 at level 2 gives 4294967294 instead of overflowing.
  return static_cast<double>(skill.getInt(-1, columnOf(a))) * level;
}

// Player's hero: learned skills of sequence 1-4, level from the pool record.
double heroSkillSum(int heroId, Attr a) {
  const HeroPoolModel* m = HeroPool::getInstance()->getHero(heroId);
  if (!m) return 0.0;
  double sum = 0.0;
  for (int s = 1; s <= 4; ++s) {
    SkillDB skill(heroId, s, 0);
    int skillId = skill.getInt(-1, "id");
    // The level is looked up by skill id, hence the id read first. Level 0 makes the term 0, so no
    // separate check for unlearned skills is needed.
    sum += skillTerm(skill, a, m->getSkillLv(skillId));
  }
  return sum;
}

// Monsters and rivals: sequences the colour unlocks, at the skill level that
// goes with the unit's level.
double monsterSkillSum(int heroId, int level, int color, Attr a) {
  double sum = 0.0;
  for (int s = 1; s <= 4; ++s) {
    // The check comes before the rows are built, so a locked sequence costs no lookup. The skill
    // level then comes from the row for this sequence and unit level.
    if (!logic()->isSkillEnable(color, s)) continue;
    SkillLvDB lv(s, level, 0);
    int skillLevel = lv.getInt(-1, "skill_level");
    SkillDB skill(heroId, s, 0);
    sum += skillTerm(skill, a, skillLevel);
  }
  return sum;
}

double enermyEquipSum(const FightHelper::EquipMap& equips, Attr a) {
  double sum = 0.0;
  for (const auto& slot : equips) {
    const HeroEquipModel* e = slot.second.get();
    // A slot without equipment holds null and is passed over.
    if (!e) continue;
    EquipDB equip(e->equipId);
    double base =
        isRate(a) ? equip.getDouble(-1, columnOf(a)) : static_cast<double>(equip.getInt(-1, columnOf(a)));
    const int quality = equip.getInt(-1, "color");
    // Quality that cannot gain stars keeps the factor 1, and the star row is then not read.
    double times = 1.0;
    if (HeroHitPoints::canEquipGainStars(quality)) {
      times = EquipmentUpDB(e->equipId, e->star).getDouble(-1, "add_property_times");
    }
    // addEquipValue takes the running sum and returns the new one, so its result replaces sum and
    // must not be added to it.
    sum = HeroHitPoints::addEquipValue(sum, base, quality, times);
  }
  return sum;
}

// The player's equipment sums come from LogicHelper by hero id, one method per attribute. A
// rival's have to be summed from its own record, as enermyEquipSum does.
double heroEquipSum(int heroId, Attr a) {
  LogicHelper* l = logic();
  switch (a) {
    case Attr::Power:
      return l->getHeroEquipPower(heroId);
    case Attr::Agi:
      return l->getHeroEquipAgi(heroId);
    case Attr::Intel:
      return l->getHeroEquipIntel(heroId);
    case Attr::Hp:
      return l->getHeroEquipHp(heroId);
    case Attr::Atk:
      return l->getHeroEquipAtk(heroId);
    case Attr::Matk:
      return l->getHeroEquipMatk(heroId);
    case Attr::Def:
      return l->getHeroEquipDef(heroId);
    case Attr::Mdef:
      return l->getHeroEquipMdef(heroId);
    case Attr::Crit:
      return l->getHeroEquipCrit(heroId);
    case Attr::Suck:
      return l->getHeroEquipSuck(heroId);
    case Attr::Miss:
      return l->getHeroEquipMiss(heroId);
    case Attr::Hit:
      return l->getHeroEquipHit(heroId);
    case Attr::HpRecover:
      return l->getHeroEquipHpRecover(heroId);
    case Attr::EgRecover:
      return l->getHeroEquipEgRecover(heroId);
  }
  return 0.0;
}

// E: the unit's equipment sum of the attribute (0 for monsters).
double equipOf(const Unit& u, Attr a) {
  switch (u.kind) {
    case Kind::Hero:
      return heroEquipSum(u.id, a);
    case Kind::Enermy:
      return u.model ? enermyEquipSum(u.model->equips, a) : 0.0;
    case Kind::Monster:
      return 0.0;
  }
  return 0.0;
}

// S: the unit's skill sum of the attribute.
double skillOf(const Unit& u, Attr a) {
  // Rivals take the monster path: their skill share follows from colour and level, and the skill
  // levels in their record are not read here.
  if (u.kind == Kind::Hero) return heroSkillSum(u.id, a);
  return monsterSkillSum(u.id, u.level, u.color, a);
}

// Base primary attribute by star, level and colour.
double baseOf(const Unit& u, Attr a) {
  LogicHelper* l = logic();
  // A hero's base is fetched by id alone, the others pass star, level and colour. Only the three
  // primary attributes have a base; any other gives 0.
  if (u.kind == Kind::Hero) {
    switch (a) {
      case Attr::Power:
        return l->getHeroPower(u.id);
      case Attr::Agi:
        return l->getHeroAgi(u.id);
      case Attr::Intel:
        return l->getHeroIntel(u.id);
      default:
        return 0.0;
    }
  }
  switch (a) {
    case Attr::Power:
      return l->getPower(u.id, u.star, u.level, u.color);
    case Attr::Agi:
      return l->getAgi(u.id, u.star, u.level, u.color);
    case Attr::Intel:
      return l->getIntel(u.id, u.star, u.level, u.color);
    default:
      return 0.0;
  }
}

// Primary totals: base + equipment + skills. A monster's equipment term is 0,
// which leaves its total equal to base + skills.
double total(const Unit& u, Attr a) {
  // Meant for Power, Agi and Intel, the attributes baseOf knows. With base 100, equipment 30 and
  // skills 20, a hero or rival gets 150 and a monster 120.
  if (u.kind == Kind::Monster) return baseOf(u, a) + skillOf(u, a);
  return baseOf(u, a) + equipOf(u, a) + skillOf(u, a);
}

// Picks the primary total that attack takes in full: profession 0 power, 1 agility, 2
// intelligence. Any other number adds nothing.
double mainAttribute(const Unit& u, int profession) {
  switch (profession) {
    case 0:
      return total(u, Attr::Power);
    case 1:
      return total(u, Attr::Agi);
    case 2:
      return total(u, Attr::Intel);
    default:
      return 0.0;
  }
}

double atkOf(const Unit& u) {
  HeroDB hero(u.id);
  QualityPlus plus(u.id, u.color);
  // Agility counts at 0.4 for every unit, and once more in full when it is the main attribute:
  // agility 50 gives profession 1 20 + 50 = 70, and profession 0 only 20. Skills enter through the
  // primary totals; no skill attack term is added.
  double agi = total(u, Attr::Agi);
  return equipOf(u, Attr::Atk) + static_cast<double>(hero.getInt(-1, "attack")) + 0.4 * agi +
         mainAttribute(u, hero.getInt(-1, "profession")) + static_cast<double>(plus.getInt(-1, "attack"));
}

double matkOf(const Unit& u) {
  HeroDB hero(u.id);
  QualityPlus plus(u.id, u.color);
  // Intelligence counts 2.4 times whatever the profession, so 100 of it gives 240.
  return equipOf(u, Attr::Matk) + static_cast<double>(hero.getInt(-1, "magic_attack")) +
         2.4 * total(u, Attr::Intel) + static_cast<double>(plus.getInt(-1, "magic_attack"));
}

double defOf(const Unit& u) {
  HeroDB hero(u.id);
  QualityPlus plus(u.id, u.color);
  // The factors are close to 1/7 and 1/14: power 70 and agility 70 add about 10 + 5. Unlike
  // attack, defence also takes the skills' own defence column, on top of what skills add to power
  // and agility.
  return static_cast<double>(hero.getInt(-1, "defence")) + 0.1428571 * total(u, Attr::Power) +
         0.0714285 * total(u, Attr::Agi) + static_cast<double>(plus.getInt(-1, "defence")) +
         equipOf(u, Attr::Def) + skillOf(u, Attr::Def);
}

double mdefOf(const Unit& u) {
  HeroDB hero(u.id);
  QualityPlus plus(u.id, u.color);
  // Intelligence 50 adds 5. The result goes through getDefenceFactor just as physical defence
  // does.
  return static_cast<double>(hero.getInt(-1, "magic_defence")) + 0.1 * total(u, Attr::Intel) +
         static_cast<double>(plus.getInt(-1, "magic_defence")) + equipOf(u, Attr::Mdef) +
         skillOf(u, Attr::Mdef);
}

double critOf(const Unit& u) {
  HeroDB hero(u.id);
  QualityPlus plus(u.id, u.color);
  // A fraction, as isCritical expects: agility 100 adds 0.04, which is 40 more of its 1000
  // outcomes.
  return hero.getDouble(-1, "crit") + 0.0004 * total(u, Attr::Agi) + plus.getDouble(-1, "crit") +
         equipOf(u, Attr::Crit) + skillOf(u, Attr::Crit);
}

// Base hit, miss and life steal: the player's hero by id, others by colour.
double baseRate(const Unit& u, Attr a) {
  LogicHelper* l = logic();
  if (u.kind == Kind::Hero) {
    if (a == Attr::Hit) return l->getHeroHit(u.id);
    if (a == Attr::Miss) return l->getHeroMiss(u.id);
    // Whatever is neither Hit nor Miss ends up as life steal, so pass only Hit, Miss or Suck.
    return l->getHeroSuck(u.id);
  }
  if (a == Attr::Hit) return l->getHit(u.id, u.color);
  if (a == Attr::Miss) return l->getMiss(u.id, u.color);
  return l->getSuck(u.id, u.color);
}

// A plain sum of fractions with no cap: 0.9 base, 0.05 from equipment and 0.1 from skills give
// 1.05. isHit copes with values above 1, since its draw stops at 100.
double rateOf(const Unit& u, Attr a) { return baseRate(u, a) + equipOf(u, a) + skillOf(u, a); }

}  // namespace

// --- Player's hero -----------------------------------------------------------

double FightHelper::getHeroAtk(int heroId) { return atkOf(heroUnit(heroId)); }
// Each getter builds its Unit and row objects anew, and the damage factors run the whole defence
// formula again. Code that needs a value often should keep it, as DamageData does.
double FightHelper::getHeroMatk(int heroId) { return matkOf(heroUnit(heroId)); }
double FightHelper::getHeroDef(int heroId) { return defOf(heroUnit(heroId)); }
double FightHelper::getHeroMdef(int heroId) { return mdefOf(heroUnit(heroId)); }
double FightHelper::getHeroDefDamage(int heroId) { return getDefenceFactor(getHeroDef(heroId)); }
double FightHelper::getHeroMdefDamage(int heroId) { return getDefenceFactor(getHeroMdef(heroId)); }
double FightHelper::getHeroHit(int heroId) { return rateOf(heroUnit(heroId), Attr::Hit); }
double FightHelper::getHeroMiss(int heroId) { return rateOf(heroUnit(heroId), Attr::Miss); }
double FightHelper::getHeroCrit(int heroId) { return critOf(heroUnit(heroId)); }
double FightHelper::getHeroSuck(int heroId) { return rateOf(heroUnit(heroId), Attr::Suck); }

double FightHelper::getHeroHp(int heroId) {
  // No skill term is added here, unlike in the two recovery sums below.
  return logic()->getHeroHp(heroId) + logic()->getHeroEquipHp(heroId);
}

double FightHelper::getHeroHpRecover(int heroId) {
  return logic()->getHeroHpRecover(heroId) + logic()->getHeroEquipHpRecover(heroId) +
         getHeroSkillHpRecover(heroId);
}

double FightHelper::getHeroEgRecover(int heroId) {
  return logic()->getHeroEgRecover(heroId) + logic()->getHeroEquipEgRecover(heroId) +
         getHeroSkillEgRecover(heroId);
}

double FightHelper::getHeroSkillAgi(int heroId) { return heroSkillSum(heroId, Attr::Agi); }
double FightHelper::getHeroSkillPower(int heroId) { return heroSkillSum(heroId, Attr::Power); }
double FightHelper::getHeroSkillIntel(int heroId) { return heroSkillSum(heroId, Attr::Intel); }
double FightHelper::getHeroSkillDef(int heroId) { return heroSkillSum(heroId, Attr::Def); }
double FightHelper::getHeroSkillMdef(int heroId) { return heroSkillSum(heroId, Attr::Mdef); }
double FightHelper::getHeroSkillCrit(int heroId) { return heroSkillSum(heroId, Attr::Crit); }
double FightHelper::getHeroSkillSuck(int heroId) { return heroSkillSum(heroId, Attr::Suck); }
double FightHelper::getHeroSkillMiss(int heroId) { return heroSkillSum(heroId, Attr::Miss); }
double FightHelper::getHeroSkillHit(int heroId) { return heroSkillSum(heroId, Attr::Hit); }

namespace {
// restore_life / restore_energy of the unlocked skills, not scaled by level.
double heroSkillRecover(int heroId, const char* column) {
  double sum = 0.0;
  for (int s = 1; s <= 4; ++s) {
    // A locked sequence needs this explicit check: the sum has no level factor that would bring
    // its term to 0.
    if (!logic()->isHeroSkillEnableByIdx(heroId, s)) continue;
    SkillDB skill(heroId, s, 0);
    sum += static_cast<double>(skill.getInt(-1, column));
  }
  return sum;
}
}  // namespace

double FightHelper::getHeroSkillHpRecover(int heroId) { return heroSkillRecover(heroId, "restore_life"); }
double FightHelper::getHeroSkillEgRecover(int heroId) { return heroSkillRecover(heroId, "restore_energy"); }

// --- Monster -----------------------------------------------------------------

double FightHelper::getMonsterAtk(int id, int star, int level, int color) {
  return atkOf(monsterUnit(id, star, level, color));
}
double FightHelper::getMonsterMatk(int id, int star, int level, int color) {
  return matkOf(monsterUnit(id, star, level, color));
}
double FightHelper::getMonsterDef(int id, int star, int level, int color) {
  return defOf(monsterUnit(id, star, level, color));
}
double FightHelper::getMonsterMdef(int id, int star, int level, int color) {
  return mdefOf(monsterUnit(id, star, level, color));
}
double FightHelper::getMonsterDefDamage(int id, int star, int level, int color) {
  return getDefenceFactor(getMonsterDef(id, star, level, color));
}
double FightHelper::getMonsterMdefDamage(int id, int star, int level, int color) {
  return getDefenceFactor(getMonsterMdef(id, star, level, color));
}
double FightHelper::getMonsterCrit(int id, int star, int level, int color) {
  return critOf(monsterUnit(id, star, level, color));
}
double FightHelper::getMonsterSuck(int id, int star, int level, int color) {
  return rateOf(monsterUnit(id, star, level, color), Attr::Suck);
}
double FightHelper::getMonsterMiss(int id, int star, int level, int color) {
  return rateOf(monsterUnit(id, star, level, color), Attr::Miss);
}
double FightHelper::getMonsterHit(int id, int star, int level, int color) {
  return rateOf(monsterUnit(id, star, level, color), Attr::Hit);
}
int FightHelper::getMonsterHp(int id, int star, int level, int color) {
  return Utils::saturatingInt(logic()->getHp(id, star, level, color));
}

double FightHelper::getMonsterSkillAgi(int id, int level, int color) {
  // This group takes no star, because the skill sum depends only on colour, for the unlocked
  // sequences, and on level.
  return monsterSkillSum(id, level, color, Attr::Agi);
}
double FightHelper::getMonsterSkillPower(int id, int level, int color) {
  return monsterSkillSum(id, level, color, Attr::Power);
}
double FightHelper::getMonsterSkillIntel(int id, int level, int color) {
  return monsterSkillSum(id, level, color, Attr::Intel);
}
double FightHelper::getMonsterSkillDef(int id, int level, int color) {
  return monsterSkillSum(id, level, color, Attr::Def);
}
double FightHelper::getMonsterSkillMdef(int id, int level, int color) {
  return monsterSkillSum(id, level, color, Attr::Mdef);
}
double FightHelper::getMonsterSkillCrit(int id, int level, int color) {
  return monsterSkillSum(id, level, color, Attr::Crit);
}
double FightHelper::getMonsterSkillSuck(int id, int level, int color) {
  return monsterSkillSum(id, level, color, Attr::Suck);
}
double FightHelper::getMonsterSkillMiss(int id, int level, int color) {
  return monsterSkillSum(id, level, color, Attr::Miss);
}
double FightHelper::getMonsterSkillHit(int id, int level, int color) {
  return monsterSkillSum(id, level, color, Attr::Hit);
}

// --- Rival's hero ------------------------------------------------------------

double FightHelper::getEnermyAtk(const HeroPoolModel* rival) { return atkOf(enermyUnit(rival)); }
double FightHelper::getEnermyMatk(const HeroPoolModel* rival) { return matkOf(enermyUnit(rival)); }
double FightHelper::getEnermyDef(const HeroPoolModel* rival) { return defOf(enermyUnit(rival)); }
double FightHelper::getEnermyMdef(const HeroPoolModel* rival) { return mdefOf(enermyUnit(rival)); }
double FightHelper::getEnermyDefDamage(const HeroPoolModel* rival) {
  return getDefenceFactor(getEnermyDef(rival));
}
double FightHelper::getEnermyMdefDamage(const HeroPoolModel* rival) {
  return getDefenceFactor(getEnermyMdef(rival));
}
double FightHelper::getEnermyHit(const HeroPoolModel* rival) { return rateOf(enermyUnit(rival), Attr::Hit); }
double FightHelper::getEnermyMiss(const HeroPoolModel* rival) {
  return rateOf(enermyUnit(rival), Attr::Miss);
}
double FightHelper::getEnermyCrit(const HeroPoolModel* rival) { return critOf(enermyUnit(rival)); }
double FightHelper::getEnermySuck(const HeroPoolModel* rival) {
  return rateOf(enermyUnit(rival), Attr::Suck);
}

int FightHelper::getEnermyHp(const HeroPoolModel* rival) {
  // A null rival has 0 HP, without the lookups for id -1 that the other rival getters go through.
  if (!rival) return 0;
  // Base and equipment are added as doubles and converted once at the end, so the addition itself
  // cannot overflow an int.
  return Utils::saturatingInt(logic()->getHp(rival->heroId, rival->star, rival->level, rival->color) +
                              getEnermyEquipHp(rival->equips));
}

// One attribute of enermyEquipSum each; an empty map gives 0.
double FightHelper::getEnermyEquipHp(const EquipMap& e) { return enermyEquipSum(e, Attr::Hp); }
double FightHelper::getEnermyEquipAtk(const EquipMap& e) { return enermyEquipSum(e, Attr::Atk); }
double FightHelper::getEnermyEquipMatk(const EquipMap& e) { return enermyEquipSum(e, Attr::Matk); }
double FightHelper::getEnermyEquipAgi(const EquipMap& e) { return enermyEquipSum(e, Attr::Agi); }
double FightHelper::getEnermyEquipPower(const EquipMap& e) { return enermyEquipSum(e, Attr::Power); }
double FightHelper::getEnermyEquipIntel(const EquipMap& e) { return enermyEquipSum(e, Attr::Intel); }
double FightHelper::getEnermyEquipDef(const EquipMap& e) { return enermyEquipSum(e, Attr::Def); }
double FightHelper::getEnermyEquipMdef(const EquipMap& e) { return enermyEquipSum(e, Attr::Mdef); }
double FightHelper::getEnermyEquipCrit(const EquipMap& e) { return enermyEquipSum(e, Attr::Crit); }
double FightHelper::getEnermyEquipSuck(const EquipMap& e) { return enermyEquipSum(e, Attr::Suck); }
double FightHelper::getEnermyEquipMiss(const EquipMap& e) { return enermyEquipSum(e, Attr::Miss); }
double FightHelper::getEnermyEquipHit(const EquipMap& e) { return enermyEquipSum(e, Attr::Hit); }
double FightHelper::getEnermyEquipHpRecover(const EquipMap& e) { return enermyEquipSum(e, Attr::HpRecover); }
double FightHelper::getEnermyEquipEgRecover(const EquipMap& e) { return enermyEquipSum(e, Attr::EgRecover); }
