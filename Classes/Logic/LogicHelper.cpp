/*
 * Answers rule questions about heroes, equipment, crafting and unlocking by combining the static
 * tables with the player's pools. Hero figures come from small value objects that copy their table
 * rows once and derive everything from the copies; the getters, the record forms and the fight
 * power are all built on them. Several table views are shared instances that hold the row loaded
 * last, so code here loads a row and takes its values before another lookup can replace it.
 * attachToParser() connects the fight power and the first-pass hook to the JSON parser.
 */
#include "Logic/LogicHelper.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "App/TimeDefault.h"
#include "Data/DB/ConfigNumber.h"
#include "Data/DB/DBUtils.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/EquipmentUpDB.h"
#include "Data/DB/FunctionLimitDB.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/HeroExpDB.h"
#include "Data/DB/HeroHitPoints.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/ItemMixinDB.h"
#include "Data/DB/QualityPlus.h"
#include "Data/DB/RandNameDB.h"
#include "Data/DB/SkillDB.h"
#include "Data/DB/SkillLvDB.h"
#include "Data/DB/StarDB.h"
#include "Data/DB/SystemPromptDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/EnchantEquipProperRow.h"
#include "engine/platform/DeviceClock.h"

namespace {

// The values of one attribute row (`hero` or `hero_color_seven`); integer
// columns are widened to double as they are read.
struct AttributeRow {
  double strong = 0, agility = 0, intelligence = 0, health_point = 0, attack = 0, magic_attack = 0,
         defence = 0, magic_defence = 0, crit = 0, suck_blood = 0, hit_rate = 0, miss_rate = 0;
  int restore_life = 0, restore_energy = 0;
  int profession = 0;  // `hero` only
};

// Serves both tables because they use the same column names; the profession is left to heroRow().
void readAttributes(const BaseDB& view, AttributeRow& r) {
  r.strong = view.getDouble(-1, "strong");
  r.agility = view.getDouble(-1, "agility");
  r.intelligence = view.getDouble(-1, "intelligence");
  r.health_point = view.getDouble(-1, "health_point");
  r.attack = view.getDouble(-1, "attack");
  r.magic_attack = view.getDouble(-1, "magic_attack");
  r.defence = view.getDouble(-1, "defence");
  r.magic_defence = view.getDouble(-1, "magic_defence");
  r.crit = view.getDouble(-1, "crit");
  r.suck_blood = view.getDouble(-1, "suck_blood");
  r.hit_rate = view.getDouble(-1, "hit_rate");
  r.miss_rate = view.getDouble(-1, "miss_rate");
  r.restore_life = view.getInt(-1, "restore_life");
  r.restore_energy = view.getInt(-1, "restore_energy");
}

// The view is shared, so the values are copied out at once and stay valid when another hero is
// loaded later.
AttributeRow heroRow(int heroId) {
  HeroDB* view = HeroDB::getInstance();
  view->initWithHeroID(heroId);
  AttributeRow r;
  readAttributes(*view, r);
  r.profession = view->getProfession();
  return r;
}

AttributeRow qualityRow(int heroId, int color) {
  QualityPlus view(heroId, color);
  AttributeRow r;
  readAttributes(view, r);
  return r;
}

struct Growth {
  double strong_up = 0, agility_up = 0, intelligence_up = 0;
};

Growth growthRow(int heroId, int star) {
  StarDB* view = StarDB::getInstance();
  view->init(heroId, star);
  return {view->getStrongUp(), view->getAgilityUp(), view->getIntelligenceUp()};
}

// Every attribute of a hero at (star, level, colour), from its three rows.
struct Attributes {
  // Each construction reads all three rows. Code that needs several figures of one hero should
  // keep one object, as getHeroFight() does.
  Attributes(int heroId, int star, int level, int color)
      : H(heroRow(heroId)), S(growthRow(heroId, star)), Q(qualityRow(heroId, color)), L(level) {}

