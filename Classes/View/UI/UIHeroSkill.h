// The skill screen of an owned hero ("skill.json"), slid in beside the hero
// info: the four skill slots with their level, the gold of the next level
// and the add buttons; the skill points with the countdown to the next free
// one; the skill-point purchase (UIBuySkill, "buy_skill.json") and a
// skill's description (UISkillDesp, "skill_info.json"). The countdown runs
// only while the screen is shown. Main thread only.
#pragma once

#include <functional>

#include "View/UI/UIScreen.h"

class UIHeroSkill : public UIScreen {
 public:
  static constexpr int kSlots = 4;
  static constexpr const char* kCountdownKey = "UIHeroSkill.countdown";

  static UIHeroSkill* create(int heroId);
  // Shows another hero's skills.
  void recreate(int heroId);
  int getHeroId() const { return heroId_; }
  // The free skill points stop here: the limit of the VIP level's row.
  static int getSkillPointCap();
  // Seconds to the next free point as the countdown shows them.
  int getCountdown() const { return seconds_; }
  bool isCountingDown() const;

  // Why slot k's add button is greyed: the tip its tap shows, empty when
  // the skill can be raised now.
  std::string refusalOf(int slot) const;

 private:
  UIHeroSkill() = default;
  bool initWith(int heroId);
  void refreshSkills();
  void refreshPoints();
  void tick();
  void onAdd(int slot);
  void onBuy();
  void onSkillIcon(int slot);

  int heroId_ = -1;
  int seconds_ = 0;
};

class UIBuySkill : public UIScreen {
 public:
  // `purchasesToday`: the purchases made today; the window offers the next.
  static UIBuySkill* create(int purchasesToday);
  // Runs after a purchase the server confirmed.
  void setBoughtCallback(std::function<void()> callback) { bought_ = std::move(callback); }
  int getNeedDiamond() const { return needDiamond_; }
  int getPointCount() const { return count_; }

 private:
  UIBuySkill() = default;
  bool initWith(int purchasesToday);
  void onBuy();

  int needDiamond_ = 0;
  int count_ = 0;
  std::function<void()> bought_;
};

class UISkillDesp : public UIScreen {
 public:
  static UISkillDesp* create(int skillId);

 private:
  UISkillDesp() = default;
  bool initWith(int skillId);
};
