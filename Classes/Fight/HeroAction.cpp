/*
 * Plays one unit's armature movements together with their sounds and passes the unit's callbacks
 * to the armature. Frame events report moments inside a movement, such as the "go" of a hit, and
 * movement events report its end; the unit builds its hits and its chain of actions on these.
 * Initialisation must succeed before any other call, because the methods use the armature without
 * testing it. Setting a hero id is optional and adds the sounds.
 */
#include "Fight/HeroAction.h"

#include "App/Log.h"
#include "Data/DB/HeroSoundDB.h"
#include "Fight/FightArmature.h"
#include "Fight/FightHelper.h"
#include "Sound/SoundManager.h"

HeroAction* HeroAction::createWithName(const std::string& boneName) {
  return engine::finishCreate(new HeroAction(), &HeroAction::initWithName, boneName);
}

bool HeroAction::initWithName(const std::string& boneName) {
  if (!Node::init()) return false;
  // Comes before the armature is created, since the next step looks the animation up by name
  // alone.
  if (!FightHelper::addFightArmatureFileInfo(boneName)) return false;
  armature_ = FightArmatureNode::create(boneName);
  if (!armature_) return false;
  addChild(armature_);
  return true;
}

void HeroAction::setHeroID(int heroId) {
  heroId_ = heroId;
  HeroSoundDB sounds(heroId);
  attackSound_ = sounds.getString(-1, "normal_attack_sound");
  coreSkillSound_ = sounds.getString(-1, "skill_big_sound");
  skill1Sound_ = sounds.getString(-1, "skill_1_sound");
  skill2Sound_ = sounds.getString(-1, "skill_2_sound");
  deathSound_ = sounds.getString(-1, "death_sound");
}

void HeroAction::play(const char* movement) { armature_->play(movement); }

void HeroAction::install(const FrameCallback& frame, const MovementCallback& movement) {
  armature_->setMovementCallback(movement);
  armature_->setFrameCallback(frame);
}

void HeroAction::playStand() { play("stand"); }
void HeroAction::playWalk() { play("walk"); }
void HeroAction::playWin() { play("win"); }

void HeroAction::playAttack(const FrameCallback& frame, const MovementCallback& movement) {
  // The id stays -1 until setHeroID is called, and such an action plays silently.
  if (heroId_ != -1) playMusic(attackSound_);
  play("attack");
  install(frame, movement);
}

void HeroAction::playHeroSkillCore(const FrameCallback& frame, const MovementCallback& movement) {
  if (heroId_ != -1) playMusic(coreSkillSound_);
  play("skill_tx");
  install(frame, movement);
}

void HeroAction::playSkill_1(const FrameCallback& frame, const MovementCallback& movement) {
  if (heroId_ != -1) playMusic(skill1Sound_);
  play("skill_1");
  install(frame, movement);
}

void HeroAction::playSkill_2(const FrameCallback& frame, const MovementCallback& movement) {
  if (heroId_ != -1) playMusic(skill2Sound_);
  play("skill_2");
  install(frame, movement);
}

void HeroAction::playSkill_3(const FrameCallback& frame, const MovementCallback& movement) {
  // When the movement is missing, neither callback is installed, so the caller gets no event from
  // this call and must not wait for one.
  if (!armature_->hasMovement("skill_3")) return;
  play("skill_3");
  install(frame, movement);
}

void HeroAction::playBeAttack(const MovementCallback& movement) {
  play("be_attack");
  armature_->setMovementCallback(movement);
}

void HeroAction::playLose(const MovementCallback& movement) {
  if (heroId_ != -1) playMusic(deathSound_);
  play("lose");
  armature_->setMovementCallback(movement);
}

const char* HeroAction::getActionNameByIdx(int idx) {
  static const char* const kNames[5] = {"walk", "attack", "skill_tx", "skill_1", "skill_2"};
  // An index outside 0 to 4 gives an empty name, not null.
  return idx >= 0 && idx < 5 ? kNames[idx] : "";
}

std::string HeroAction::getMusicNameByIdx(int idx) const {
  // The indices match getActionNameByIdx, so 1 is "attack" and 4 is "skill_2"; "walk" at 0 has no
  // sound and takes the default branch.
  switch (idx) {
    case 1:
      return attackSound_;
    case 2:
      return coreSkillSound_;
    case 3:
      return skill1Sound_;
    case 4:
      return skill2Sound_;
    default:
      return std::string();
  }
}

void HeroAction::playNext() {
  // After "skill_2" the index stands at 5, and the next call brings it back to 0, so the preview
  // starts again with "walk".
  if (previewIndex_ > 4) previewIndex_ = 0;
  play(getActionNameByIdx(previewIndex_));
  playMusic(getMusicNameByIdx(previewIndex_));
  armature_->setMovementCallback([this](FightArmatureNode*, int type, const std::string&) {
    // Other movement events are ignored; only the end of the previewed action returns the unit to
    // its resting pose.
    if (type == kMovementComplete) playStand();
  });
  ++previewIndex_;
}

void HeroAction::playMusic(const std::string& name) { SoundManager::getInstance()->playMusic(name); }

void HeroAction::pauseAll() {
  pause();
  // The armature has its own pause, so the node and the animation are stopped separately;
  // resumeAll has to undo both.
  armature_->pauseAll();
}

void HeroAction::resumeAll() {
  resume();
  armature_->resumeAll();
}

std::string HeroAction::getCurrentMovement() const { return armature_->getCurrentMovement(); }