  // Growth counts the levels gained, so level 1 adds none. With 20 base strength, growth 3, level
  // 10 and 15 from the colour, the result is 20 + 3 * 9 + 15 = 62.
  double power() const { return H.strong + S.strong_up * (L - 1) + Q.strong; }
  double agi() const { return H.agility + S.agility_up * (L - 1) + Q.agility; }
  double intel() const { return H.intelligence + S.intelligence_up * (L - 1) + Q.intelligence; }
  // The profession selects the attribute that adds to attack in full: 0 intelligence, 1 agility, 2
  // strength. Any other value adds nothing.
  double main() const {
    switch (H.profession) {
      case 0:
        return intel();
      case 1:
        return agi();
      case 2:
        return power();
      default:
        return 0;
    }
  }
  // Strength counts for every profession at 0.4, and once more in full where it is the main
  // attribute. For profession 2 with strength 100, base attack 50 and colour attack 10 this gives
  // 50 + 40 + 100 + 10 = 200.
  double atk() const { return H.attack + 0.4 * power() + main() + Q.attack; }
  double matk() const { return H.magic_attack + 2.4 * intel() + Q.magic_attack; }
  // Unlike the other figures, this one hands over the strength growth and the level, not the
  // finished strength; the formula itself is in HeroHitPoints.
  double hp() const { return HeroHitPoints::base(H.health_point, S.strong_up, L, Q.health_point); }
  // The defence factors are these seven-digit decimals, not 1/7 and 1/14.
  double def() const { return H.defence + 0.1428571 * power() + 0.0714285 * agi() + Q.defence; }
  double mdef() const { return H.magic_defence + 0.1 * intel() + Q.magic_defence; }
  // Critical is a rate, so the factor is small: 250 agility adds 0.1, which is ten percent.
  double crit() const { return H.crit + 0.0004 * agi() + Q.crit; }

  AttributeRow H;
  Growth S;
  AttributeRow Q;
  int L;
};

// The colour-only attributes read two rows.
struct ColourAttributes {
  ColourAttributes(int heroId, int color) : H(heroRow(heroId)), Q(qualityRow(heroId, color)) {}
  // Takes rows that were already read, so a caller holding an Attributes object needs no further
  // queries.
  ColourAttributes(const AttributeRow& hero, const AttributeRow& quality) : H(hero), Q(quality) {}
  double hpRecover() const { return H.restore_life + Q.restore_life; }
  double egRecover() const { return H.restore_energy + Q.restore_energy; }
  double suck() const { return H.suck_blood + Q.suck_blood; }
  double hit() const { return H.hit_rate + Q.hit_rate; }
  double miss() const { return H.miss_rate + Q.miss_rate; }
  AttributeRow H;
  AttributeRow Q;
};

const HeroPoolModel* ownedHero(int heroId) {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  if (!hero) Log::autoLog("LogicHelper: hero %d is not owned", heroId);
  return hero;
}

// Seed of the name generators: the device time in whole seconds.
uint32_t nowSeconds() {
  // Dividing before narrowing keeps whole seconds; narrowing the microseconds first would lose
  // their high part.
  return static_cast<uint32_t>(engine::DeviceClock::get()->microsecondsSinceEpoch() / 1000000);
}

// The equipment attributes in the order the property texts list them, with
// their prompt rows; the last four are rates shown in percent.
struct EquipProperty {
  int prompt;
  const char* column;
  bool percent;
};
// Both property texts walk this table, so its order is the order on screen and a new row appears
// in both. A row marked as percent is stored as a fraction and multiplied by 100 for display.
constexpr EquipProperty kEquipProperties[] = {
    {65, "strong", false},       {66, "agility", false},        {67, "intelligence", false},
    {68, "health_point", false}, {69, "attack", false},         {70, "magic_attack", false},
    {71, "defence", false},      {72, "magic_defence", false},  {73, "crit", true},
    {74, "hit_rate", true},      {75, "miss_rate", true},       {76, "suck_blood", true},
    {77, "restore_life", false}, {78, "restore_energy", false},
};

// value x 100 rounded to hundredths (add 0.005, truncate), then "%".
std::string percentText(double value) {
  // The truncation must come before the printing, because "%.2f" rounds too. For 0.12343 the value
  // is 12.343, then 12.348, cut to 12.34; printed without the cut it would show 12.35. For 0.12347
  // the result is 12.35.
  const double hundredths = std::trunc((value * 100 + 0.005) * 100) / 100;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", hundredths);
  return buffer;
}

// add_property_times of an equipment at a star; 0 or a missing row counts as 1.
double propertyTimes(int equipmentId, int star) {
  EquipmentUpDB up(equipmentId, star);
  const double times = up.getAddPropertyTimes();
  // Callers multiply by this value, so a zero from the table would wipe out the attribute instead
  // of leaving it unchanged.
  return times == 0 ? 1 : times;
}

}  // namespace

