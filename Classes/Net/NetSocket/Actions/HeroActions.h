// Hero, item and battle actions: request classes (short-lived locals of a
// screen) and their reply handlers (registered once). Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetHandler.h"

class NetAddExp : public NetBase {
 public:
  std::string getName() const override { return "hero.upgrade_exp"; }
  void doAddExp(int itemId, const std::map<int, int>& heroIdToCount);
};
// Heroes, then the bag.
class HandlerAddExp : public NetHandler {
 public:
  std::string getName() const override { return "hero.upgrade_exp"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetAddSkillLv : public NetBase {
 public:
  std::string getName() const override { return "hero.upgrade_skill"; }
  void doUpSkillLv(int skillId, int skillLevel);
};
// A null "result" applies nothing and suppresses the callbacks; otherwise gold,
// heroes, skill points and their timer, activities.
class HandlerAddSkillLv : public NetHandler {
 public:
  std::string getName() const override { return "hero.upgrade_skill"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetHeroUpQuality : public NetBase {
 public:
  std::string getName() const override { return "hero.upgrade_color"; }
  void doUpQuality(int heroId);
};
// Heroes, then tasks.
class HandlerHeroUpQuality : public NetHandler {
 public:
  std::string getName() const override { return "hero.upgrade_color"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetHeroUpStar : public NetBase {
 public:
  std::string getName() const override { return "hero.upgrade_star"; }
  void doUpStar(int heroId);
};
// Bag, heroes, then gold.
class HandlerHeroUpStar : public NetHandler {
 public:
  std::string getName() const override { return "hero.upgrade_star"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetGetHero : public NetBase {
 public:
  std::string getName() const override { return "hero.create"; }
  void doGetHero(int heroId);
};
// Gold, bag, heroes, tasks.
class HandlerGetHero : public NetHandler {
 public:
  std::string getName() const override { return "hero.create"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetHeroWear : public NetBase {
 public:
  std::string getName() const override { return "hero.wear_equipment"; }
  // "equipment_ids" holds the hero's current pieces with equipId in `slot`
  void doNetWear(int heroId, int slot, int equipId);
};
// Bag, then heroes.
class HandlerHeroWear : public NetHandler {
 public:
  std::string getName() const override { return "hero.wear_equipment"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetUpEqUseGold : public NetBase {
 public:
  std::string getName() const override { return "hero.upgrade_equipment"; }
  void doNetUseGoldUpEq(int heroId, int wearIndex, const std::map<int, int>& itemIdToCount,
                        const std::map<int, std::string>& itemIdToCatalog);
};
// Gold, energy, diamonds, heroes, bag, activities.
class HandNetUpEqUseGold : public NetHandler {
 public:
  std::string getName() const override { return "hero.upgrade_equipment"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetUpEqUseDiam : public NetBase {
 public:
  std::string getName() const override { return "hero.diamond_upgrade_equipment"; }
  void doNetUseDiamUpEq(int heroId, int wearIndex, int targetStar);
};
// As HandNetUpEqUseGold.
class HandNetUpEqUseDiam : public NetHandler {
 public:
  std::string getName() const override { return "hero.diamond_upgrade_equipment"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetItemCombine : public NetBase {
 public:
  std::string getName() const override { return "item.mixin"; }
  void doCombine(int itemId);
};
// Bag, then the gold inside "package" when it is an object.
class HandlerItemCombine : public NetHandler {
 public:
  std::string getName() const override { return "item.mixin"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetStartBattle : public NetBase {
 public:
  std::string getName() const override { return "battle.start_battle"; }
  // Also reports the level start to the host's analytics once queued.
  void doStartBattle(int checkPointId, const std::vector<int>& heroIds);
};
// Energy.
class HandlerStartBattle : public NetHandler {
 public:
  std::string getName() const override { return "battle.start_battle"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetEndBattle : public NetBase {
 public:
  std::string getName() const override { return "battle.end_battle"; }
  void doEndBattle(int checkPointId, const std::vector<int>& heroIds, bool win, int star, int count);
  // A won three-star end of `count` runs with the campaign formation's
  // heroes; sends nothing and returns false when that formation is empty.
  bool doSweep(int checkPointId, int count);
};
// Experience, gold, energy, level, bag, heroes, tasks, activities and the
// check points (first passes first). The screen reads the rewards itself.
class HandlerEndBattle : public NetHandler {
 public:
  std::string getName() const override { return "battle.end_battle"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};
