// The game's stateless rules: hero attributes and fight power from the
// configuration tables and the hero's level, star and colour; equipment
// bonuses; what kind of thing an id is; crafting availability; reward
// pictures; prompt and equipment texts; function unlocking; skills; random
// names; the first-pass hook. Reads the configuration views and the pools.
// Main thread only.
//
// Sections: attributes, equipment sums, fight power, kinds of ids, crafting,
// pictures and texts, unlocking, heroes and skills, names, hooks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/DB/HeroHitPoints.h"
#include "Data/Pool/HeroPoolModel.h"

// Where isFunctionOpen shows its refusal tip (the window manager's toast).
// Without one the tip is only logged.
class LogicTipDelegate {
 public:
  virtual ~LogicTipDelegate() = default;
  virtual void showMsgTips(const std::string& text) = 0;
};

// The new-player guide's side of the rules. Without one, the guide's check
// point ids are read from game_config and the first-pass hand-over is
// dropped.
class LogicGuideDelegate {
 public:
  virtual ~LogicGuideDelegate() = default;
  virtual int getNewbeeLevelId(int which) = 0;  // 1 or 2
  virtual void setLeveId(int checkPointId) = 0;
};

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The texts of one attribute row of the equipment-star screen (the widget is
// EnchantEquipProperRow).
struct EnchantEquipProperty {
  std::string label;
  std::string base;
  std::string increase;  // "+..." or empty
};

class LogicHelper {
 public:
  static LogicHelper* getInstance();

  // --- attributes (hero id, star, level, colour)
  double getPowerUp(int heroId, int star);
  double getAgiUp(int heroId, int star);
  double getIntelUp(int heroId, int star);
  double getPower(int heroId, int star, int level, int color);
  double getAgi(int heroId, int star, int level, int color);
  double getIntel(int heroId, int star, int level, int color);
  double getAtk(int heroId, int star, int level, int color);
  double getMatk(int heroId, int star, int level, int color);
  double getHp(int heroId, int star, int level, int color);
  double getDef(int heroId, int star, int level, int color);
  double getMdef(int heroId, int star, int level, int color);
  double getCrit(int heroId, int star, int level, int color);
  double getHpRecover(int heroId, int color);
  double getEgRecover(int heroId, int color);
  double getSuck(int heroId, int color);
  double getHit(int heroId, int color);
  double getMiss(int heroId, int color);

  // The same for an owned hero (star, level and colour from HeroPool; 0 and
  // a log line for a hero not in the pool) or for a hero record.
  double getHeroPowerUp(int heroId);
  double getHeroAgiUp(int heroId);
  double getHeroIntelUp(int heroId);
  double getHeroPower(int heroId);
  double getHeroAgi(int heroId);
  double getHeroIntel(int heroId);
  double getHeroAtk(int heroId);
  double getHeroMatk(int heroId);
  double getHeroHp(int heroId);
  double getHeroDef(int heroId);
  double getHeroMdef(int heroId);
  double getHeroCrit(int heroId);
  double getHeroHpRecover(int heroId);
  double getHeroEgRecover(int heroId);
  double getHeroSuck(int heroId);
  double getHeroHit(int heroId);
  double getHeroMiss(int heroId);

  double getHeroPowerUp(const HeroPoolModel* hero);
  double getHeroAgiUp(const HeroPoolModel* hero);
  double getHeroIntelUp(const HeroPoolModel* hero);
  double getHeroPower(const HeroPoolModel* hero);
  double getHeroAgi(const HeroPoolModel* hero);
  double getHeroIntel(const HeroPoolModel* hero);
  double getHeroAtk(const HeroPoolModel* hero);
  double getHeroMatk(const HeroPoolModel* hero);
  double getHeroHp(const HeroPoolModel* hero);
  double getHeroDef(const HeroPoolModel* hero);
  double getHeroMdef(const HeroPoolModel* hero);
  double getHeroCrit(const HeroPoolModel* hero);
  double getHeroHpRecover(const HeroPoolModel* hero);
  double getHeroEgRecover(const HeroPoolModel* hero);
  double getHeroSuck(const HeroPoolModel* hero);
  double getHeroHit(const HeroPoolModel* hero);
  double getHeroMiss(const HeroPoolModel* hero);

  // --- equipment sums of an owned hero's worn equipment: each piece adds
  // its base value, times add_property_times of its star when its colour
  // can gain stars (a multiplier of 0 counts as 1).
  double getHeroEquipPower(int heroId);
  double getHeroEquipAgi(int heroId);
  double getHeroEquipIntel(int heroId);
  double getHeroEquipHp(int heroId);
  double getHeroEquipAtk(int heroId);
  double getHeroEquipMatk(int heroId);
  double getHeroEquipDef(int heroId);
  double getHeroEquipMdef(int heroId);
  double getHeroEquipCrit(int heroId);
  double getHeroEquipHpRecover(int heroId);
  double getHeroEquipEgRecover(int heroId);
  double getHeroEquipSuck(int heroId);
  double getHeroEquipMiss(int heroId);
  double getHeroEquipHit(int heroId);
  // The same sum over any equipment map (a rival's hero), for one column of
  // the equipment table ("strong", "crit", ...).
  double getEquipsProperty(const std::map<int, std::unique_ptr<HeroEquipModel>>& equips, const char* column);

  // --- fight power, truncated toward zero
  int getHeroFight(int heroId);
  int getHeroFight(const HeroPoolModel* hero);

  // --- kinds of ids
  bool isEquipTypeByID(int id);
  bool isItemTypeByID(int id);
  bool isItemFromCombine(int id);
  bool canEquipUpStar(int color) const { return HeroHitPoints::canEquipGainStars(color); }

  // --- crafting
  // Every ingredient is owned in the needed number or can itself be crafted.
  // A recipe that refers back to itself is not craftable (logged).
  bool isItemCombineAvaliable(int productId);
  // The same with each need raised by what `reserved` already counts on the
  // same screen (through getNeedNum, which updates the map).
  bool isItemCombineAvaliable(int productId, std::map<int, int>& reserved);
  int getNeedNum(int id, int n, std::map<int, int>& reserved);

  // --- pictures and texts
  std::string getIconPathByRewardID(int id, int type);
  std::string getSystemPromp(int n);
  // Prompt n with its number filled in (see formatNumber).
  std::string getSystemPromp(int n, int number);
  // `format` with its "%d" (or "%i") filled by `numbers` in order and "%%"
  // as "%". The text never reaches printf, so one from the configuration
  // cannot read past its numbers: any other conversion, and a number too
  // many or too few, stay as written (logged).
  static std::string formatNumbers(const std::string& format, const std::vector<long long>& numbers);
  // A text that expects one number.
  static std::string formatNumber(const std::string& format, int number) {
    return formatNumbers(format, {number});
  }
  // Appends one line per positive attribute; returns the number of lines.
  int getEquipPropertyStr(int equipmentId, std::string& text);
  // The equipment-star screen's rows, one per positive attribute: as texts,
  // or as EnchantEquipProperRow widgets added to `area` below the rows it
  // already holds. Returns the number of rows.
  int getEnchantEquipPropertStr(int heroId, int slot, int equipmentId,
                                std::vector<EnchantEquipProperty>& rows);
  int getEnchantEquipPropertStr(int heroId, int slot, int equipmentId, engine::ui::Widget* area);

  // --- unlocking
  bool isFunctionOpen(int functionId, bool showTip);

  // --- heroes and skills
  bool isHeroLvMax(int heroId);
  bool isSkillEnable(int color, int slot);
  bool isHeroSkillEnableByIdx(int heroId, int slot);
  int getMaxSkillLv(int heroLevel, int color, int slot);
  // Row `index` (0-based, database order) of the hero's skill rows exists
  // and has a non-zero id.
  bool isExistSkill(int heroId, int index);
  int getSkillIDByIdx(int heroId, int slot);
  double getSkillDamageByID(int skillId);
  int getHeroCount();
  int getHeroCountByQuality(int color);

  // --- names
  std::string getRandomName();
  std::string getRandomNick();

  // --- hooks
  void onFirstPassLevel(int levelId, int star);
  // Plugs the rules the reply parser applies into JsonHelper: the fight
  // power of every parsed hero and the first-pass hook. Done when the
  // instance is created (the shell creates it at launch); calling it again
  // re-attaches after someone replaced them.
  void attachToParser();
  // Non-owning; null detaches.
  void setTipDelegate(LogicTipDelegate* delegate) { tipDelegate_ = delegate; }
  void setGuideDelegate(LogicGuideDelegate* delegate) { guideDelegate_ = delegate; }

 private:
  LogicHelper() { attachToParser(); }
  double heroEquipSum(int heroId, const char* column);
  bool combineAvailable(int productId, std::map<int, int>* reserved, std::set<int>& visiting);
  int newbeeLevelId(int which);

  LogicTipDelegate* tipDelegate_ = nullptr;
  LogicGuideDelegate* guideDelegate_ = nullptr;
};