LogicHelper* LogicHelper::getInstance() {
  static LogicHelper* instance = new LogicHelper();
  return instance;
}

// --- attributes

double LogicHelper::getPowerUp(int heroId, int star) { return growthRow(heroId, star).strong_up; }
double LogicHelper::getAgiUp(int heroId, int star) { return growthRow(heroId, star).agility_up; }
double LogicHelper::getIntelUp(int heroId, int star) { return growthRow(heroId, star).intelligence_up; }

// This getter and those below it for star, level and colour build a fresh Attributes per call, so
// their cost is the three row reads, not the arithmetic.
double LogicHelper::getPower(int heroId, int star, int level, int color) {
  return Attributes(heroId, star, level, color).power();
}
double LogicHelper::getAgi(int heroId, int star, int level, int color) {
  return Attributes(heroId, star, level, color).agi();
}
double LogicHelper::getIntel(int heroId, int star, int level, int color) {
  return Attributes(heroId, star, level, color).intel();
}
double LogicHelper::getAtk(int heroId, int star, int level, int color) {
  return Attributes(heroId, star, level, color).atk();
}
double LogicHelper::getMatk(int heroId, int star, int level, int color) {
  return Attributes(heroId, star, level, color).matk();
}
double LogicHelper::getHp(int heroId, int star, int level, int color) {
  return Attributes(heroId, star, level, color).hp();
}
double LogicHelper::getDef(int heroId, int star, int level, int color) {
  return Attributes(heroId, star, level, color).def();
}
double LogicHelper::getMdef(int heroId, int star, int level, int color) {
  return Attributes(heroId, star, level, color).mdef();
}
double LogicHelper::getCrit(int heroId, int star, int level, int color) {
  return Attributes(heroId, star, level, color).crit();
}
// The attributes from here to getMiss() do not grow with star or level, so the growth row is not
// read.
double LogicHelper::getHpRecover(int heroId, int color) {
  return ColourAttributes(heroId, color).hpRecover();
}
double LogicHelper::getEgRecover(int heroId, int color) {
  return ColourAttributes(heroId, color).egRecover();
}
double LogicHelper::getSuck(int heroId, int color) { return ColourAttributes(heroId, color).suck(); }
double LogicHelper::getHit(int heroId, int color) { return ColourAttributes(heroId, color).hit(); }
double LogicHelper::getMiss(int heroId, int color) { return ColourAttributes(heroId, color).miss(); }

// Record forms: a null record reads 0.
#define VELTO_RECORD_FORM(Name, Call)                                                      \
  double LogicHelper::getHero##Name(const HeroPoolModel* hero) { return hero ? Call : 0; } \
  double LogicHelper::getHero##Name(int heroId) { return getHero##Name(ownedHero(heroId)); }

// Each line defines a pair: the form taking a record computes the value, and the form taking an id
// finds the record through ownedHero() and passes it on. An id the player does not own is
// therefore logged and reads 0.
VELTO_RECORD_FORM(PowerUp, getPowerUp(hero->heroId, hero->star))
VELTO_RECORD_FORM(AgiUp, getAgiUp(hero->heroId, hero->star))
VELTO_RECORD_FORM(IntelUp, getIntelUp(hero->heroId, hero->star))
VELTO_RECORD_FORM(Power, getPower(hero->heroId, hero->star, hero->level, hero->color))
VELTO_RECORD_FORM(Agi, getAgi(hero->heroId, hero->star, hero->level, hero->color))
VELTO_RECORD_FORM(Intel, getIntel(hero->heroId, hero->star, hero->level, hero->color))
VELTO_RECORD_FORM(Atk, getAtk(hero->heroId, hero->star, hero->level, hero->color))
VELTO_RECORD_FORM(Matk, getMatk(hero->heroId, hero->star, hero->level, hero->color))
VELTO_RECORD_FORM(Hp, getHp(hero->heroId, hero->star, hero->level, hero->color))
VELTO_RECORD_FORM(Def, getDef(hero->heroId, hero->star, hero->level, hero->color))
VELTO_RECORD_FORM(Mdef, getMdef(hero->heroId, hero->star, hero->level, hero->color))
VELTO_RECORD_FORM(Crit, getCrit(hero->heroId, hero->star, hero->level, hero->color))
VELTO_RECORD_FORM(HpRecover, getHpRecover(hero->heroId, hero->color))
VELTO_RECORD_FORM(EgRecover, getEgRecover(hero->heroId, hero->color))
VELTO_RECORD_FORM(Suck, getSuck(hero->heroId, hero->color))
VELTO_RECORD_FORM(Hit, getHit(hero->heroId, hero->color))
VELTO_RECORD_FORM(Miss, getMiss(hero->heroId, hero->color))
#undef VELTO_RECORD_FORM

