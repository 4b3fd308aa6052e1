/*
 * Shows short animations on a unit while keeping the number of nodes bounded. Hit flashes and
 * skill effects share a helper that finds an armature by node name, creates it on first use and
 * restarts it later. Control states move their armature between an active and an idle slot, and
 * the wind-up glow holds a single armature of its own. A missing animation shows nothing, and the
 * caller carries on.
 */
#include "Fight/FightEffects.h"

#include "App/Log.h"
#include "Data/DB/AttackEffectDB.h"
#include "Data/DB/HeroDB.h"
#include "Fight/FightArmature.h"
#include "Fight/FightHelper.h"
#include "engine/platform/FileUtils.h"

namespace {

// Plays `movement` of the armature `name` under `parent`; when it completes
// the armature stops on its last pose and stays. Each parent keeps one
// armature per name, restarted on every later use (unpaused, as a new one
// would start): a unit shows hundreds of hit flashes in a long battle, and
// one node per flash would grow the scene without bound.
FightArmatureNode* playStoppingOnComplete(engine::Node* parent, const std::string& name,
                                          const std::string& movement) {
  // The node name set below on creation is what this lookup finds, so it must stay equal to the
  // armature name.
  FightArmatureNode* armature = parent->getChildByName<FightArmatureNode*>(name);
  if (!armature) {
    armature = FightArmatureNode::create(name);
    if (!armature) return nullptr;
    armature->setName(name);
    parent->addChild(armature);
    // The armature only ever plays `movement`, so any completion is its.
    armature->setMovementCallback([](FightArmatureNode* a, int type, const std::string&) {
      if (type == FightArmatureNode::kMovementComplete) a->stop();
    });
  } else {
    armature->resumeAll();
  }
  armature->play(movement);
  return armature;
}

void pauseChildren(engine::Node* node, bool pause) {
  for (engine::Node* child : node->getChildren()) {
    auto* armature = dynamic_cast<FightArmatureNode*>(child);
    if (!armature) continue;
    if (pause) {
      armature->pauseAll();
    } else {
      armature->resumeAll();
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// AttackEffectModel
// ---------------------------------------------------------------------------

AttackEffectModel* AttackEffectModel::create() {
  return engine::finishCreate(new AttackEffectModel(), &AttackEffectModel::init);
}

void AttackEffectModel::playCommonAttackEffect(int attackerHeroId) {
  auto it = kinds_.find(attackerHeroId);
  // The table object is shared, so init selects the attacker's row and getAttack has to follow at
  // once. The kind is then kept, and later hits by the same hero skip the table.
  if (it == kinds_.end()) {
    AttackEffectDB* art = AttackEffectDB::Instance();
    art->init(attackerHeroId);
    it = kinds_.emplace(attackerHeroId, art->getAttack()).first;
  }
  playArmature(it->second);
}

bool AttackEffectModel::playArmature(int kind) {
  // Strings made once: a hit flash is shown several times a frame.
  static const std::string kNames[4] = {"underatk_phy_cool", "underatk_phy_warm", "underatk_magic_cool",
                                        "underatk_magic_warm"};
  static const std::string kMovements[4] = {"cool", "warm", "cool", "warm"};
  // Guards the array index: kind 2 plays "cool" of "underatk_magic_cool", while -1 or 4 shows
  // nothing.
  if (kind < 0 || kind > 3) return false;
  if (!FightHelper::addFightArmatureFileInfo(kNames[kind])) return false;
  return playStoppingOnComplete(this, kNames[kind], kMovements[kind]) != nullptr;
}

void AttackEffectModel::pauseAll() {
  pause();
  pauseChildren(this, true);
}

void AttackEffectModel::resumeAll() {
  resume();
  pauseChildren(this, false);
}

// ---------------------------------------------------------------------------
// SkillEffect
// ---------------------------------------------------------------------------

SkillEffect* SkillEffect::create() { return engine::finishCreate(new SkillEffect(), &SkillEffect::init); }

bool SkillEffect::playNamed(const std::string& name, const std::string& movement) {
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  if (!cache->hasArmatureData(name)) {
    if (missing_.count(name)) return false;
    // For "common_revert" this gives "armature/fight/common_revert/common_revert.ExportJson". A
    // file that is absent or fails to load is remembered below, so later hits cost no file access,
    // and this node does not try that file again.
    std::string path = "armature/fight/" + name + "/" + name + ".ExportJson";
    if (!engine::FileUtils::getInstance()->isFileExist(path) || !cache->addArmatureFileInfo(path)) {
      missing_.insert(name);
      return false;
    }
  }
  return playStoppingOnComplete(this, name, movement) != nullptr;
}

const std::string& SkillEffect::effectName(int heroId, int skill) {
  auto it = names_.find(heroId);
  if (it == names_.end()) {
    const std::string bone = HeroDB(heroId).getBoneName();
    it = names_.emplace(heroId, std::make_pair(bone + "_att_1", bone + "_att_2")).first;
  }
  // The reference points into the map. std::map entries keep their address when others are added,
  // so it stays valid as further attackers are inserted. Any skill other than 1 gives the second
  // name.
  return skill == 1 ? it->second.first : it->second.second;
}

bool SkillEffect::playSkill1Effect(int attackerHeroId) {
  const std::string& name = effectName(attackerHeroId, 1);
  // The movement carries the same name as its armature, hence the name passed twice.
  return playNamed(name, name);
}

bool SkillEffect::playSkill2Effect(int attackerHeroId) {
  const std::string& name = effectName(attackerHeroId, 2);
  return playNamed(name, name);
}

bool SkillEffect::playRevertEffect() {
  static const std::string kName = "common_revert", kMovement = "revert";
  return playNamed(kName, kMovement);
}

void SkillEffect::pauseAll() {
  pause();
  pauseChildren(this, true);
}

void SkillEffect::resumeAll() {
  resume();
  pauseChildren(this, false);
}

// ---------------------------------------------------------------------------
// ControlSkillEffect
// ---------------------------------------------------------------------------

namespace {
// Both tables are indexed by Slot, so their order must follow the enum: kSleep = 2 is
// "common_sleep" playing "sleep".
const char* const kControlArmatures[4] = {"common_silent", "common_swim", "common_sleep", "common_atk_self"};
const char* const kControlMovements[4] = {"silent", "swim", "sleep", "atk_self"};
}  // namespace

ControlSkillEffect* ControlSkillEffect::create() {
  return engine::finishCreate(new ControlSkillEffect(), &ControlSkillEffect::init);
}

// A slot's armature sits in actions_ or in idle_, not in both. Starting a running state first
// stops it, which parks the armature in idle_, and the lines below pick it up again. The animation
// thus begins anew, and a slot creates at most one armature.
void ControlSkillEffect::start(Slot slot) {
  if (actions_[slot]) stop(slot);
  FightArmatureNode* armature = idle_[slot];
  if (armature) {
    // The state's armature of an earlier time, restarted unpaused as a new
    // one would start: states come and go all battle long.
    idle_[slot] = nullptr;
    armature->setVisible(true);
    armature->resumeAll();
  } else {
    static const std::string kNames[4] = {kControlArmatures[0], kControlArmatures[1], kControlArmatures[2],
                                          kControlArmatures[3]};
    // On a failed load actions_ stays null, so a later stop does nothing and the next start tries
    // again.
    if (!FightHelper::addFightArmatureFileInfo(kNames[slot])) return;
    armature = FightArmatureNode::create(kNames[slot]);
    if (!armature) return;
    addChild(armature);
  }
  armature->play(kControlMovements[slot]);
  actions_[slot] = armature;
}

void ControlSkillEffect::stop(Slot slot) {
  // A stop without a running animation ends here, which also keeps a parked armature in idle_ from
  // being overwritten with null.
  if (!actions_[slot]) return;
  actions_[slot]->stop();
  actions_[slot]->setVisible(false);
  idle_[slot] = actions_[slot];
  actions_[slot] = nullptr;
}

void ControlSkillEffect::playSlientAction() { start(kSilent); }
void ControlSkillEffect::playSwimAction() { start(kSwim); }
void ControlSkillEffect::playSleepAction() { start(kSleep); }
void ControlSkillEffect::playAtkSelfAction() { start(kAtkSelf); }
void ControlSkillEffect::stopSlientAction() { stop(kSilent); }
void ControlSkillEffect::stopSwimAction() { stop(kSwim); }
void ControlSkillEffect::stopSleepAction() { stop(kSleep); }
void ControlSkillEffect::stopAtkSelfAction() { stop(kAtkSelf); }

FightArmatureNode* ControlSkillEffect::getAction(const std::string& name) const {
  for (int i = 0; i < 4; ++i) {
    // Compares with the armature name, such as "common_swim", not with the movement "swim". An
    // unknown name and a state that is not running both give null.
    if (name == kControlArmatures[i]) return actions_[i];
  }
  return nullptr;
}

void ControlSkillEffect::pauseAll() {
  pause();
  // Only running states are touched; start resumes an idle armature when it is next used.
  for (auto* a : actions_) {
    if (a) a->pauseAll();
  }
}

void ControlSkillEffect::resumeAll() {
  resume();
  for (auto* a : actions_) {
    if (a) a->resumeAll();
  }
}

// ---------------------------------------------------------------------------
// PreCoreSkillAction
// ---------------------------------------------------------------------------

PreCoreSkillAction* PreCoreSkillAction::create() {
  return engine::finishCreate(new PreCoreSkillAction(), &PreCoreSkillAction::init);
}

bool PreCoreSkillAction::init() {
  if (!Node::init()) return false;
  // The result is ignored, so a missing glow does not keep the unit from getting this node; play
  // then creates no armature and returns.
  FightHelper::addFightArmatureFileInfo("common_pre_core");
  return true;
}

void PreCoreSkillAction::play() {
  // One glow per unit, restarted by every cast.
  if (!glow_) {
    FightArmatureNode* armature = FightArmatureNode::create("common_pre_core");
    if (!armature) return;
    addChild(armature);
    glow_ = armature;
    armature->setMovementCallback([this](FightArmatureNode* a, int type, const std::string&) {
      if (type != FightArmatureNode::kMovementComplete) return;
      a->stop();
      // Cleared at the end so that pauseAll and resumeAll leave a finished glow alone; glow_ keeps
      // the armature for the next cast.
      current_ = nullptr;
    });
  } else {
    glow_->resumeAll();
  }
  current_ = glow_;
  glow_->play("pre_core");
}

void PreCoreSkillAction::pauseAll() {
  pause();
  if (current_) current_->pauseAll();
}

void PreCoreSkillAction::resumeAll() {
  resume();
  if (current_) current_->resumeAll();
}
