// The hits of a battle unit: what a normal attack, skill 1, skill 2 and the
// core skill do at their "go" frame events, whom they hit (skill_type
// positions), and how bullets carry them. Every unit is a HeroCommon or one
// of the six hero-specific subclasses below (created by HeroFactory by hero
// id). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "Fight/BulletModel.h"
#include "Fight/HeroModel.h"
#include "engine/base/Ref.h"

class HeroCommon : public HeroModel {
 public:
  HeroCommon() = default;

  void attack() override;
  bool playSkillCore() override;
  void playSkill_1() override;
  void playSkill_2() override;
  void onAttack(const std::vector<HeroModel*>& list, engine::Node* carrier) override;
  void onSkillCore(const std::vector<HeroModel*>& list, engine::Node* carrier) override;
  void onSkill1(const std::vector<HeroModel*>& list, engine::Node* carrier) override;
  void onSkill2(const std::vector<HeroModel*>& list, engine::Node* carrier) override;

  // True when no unit of `targets` other than this one is alive.
  bool isTargetEmpty() const;
  const std::string& getBoneName() const { return boneName; }
  int getSkillCoreID() const { return damageData.skillCoreId; }
  int getSkill1ID() const { return damageData.skill1Id; }
  int getSkill2ID() const { return damageData.skill2Id; }

 protected:
  enum class Shot { Attack = 0, Skill1 = 1, Skill2 = 2 };
  // The hit of a normal attack at a "go" event: a bullet when the hero has
  // bullet art, otherwise a melee hit on the first living target.
  void attackHit();
  // The hit of skill 1 / skill 2 on `list`: one bullet per unit when the
  // hero has the skill's bullet art, otherwise applied at once.
  void skillHit(Shot shot, const std::vector<HeroModel*>& list);
  // skillHit on the units of `side` that skill `skillId` reaches.
  void skillHitOn(Shot shot, const std::vector<HeroModel*>& side, int skillId);
  // Healing skill 1 / skill 2 of the healers: heals each living unit of the
  // list (critical roll, then random factor), then the caster gains 100.
  void healWithSkill(Shot shot, const std::vector<HeroModel*>& list, engine::Node* carrier);
  void applySkill(Shot shot, const std::vector<HeroModel*>& list, engine::Node* carrier);
  // Image of the bullet of `shot` ("armature/fight/<bone><suffix>"), empty
  // when the hero has none; looked up once.
  const std::string& bulletPath(Shot shot);
  void fire(Shot shot, HeroModel* target);
  static void removeCarrier(engine::Node* carrier);

 private:
  // A bullet of `shot`: one that has landed before, or a new one.
  engine::RefPtr<BulletModel> takeBullet(Shot shot);

  bool bulletLooked_[3] = {false, false, false};
  std::string bulletPaths_[3];
  // Bullets that have landed, by shot, fired again before any new one is
  // made; they hold nothing of the battle.
  std::vector<engine::RefPtr<BulletModel>> idleBullets_[3];
};

// Hero 6: the core skill heals the friends on its skill_type positions.
class HeroHuangXX : public HeroCommon {
 public:
  bool playSkillCore() override;
  void onSkillCore(const std::vector<HeroModel*>& list, engine::Node* carrier) override;
};

// Hero 43: skill 1 heals friends.
class HeroKuanDQX : public HeroCommon {
 public:
  void playSkill_1() override;
  void onSkill1(const std::vector<HeroModel*>& list, engine::Node* carrier) override;
};

// Heroes 18, 9 and 52: skill 2 heals friends.
class HeroWuSC : public HeroCommon {
 public:
  void playSkill_2() override;
  void onSkill2(const std::vector<HeroModel*>& list, engine::Node* carrier) override;
};
class HeroYiLY : public HeroWuSC {};
class HeroZXS : public HeroWuSC {};

// Hero 35: the core skill lands with the hero's own pose (no effect node),
// without range or control-state tests.
class HeroSJ : public HeroCommon {
 public:
  bool playSkillCore() override;

 private:
  void onCastGo();
  void onCastComplete();
};