// --- equipment sums

double LogicHelper::getEquipsProperty(const std::map<int, std::unique_ptr<HeroEquipModel>>& equips,
                                      const char* column) {
  double sum = 0;
  EquipDB* view = EquipDB::getInstance();
  // The map's keys play no part here. Every entry must hold a record, as the pointer is used
  // without a check.
  for (const auto& entry : equips) {
    const HeroEquipModel* equip = entry.second.get();
    view->init(equip->equipId);
    // The quality decides whether the star counts at all: a piece that cannot be starred gets the
    // factor 1 whatever star its record carries, and its star row is not read.
    const int color = view->getQuality();
    const double times = canEquipUpStar(color) ? propertyTimes(equip->equipId, equip->star) : 1;
    // The running sum goes through the helper instead of a plain +=, because how a value joins the
    // sum also depends on the piece's colour and factor. Keep that rule in one place.
    sum = HeroHitPoints::addEquipValue(sum, view->getDouble(-1, column), color, times);
  }
  return sum;
}

// The column must be a numeric column of the equipment table; the getters below differ only in the
// name they pass.
double LogicHelper::heroEquipSum(int heroId, const char* column) {
  const HeroPoolModel* hero = ownedHero(heroId);
  return hero ? getEquipsProperty(hero->equips, column) : 0;
}

double LogicHelper::getHeroEquipPower(int heroId) { return heroEquipSum(heroId, "strong"); }
double LogicHelper::getHeroEquipAgi(int heroId) { return heroEquipSum(heroId, "agility"); }
double LogicHelper::getHeroEquipIntel(int heroId) { return heroEquipSum(heroId, "intelligence"); }
double LogicHelper::getHeroEquipHp(int heroId) { return heroEquipSum(heroId, "health_point"); }
double LogicHelper::getHeroEquipAtk(int heroId) { return heroEquipSum(heroId, "attack"); }
double LogicHelper::getHeroEquipMatk(int heroId) { return heroEquipSum(heroId, "magic_attack"); }
double LogicHelper::getHeroEquipDef(int heroId) { return heroEquipSum(heroId, "defence"); }
double LogicHelper::getHeroEquipMdef(int heroId) { return heroEquipSum(heroId, "magic_defence"); }
double LogicHelper::getHeroEquipCrit(int heroId) { return heroEquipSum(heroId, "crit"); }
double LogicHelper::getHeroEquipHpRecover(int heroId) { return heroEquipSum(heroId, "restore_life"); }
double LogicHelper::getHeroEquipEgRecover(int heroId) { return heroEquipSum(heroId, "restore_energy"); }
double LogicHelper::getHeroEquipSuck(int heroId) { return heroEquipSum(heroId, "suck_blood"); }
double LogicHelper::getHeroEquipMiss(int heroId) { return heroEquipSum(heroId, "miss_rate"); }
double LogicHelper::getHeroEquipHit(int heroId) { return heroEquipSum(heroId, "hit_rate"); }

// --- fight power

int LogicHelper::getHeroFight(const HeroPoolModel* hero) {
  if (!hero) return 0;
  // One read of the three attribute rows serves every term.
  const Attributes a(hero->heroId, hero->star, hero->level, hero->color);
  // Reuses the hero and colour rows of the line above; the constructor that takes ids would query
  // both again.
  const ColourAttributes c(a.H, a.Q);
  int skillLevels = 0;
  // Skill slots are numbered from 1, matching the sequence column that getSkillIDByIdx() searches.
  // An empty slot yields the id 0, which is still passed to the record's lookup.
  for (int slot = 1; slot <= 4; ++slot) {
    skillLevels = Utils::saturatingAdd(skillLevels, hero->getSkillLv(getSkillIDByIdx(hero->heroId, slot)));
  }
  // Added left to right in this order; attack, magic attack, defence and
  // equipment do not count.
  const double fight = a.power() + a.agi() + a.intel() + 0.3 * a.mdef() + 0.04 * a.hp() + a.crit() +
                       0.04 * c.hpRecover() + 0.04 * c.egRecover() + 0.01 * c.suck() + 0.01 * c.miss() +
                       0.01 * c.hit() + 4.0 * skillLevels;
  // Only the total is converted to an integer, so small terms such as the 0.01 rates still add up.
  // With strength 100, agility 80, intelligence 60, magic defence 50, 2000 hit points, skill
  // levels of 10 in all and the rest 0, the sum is 240 + 15 + 80 + 40 = 375.
  return Utils::saturatingInt(fight);
}

