// Sections: starting actions; hits and bullets; applying hits; the six
// hero-specific classes.
#include "Fight/HeroCommon.h"
#include "Fight/FightArmature.h"

#include <cstdlib>

#include "App/Log.h"
#include "Data/DB/ConfigNumber.h"
#include "Fight/BulletModel.h"
#include "Fight/FightEffects.h"
#include "Fight/FightHelper.h"
#include "Fight/FightLayerDelegate.h"
#include "Fight/HeroAction.h"
#include "engine/platform/FileUtils.h"

namespace {

// Indexed by the value of Shot, so the order must follow that enum. The core skill has no entry
// because it fires no bullet.
const char* const kBulletSuffix[3] = {"_attack_zd.png", "_skill_1_zd.png", "_skill_2_zd.png"};

// Integer part of a heal; never negative.
int healAmount(int level, double base, double matk, double factor) {
  // With level 3, base 50, matk 200 and factor 1.25 this gives (150 + 200) * 1.25 = 437.5, so 437
  // is healed. A zero or negative result heals 0 and so cannot hurt the unit.
  double v = (level * base + matk) * factor;
  return v > 0 ? Utils::saturatingInt(v) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Starting actions
// ---------------------------------------------------------------------------

bool HeroCommon::isTargetEmpty() const {
  for (const HeroModel* t : targets) {
    // The unit itself does not count as a target, so a list that holds only this unit, dead units
    // or nulls is empty.
    if (t && t != this && t->isAlive) return false;
  }
  return true;
}

void HeroCommon::attack() {
  if (isTargetEmpty()) return;
  // The target is picked inside the callback, not here, so the hit goes to whoever is first when
  // it lands.
  playActionAttack([this]() { attackHit(); });
}

void HeroCommon::playSkill_1() {
  if (isTargetEmpty()) return;
  playActionSkill_1([this]() { skillHitOn(Shot::Skill1, targets, damageData.skill1Id); });
}

void HeroCommon::playSkill_2() {
  if (isTargetEmpty()) return;
  playActionSkill_2([this]() { skillHitOn(Shot::Skill2, targets, damageData.skill2Id); });
}

bool HeroCommon::playSkillCore() {
  // False means that nothing was started and no energy was spent here.
  if (isTargetEmpty()) return false;
  return HeroModel::playSkillCore();
}

// ---------------------------------------------------------------------------
// Hits and bullets
// ---------------------------------------------------------------------------

const std::string& HeroCommon::bulletPath(Shot shot) {
  int i = static_cast<int>(shot);
  if (!bulletLooked_[i]) {
    // Marked before the check, so a missing file is remembered too and the disk is asked only once
    // per shot. An empty path afterwards means that this shot lands without a bullet.
    bulletLooked_[i] = true;
    std::string path = "armature/fight/" + boneName + kBulletSuffix[i];
    if (engine::FileUtils::getInstance()->isFileExist(path)) bulletPaths_[i] = path;
  }
  return bulletPaths_[i];
}

engine::RefPtr<BulletModel> HeroCommon::takeBullet(Shot shot) {
  // One pool per shot, because each shot has its own picture and a bullet from another pool would
  // look wrong.
  std::vector<engine::RefPtr<BulletModel>>& idle = idleBullets_[static_cast<int>(shot)];
  engine::RefPtr<BulletModel> bullet;
  if (!idle.empty()) {
    bullet = std::move(idle.back());
    idle.pop_back();
  } else {
    bullet = BulletModel::create(bulletPath(shot).c_str());
    if (!bullet) return nullptr;
  }
  // Back here once it has landed or vanished, for the next shot.
  bullet->setRecycler(
      [this, shot](BulletModel* done) { idleBullets_[static_cast<int>(shot)].emplace_back(done); });
  return bullet;
}

void HeroCommon::fire(Shot shot, HeroModel* target) {
  // Without an effect layer there is nowhere to show a bullet. That case and a failed creation
  // both fall through to an immediate hit, so the damage is not lost.
  engine::RefPtr<BulletModel> bullet(effectLayer ? takeBullet(shot) : nullptr);
  if (!bullet) {
    Log::autoLog("HeroCommon: %s cannot fire its bullet; the hit lands at once", boneName.c_str());
    HitList hit(*this);
    hit.units().push_back(target);
    applySkill(shot, hit.units(), nullptr);
    return;
  }
  bullet->setPosition(getCollisionPos());
  bullet->setSender(this);
  bullet->setScaleX(actionScaleX);
  // The layer's reference keeps the bullet in flight once the local one ends with this function.
  effectLayer->addChild(bullet.get());
  bullet->attack(target);
  // The effects of the shot are applied on landing; the carrier is the node that the hit method
  // removes when it is done.
  bullet->setCallback([this, shot](const std::vector<HeroModel*>& list, engine::Node* carrier) {
    applySkill(shot, list, carrier);
  });
}

void HeroCommon::attackHit() {
  // The enemies may have fallen since the attack began; with nobody left to hit, the unit goes
  // back to standing.
  HeroModel* first = getFirstTarget();
  if (!first) {
    stand();
    return;
  }
  if (bulletPath(Shot::Attack).empty()) {
    HitList hit(*this);
    hit.units().push_back(first);
    onAttack(hit.units(), nullptr);
    return;
  }
  fire(Shot::Attack, first);
}

void HeroCommon::skillHitOn(Shot shot, const std::vector<HeroModel*>& side, int skillId) {
  HitList hit(*this);
  // The side is either the enemies or the friends, so damage skills and heals share this path; who
  // is hit is decided now, not when the pose started.
  getSkillTargetBySkillID(side, skillId, &hit.units());
  skillHit(shot, hit.units());
}

void HeroCommon::skillHit(Shot shot, const std::vector<HeroModel*>& list) {
  if (bulletPath(shot).empty()) {
    applySkill(shot, list, nullptr);
    return;
  }
  // Each unit gets its own bullet, and each landing applies the skill separately. With three
  // targets, three bullets fly and the energy gain and HUD notice follow each landing instead of
  // coming once for the whole list.
  for (HeroModel* u : list) fire(shot, u);
}

void HeroCommon::applySkill(Shot shot, const std::vector<HeroModel*>& list, engine::Node* carrier) {
  switch (shot) {
    case Shot::Attack:
      onAttack(list, carrier);
      break;
    case Shot::Skill1:
      onSkill1(list, carrier);
      break;
    case Shot::Skill2:
      onSkill2(list, carrier);
      break;
  }
}

void HeroCommon::removeCarrier(engine::Node* carrier) {
  if (carrier) carrier->removeFromParent();
}

// ---------------------------------------------------------------------------
// Applying hits
// ---------------------------------------------------------------------------

void HeroCommon::onAttack(const std::vector<HeroModel*>& list, engine::Node* carrier) {
  double total = 0.0;
  int energyGain = 0;
  bool killed = false;
  for (HeroModel* t : list) {
    // Tested again here because a target can die while the bullet is still on its way.
    if (!t || !t->isAlive) continue;
    // Only the normal attack can miss; the skill methods below make no such roll.
    if (FightHelper::isHit(damageData.hit, t->damageData.miss)) {
      t->playBeAttackEffect(heroId);
      // The damage of all targets is summed for the life steal, while the energy gathers in
      // energyGain and is added once after the loop.
      total += addEnergyAndCalculateDamage(
          t, [this](const HeroModel* u, unsigned* kind) { return getCommonDamage(u, kind); }, &energyGain);
      if (!t->isAlive) {
        Log::autoLog("attacker:%s, onAttack target is dead:%s", boneName.c_str(), t->boneName.c_str());
        killed = true;
      }
    } else {
      playNotHitEffect();
      t->playMissEffect();
    }
  }
  if (damageData.suck > 0) {
    // A suck of 0.2 and a total damage of 500 ask for 100 health. healingDone takes the actual
    // change in curHp, so if only 50 could be added, 50 are counted.
    double steal = damageData.suck * total;
    const int hpBefore = curHp;
    addHp(steal > 0 ? Utils::saturatingInt(steal) : 0, kHitHeal);
    healingDone += curHp - hpBefore;
  }
  addEnergy(energyGain);
  notifyFightUI(killed);
  removeCarrier(carrier);
}

void HeroCommon::onSkill1(const std::vector<HeroModel*>& list, engine::Node* carrier) {
  int energyGain = 0;
  bool killed = false;
  for (HeroModel* t : list) {
    if (!t || !t->isAlive) continue;
    t->playBeAttackEffect(heroId);
    t->playBeAttackOfSkill1(heroId);
    // When the skill puts no control effect on the target, the target is told to carry on;
    // otherwise its next action is left to the effect. This is settled before the damage, which
    // may kill it.
    if (!t->playControlEffectOfSkill(damageData.skill1Id)) t->continueNextAction();
    addEnergyAndCalculateDamage(
        t, [this](const HeroModel* u, unsigned* kind) { return getSkill1Damage(u, kind); }, &energyGain);
    if (!t->isAlive) {
      Log::autoLog("attacker:%s, onSkill1 target is dead:%s", boneName.c_str(), t->boneName.c_str());
      killed = true;
    }
  }
  addEnergy(energyGain);
  notifyFightUI(killed);
  removeCarrier(carrier);
}

void HeroCommon::onSkill2(const std::vector<HeroModel*>& list, engine::Node* carrier) {
  int energyGain = 0;
  bool killed = false;
  for (HeroModel* t : list) {
    if (!t || !t->isAlive) continue;
    t->playBeAttackEffect(heroId);
    t->playBeAttackOfSkill2(heroId);
    if (!t->playControlEffectOfSkill(damageData.skill2Id)) t->continueNextAction();
    addEnergyAndCalculateDamage(
        t, [this](const HeroModel* u, unsigned* kind) { return getSkill2Damage(u, kind); }, &energyGain);
    // Tested after the damage, since the target was alive on entry and only this hit can have set
    // the flag for the HUD.
    if (!t->isAlive) {
      Log::autoLog("attacker:%s, onSkill2 target is dead:%s", boneName.c_str(), t->boneName.c_str());
      killed = true;
    }
  }
  addEnergy(energyGain);
  notifyFightUI(killed);
  removeCarrier(carrier);
}

void HeroCommon::onSkillCore(const std::vector<HeroModel*>& list, engine::Node* carrier) {
  Log::autoLog("onSkillCore %s", boneName.c_str());
  int energyGain = 0;
  bool killed = false;
  // Copied so that the reaction callback below captures a plain number and not this attacker,
  // which may be gone by the time it runs.
  const int coreId = damageData.skillCoreId;
  for (HeroModel* t : list) {
    if (!t || !t->isAlive) continue;
    t->playBeAttackEffect(heroId);
    Log::autoLog("attacker:%s target:%s playBeAttack", boneName.c_str(), t->boneName.c_str());
    // Unlike skills 1 and 2, control is not tried at once but in the callback handed to the
    // target's hit reaction.
    t->playBeAttack([coreId](HeroModel* self) {
      if (!self->playControlEffectOfSkill(coreId)) self->continueNextAction();
    });
    addEnergyAndCalculateDamage(
        t, [this](const HeroModel* u, unsigned* kind) { return getSkillCoreDamage(u, kind); }, &energyGain);
    if (!t->isAlive) {
      Log::autoLog("attacker:%s, onSkillCore target is dead:%s", boneName.c_str(), t->boneName.c_str());
      killed = true;
    }
  }
  addEnergy(energyGain);
  notifyFightUI(killed);
  removeCarrier(carrier);
  Log::autoLog("onSkillCore end %s", boneName.c_str());
}

void HeroCommon::healWithSkill(Shot shot, const std::vector<HeroModel*>& list, engine::Node* carrier) {
  // Any shot other than Skill1 is treated as skill 2, for its level and base value as well as its
  // effect.
  const bool first = shot == Shot::Skill1;
  const int lv = first ? damageData.skill1Lv : damageData.skill2Lv;
  const double base = first ? damageData.skill1Damage : damageData.skill2Damage;
  for (HeroModel* u : list) {
    if (!u || !u->isAlive) continue;
    if (first) {
      u->playBeAttackOfSkill1(heroId);
    } else {
      u->playBeAttackOfSkill2(heroId);
    }
    // The critical roll only chooses the kind passed to addHp; healAmount does not use it.
    unsigned kind = FightHelper::isCritical(damageData.crit) ? kHitCrit : kHitNormal;
    double factor = FightHelper::getRandomFactor();
    const int hpBefore = u->curHp;
    u->addHp(healAmount(lv, base, damageData.matk, factor), kind);
    // Counts the health really gained, so a friend already at full health adds nothing if addHp
    // leaves curHp unchanged.
    healingDone += u->curHp - hpBefore;
  }
  // No damage is dealt that could yield energy, so a flat 100 is given per call, however many
  // units were healed.
  addEnergy(100);
  removeCarrier(carrier);
}

// ---------------------------------------------------------------------------
// Hero-specific classes
// ---------------------------------------------------------------------------

bool HeroHuangXX::playSkillCore() { return HeroModel::playSkillCore(); }

// The list passed in is ignored: it was chosen for a damage skill, whereas this one heals friends
// picked by position.
void HeroHuangXX::onSkillCore(const std::vector<HeroModel*>& /*list*/, engine::Node* carrier) {
  const SkillTypeInfo* row = &getSkillTypeInfo(damageData.skillCoreId);
  // Positions are read before healing: a heal never changes who is alive.
  std::vector<HeroModel*> chosen;
  int pos = 0;
  for (HeroModel* f : friends) {
    if (!f || !f->isAlive) continue;
    // Positions count living friends only. With A alive, B dead and C alive, C is at position 1,
    // not 2.
    if (row->isOnTargetByPos(pos)) chosen.push_back(f);
    ++pos;
  }
  for (HeroModel* f : chosen) {
    (void)lrand48();  // the critical roll of a heal is drawn and ignored
    // The unused draw above keeps the lrand48 sequence in step; dropping it would shift every
    // later draw from that generator.
    double factor = FightHelper::getRandomFactor();
    const int hpBefore = f->curHp;
    f->addHp(healAmount(damageData.skillCoreLv, damageData.skillCoreDamage, damageData.matk, factor),
             kHitHeal);
    healingDone += f->curHp - hpBefore;
    f->playRevertEffect();
  }
  removeCarrier(carrier);
}

void HeroKuanDQX::playSkill_1() {
  // Tests the enemies although the skill heals friends: with no enemy left, no heal is started.
  if (isTargetEmpty()) return;
  playActionSkill_1([this]() { skillHitOn(Shot::Skill1, friends, damageData.skill1Id); });
}

void HeroKuanDQX::onSkill1(const std::vector<HeroModel*>& list, engine::Node* carrier) {
  healWithSkill(Shot::Skill1, list, carrier);
}

void HeroWuSC::playSkill_2() {
  // The heal also needs a living enemy, as the battle is otherwise over for this unit; its own
  // side is then passed as the side to choose from.
  if (isTargetEmpty()) return;
  playActionSkill_2([this]() { skillHitOn(Shot::Skill2, friends, damageData.skill2Id); });
}

void HeroWuSC::onSkill2(const std::vector<HeroModel*>& list, engine::Node* carrier) {
  healWithSkill(Shot::Skill2, list, carrier);
}

bool HeroSJ::playSkillCore() {
  // All conditions are tested before anything changes, so a refused cast leaves energy, state and
  // running actions as they were.
  if (isTargetEmpty() || !skillCoreEnabled || energy < kMaxEnergy) return false;
  addEnergy(-energy);
  actionState = kActionSkillCore;
  // Records that a resume is owed for the pause requested below; whichever of onCastGo and
  // onCastComplete finds it set clears it and pays that resume.
  isCastingCore = true;
  stopAllActions();
  stopNextAction();
  if (preCoreSkillAction) preCoreSkillAction->play();
  notifyToPause();
  if (!heroAction) return true;
  heroAction->playHeroSkillCore(
      [this](engine::armature::Bone*, const std::string& event, int, int) {
        if (event == "go") onCastGo();
      },
      [this](FightArmatureNode*, int type, const std::string& name) {
        // The name is compared as well, so the end of some other movement cannot finish the cast.
        if (type == HeroAction::kMovementComplete && name == "skill_tx") onCastComplete();
      });
  return true;
}

void HeroSJ::onCastGo() {
  // Only the first "go" of a cast lands: the controller counts one resume
  // per pause.
  if (!isCastingCore) return;
  isCastingCore = false;
  // The flag is already cleared, so the end of the pose will not resume a second time. The battle
  // is released before the hits are applied.
  notifyToResume();
  HitList hit(*this);
  getSkillTargetBySkillID(targets, damageData.skillCoreId, &hit.units());
  onSkillCore(hit.units(), nullptr);
}

void HeroSJ::onCastComplete() {
  if (isCastingCore) {
    // No "go" in the pose: release the battle; the skill applies nothing.
    Log::autoLog("heroName:%s, skill_tx ended without a go event", boneName.c_str());
    isCastingCore = false;
    notifyToResume();
  }
  // Reached with or without a "go", so the unit always moves on to its next action once the pose
  // has ended.
  nextAction();
}