int LogicHelper::getHeroFight(int heroId) {
  const uint32_t start = TimeDefault::getCurMicroSecond();
  const int fight = getHeroFight(ownedHero(heroId));
  // Unsigned subtraction gives the right span even if the counter wraps once between the two
  // readings. The span includes the search for the hero.
  const uint32_t spent = TimeDefault::getCurMicroSecond() - start;
  Log::autoLog("aculate hero:%d fight time:%lu", heroId, static_cast<unsigned long>(spent));
  return fight;
}

// --- kinds of ids

bool LogicHelper::isEquipTypeByID(int id) {
  EquipDB* view = EquipDB::getInstance();
  // This loads the id into the shared equipment view, so a caller that was reading another piece
  // through that view must load it again afterwards.
  view->init(id);
  return !view->isEmpty();
}

bool LogicHelper::isItemTypeByID(int id) { return !ItemDB(id).isEmpty(); }

bool LogicHelper::isItemFromCombine(int id) { return !ItemMixinDB(id).isEmpty(); }

// --- crafting

int LogicHelper::getNeedNum(int id, int n, std::map<int, int>& reserved) {
  // Only ids already in the map are tracked; for any other id the need passes through and nothing
  // is recorded. With {7: 3} in the map, asking for 2 of item 7 returns 5 and stores 5, while
  // asking for 2 of item 8 returns 2. The caller must enter the ids it wants shared between
  // recipes beforehand.
  auto it = reserved.find(id);
  if (it == reserved.end()) return n;
  it->second += n;
  return it->second;
}

bool LogicHelper::combineAvailable(int productId, std::map<int, int>* reserved, std::set<int>& visiting) {
  // `visiting` holds the products on the current chain of recipes. Meeting one again means a
  // product needs itself, and without this stop the recursion would not end.
  if (!visiting.insert(productId).second) {
    Log::autoLog("crafting recipe of %d refers back to itself; not craftable", productId);
    return false;
  }
  const ItemMixinDB recipe(productId);
  // A product without recipe rows cannot be crafted. This also ends the recursion at raw
  // materials.
  bool available = recipe.getRowCount() > 0;
  for (int row = 0; available && row < recipe.getRowCount(); ++row) {
    const int ingredient = recipe.getSubItemID(row);
    // With reservations, the need is the running total of all recipes checked so far, not just
    // this recipe's count. The loop ends at the first ingredient that fails, so those after it are
    // not added to the map. Nested recipes get no map and compare their own counts with the
    // package directly.
    const int need =
        reserved ? getNeedNum(ingredient, recipe.getSubCount(row), *reserved) : recipe.getSubCount(row);
    // A missing ingredient that can itself be crafted counts as available.
    if (PackagePool::getInstance()->getCount(ingredient) < need &&
        !combineAvailable(ingredient, nullptr, visiting)) {
      available = false;
    }
  }
  // Leaving the chain lets the same ingredient appear in two branches of a recipe without being
  // taken for a loop.
  visiting.erase(productId);
  return available;
}

bool LogicHelper::isItemCombineAvaliable(int productId) {
  std::set<int> visiting;
  return combineAvailable(productId, nullptr, visiting);
}

// `reserved` is read and written: the amounts added for this product remain in the map after the
// call, also when the answer is false. Checking several products with one map makes them compete
// for the same stock.
bool LogicHelper::isItemCombineAvaliable(int productId, std::map<int, int>& reserved) {
  std::set<int> visiting;
  return combineAvailable(productId, &reserved, visiting);
}

// --- pictures and texts

std::string LogicHelper::getIconPathByRewardID(int id, int type) {
  // Gold, experience and diamonds have fixed pictures and ignore the id; the remaining known types
  // look the id up among the items. An unknown type gives an empty path, which the caller has to
  // handle.
  switch (type) {
    case 0:
      return "common/gold.png";
    case 1:
    case 2:
      return "common/exp.png";
    case 9:
      return "common/diamond.png";
    case 7:  // a hero fragment shows the hero's picture
      return GlobalFunc::getFormatIconPath_String("hero/%s", ItemDB(id).getIcon());
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
      return GlobalFunc::getFormatIconPath_String("item/%s", ItemDB(id).getIcon());
    default:
      return std::string();
  }
}

std::string LogicHelper::getSystemPromp(int n) { return SystemPromptDB(n).getInfo(); }

std::string LogicHelper::getSystemPromp(int n, int number) { return formatNumber(getSystemPromp(n), number); }

// The format is scanned by hand because it comes from data: given to printf, a placeholder without
// a matching number would read an argument that is not there. "Lv %d: 50%%" with {7} becomes "Lv
// 7: 50%".
std::string LogicHelper::formatNumbers(const std::string& format, const std::vector<long long>& numbers) {
  std::string out;
  size_t used = 0;
  bool odd = false;
  for (size_t i = 0; i < format.size(); ++i) {
    // The zero stands for the end of the text, so a lone "%" at the end falls through to the last
    // branch and is copied.
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    if (format[i] != '%') {
      out += format[i];
    } else if (next == '%') {
      out += '%';
      ++i;
    } else if ((next == 'd' || next == 'i') && used < numbers.size()) {
      out += std::to_string(numbers[used++]);
      ++i;
    } else {
      // Only the percent sign is copied here; the character after it follows on the next pass. An
      // unsupported "%s" or a "%d" with no number left therefore shows unchanged.
      odd = true;
      out += '%';
    }
  }
  // Numbers left over are reported as well as placeholders left unfilled.
  if (odd || used != numbers.size()) {
    Log::autoLog("LogicHelper: text \"%s\" does not take %zu numbers; shown as far as it does",
                 format.c_str(), numbers.size());
  }
  return out;
}

// Lines are appended, so text already in the string stays. A property that is zero or negative
// gets no line, and the return value counts the lines added.
int LogicHelper::getEquipPropertyStr(int equipmentId, std::string& text) {
  EquipDB view(equipmentId);
  int lines = 0;
  char buffer[64];
  for (const auto& p : kEquipProperties) {
    if (p.percent) {
      const double v = view.getDouble(-1, p.column);
      // Written as a negation so that a NaN is skipped too. A rate of 0.125 prints as "12.5%".
      if (!(v > 0)) continue;
      std::snprintf(buffer, sizeof buffer, "%.1f%%\n", v * 100);
    } else {
      const int v = view.getInt(-1, p.column);
      if (v <= 0) continue;
      std::snprintf(buffer, sizeof buffer, "%d\n", v);
    }
    text += getSystemPromp(p.prompt);
    text += "+";
    text += buffer;
    ++lines;
  }
  return lines;
}

int LogicHelper::getEnchantEquipPropertStr(int heroId, int slot, int equipmentId,
                                           std::vector<EnchantEquipProperty>& rows) {
  // The pool is asked directly, not through ownedHero(), so a hero or slot without a record is an
  // ordinary case here: nothing is logged and the piece is shown as at star 0.
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  const HeroEquipModel* worn = hero ? hero->getEquip(slot) : nullptr;
  EquipDB view(equipmentId);
  const double times =
      canEquipUpStar(view.getQuality()) ? propertyTimes(equipmentId, worn ? worn->star : 0) : 1;
  int count = 0;
  for (const auto& p : kEquipProperties) {
    const double base = view.getDouble(-1, p.column);
    if (!(base > 0)) continue;
    const double current = base * times;
    EnchantEquipProperty row;
    row.label = getSystemPromp(p.prompt);
    if (p.percent) {
      row.base = percentText(base);
      // The increase is rounded from the exact difference, not taken from the two rounded texts,
      // so base and increase may differ from the rounded total by a hundredth.
      if (current > base) row.increase = "+" + percentText(current - base);
    } else {
      row.base = std::to_string(view.getInt(-1, p.column));
      // Both totals become integers before the subtraction, so the increase matches the whole
      // numbers a player sees. A base of 105 at a factor of 1.25 is 131.25, which shows as 105 and
      // +26. The wider type keeps the difference from overflowing.
      if (current > base)
        row.increase = "+" + std::to_string(static_cast<long long>(Utils::saturatingInt(current)) -
                                            Utils::saturatingInt(base));
    }
    rows.push_back(std::move(row));
    ++count;
  }
  return count;
}

int LogicHelper::getEnchantEquipPropertStr(int heroId, int slot, int equipmentId, engine::ui::Widget* area) {
  std::vector<EnchantEquipProperty> rows;
  const int count = getEnchantEquipPropertStr(heroId, slot, equipmentId, rows);
  // Without an area the call still reports how many properties there are.
  if (!area) return count;
  int placed = 0;
  // Rows from earlier calls are counted so that new ones go below them; other children take no
  // place. In an area 200 high with no rows yet, the first two rows sit at 174 and 148.
  for (const engine::Node* child : area->getChildren()) {
    if (dynamic_cast<const EnchantEquipProperRow*>(child)) ++placed;
  }
  for (const auto& values : rows) {
    EnchantEquipProperRow* row = EnchantEquipProperRow::create(values);
    // A row that could not be built leaves no gap, since only added rows advance the position. The
    // return value still counts it.
    if (!row) continue;
    // Rows stack downwards from the top of the area.
    row->setPosition(0, area->getContentSize().height - (placed + 1) * EnchantEquipProperRow::kRowHeight);
    area->addChild(row);
    ++placed;
  }
  return count;
}

// --- unlocking

int LogicHelper::newbeeLevelId(int which) {
  // With a guide attached, its answer is final, even if it is 0; the configuration is only the
  // fallback.
  if (guideDelegate_) return guideDelegate_->getNewbeeLevelId(which);
  if (which == 1) return GameConfigDB::getIntValue("newbee_levelId_one");
  if (which == 2) return GameConfigDB::getIntValue("newbee_levelId_tow");
  return 0;
}

bool LogicHelper::isFunctionOpen(int functionId, bool showTip) {
  const FunctionLimitDB limit(functionId);
  const UserPool* user = UserPool::getInstance();
  // This case returns before the level check, so the player's level does not matter for it.
  if (functionId == 6) {  // gated by VIP only, never with a tip
    Log::autoLog("userVip:%d  limitVip:%d", user->vip_level, limit.getVipLevelLimit());
    return user->vip_level >= limit.getVipLevelLimit();
  }
  bool open = user->getUserLv() >= limit.getUserLevelLimit();
  // Function 1 needs a passed level on top of the user level. The level pool is consulted only
  // once the user level is high enough.
  if (open && functionId == 1) open = LevelPool::getInstance()->isLevelPassed(newbeeLevelId(2));
  if (!open && showTip) {
    const std::string tip = limit.getDes();
    // A function without a description stays locked silently.
    if (!tip.empty()) {
      if (tipDelegate_) {
        tipDelegate_->showMsgTips(tip);
      } else {
        Log::autoLog("function %d locked: %s", functionId, tip.c_str());
      }
    }
  }
  return open;
}

// --- heroes and skills

bool LogicHelper::isHeroLvMax(int heroId) {
  const HeroPoolModel* hero = ownedHero(heroId);
  // An unowned hero reads as not at the maximum, so false alone does not mean that the hero can
  // still gain a level.
  if (!hero) return false;
  HeroExpDB* view = HeroExpDB::getInstance();
  view->init(hero->level);
  return view->getNextLevel() == 0;
}

bool LogicHelper::isSkillEnable(int color, int slot) {
  // The opening colour is read from the slot's row for skill level 1.
  return color >= SkillLvDB(slot, 1).getOpenHeroColor();
}

bool LogicHelper::isHeroSkillEnableByIdx(int heroId, int slot) {
  const HeroPoolModel* hero = ownedHero(heroId);
  return hero && isSkillEnable(hero->color, slot);
}

int LogicHelper::getMaxSkillLv(int heroLevel, int color, int slot) {
  // A locked slot has the maximum 0. The lookup below depends on slot and hero level only, so the
  // colour has to be tested here.
  if (!isSkillEnable(color, slot)) return 0;
  return SkillLvDB(slot, heroLevel, 0).getSkillLv();
}

bool LogicHelper::isExistSkill(int heroId, int index) {
  const SkillDB skills(heroId, 0);
  // The range is tested first, so the id is not read from a row that does not exist. A row whose
  // id is 0 counts as no skill.
  return index >= 0 && index < skills.getRowCount() && skills.getSkillID(index) != 0;
}

int LogicHelper::getSkillIDByIdx(int heroId, int slot) {
  // Only the id is needed (four times per fight power): a prepared one-column read.
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  if (!db) return 0;
  const Json::Value row =
      db->queryRow("select id from skill where hero_id = ? and sequence = ?", {heroId, slot});
  // Only an object may be indexed by name, so a query that found nothing is replaced by JsoncPp's
  // shared null value. That value is static, which keeps the reference valid.
  const Json::Value& id = row.isObject() ? row["id"] : Json::Value::nullSingleton();
  return id.isInt() ? id.asInt() : 0;
}

double LogicHelper::getSkillDamageByID(int skillId) {
  const SkillDB skill(skillId);
  // Type 0 takes the physical value, 1 and 2 the magic one; an unknown type counts as no damage.
  switch (skill.getDamageType()) {
    case 0:
      return skill.getAtk();
    case 1:
    case 2:
      return skill.getMatk();
    default:
      return 0;
  }
}

int LogicHelper::getHeroCount() { return static_cast<int>(HeroPool::getInstance()->getAllHeros().size()); }

int LogicHelper::getHeroCountByQuality(int color) {
  int count = 0;
  for (const auto& entry : HeroPool::getInstance()->getAllHeros()) {
    // Counts heroes of this colour or better: with colours 2, 4 and 5, asking for 4 gives 2.
    if (entry.second->color >= color) ++count;
  }
  return count;
}

// --- names

std::string LogicHelper::getRandomName() {
  static const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::mt19937 random(nowSeconds());
  // The upper bound is the last index of the 36 characters; change it together with the alphabet.
  std::uniform_int_distribution<int> pick(0, 35);
  std::string name;
  for (int i = 0; i < 8; ++i) name += kAlphabet[pick(random)];
  return name;
}

std::string LogicHelper::getRandomNick() {
  std::mt19937 random(nowSeconds());
  RandNameDB names;
  // `read` selects which of the three name columns this part takes, so the drawing of the id is
  // written once.
  auto part = [&](int maxId, std::string (RandNameDB::*read)(int) const) -> std::string {
    if (maxId <= 0) return std::string();  // no row has this part
    // The remainder runs from 0 to maxId - 1 and ids start at 1: a draw of 10 with maxId 4 gives
    // 10 % 4 + 1 = 3.
    const int id = static_cast<int>(random() % static_cast<uint32_t>(maxId)) + 1;
    // An id that has no row leaves this part empty rather than drawing again.
    return names.getName(id) ? (names.*read)(-1) : std::string();
  };
  const int titleMax = names.getTitleMaxID();
  const int surnameMax = names.getSurNameMaxID();
  const int nameMax = names.getNameMaxID();
  // Each part draws from the same generator, so separate statements are needed to fix the order of
  // the draws; within one expression the order of the calls would not be defined.
  std::string nick = part(titleMax, &RandNameDB::getTitle);
  nick += part(surnameMax, &RandNameDB::getSurname);
  nick += part(nameMax, &RandNameDB::getGivenName);
  return nick;
}

// --- hooks

void LogicHelper::onFirstPassLevel(int levelId, int /*star*/) {
  Log::autoLog("第一次通关:%d", levelId);
  // Only the guide is told, and only when one is attached; the star count is not used.
  if (guideDelegate_) guideDelegate_->setLeveId(levelId);
}

void LogicHelper::attachToParser() {
  JsonHelper::getInstance()->setHeroFightFunc([](const HeroPoolModel& hero) {
    // Comparing addresses, not ids, separates the pool's own record from another record of the
    // same hero, for example one still being filled. Such a record is computed from its own fields
    // instead of the pool's values.
    LogicHelper* logic = LogicHelper::getInstance();
    // An owned hero goes through the id form, which logs the time taken.
    return HeroPool::getInstance()->getHero(hero.heroId) == &hero ? logic->getHeroFight(hero.heroId)
                                                                  : logic->getHeroFight(&hero);
  });
  // The hook captures nothing and asks for the instance when it is called, so it sees the delegate
  // set at that time.
  JsonHelper::getInstance()->setFirstPassLevelFunc(
      [](int levelId, int star) { LogicHelper::getInstance()->onFirstPassLevel(levelId, star); });
}
