// The presentation helpers of FightHelper: the battle armature loading
// convention, pausing the core-skill layer, and the HUD's effects and bars.
#include "App/Log.h"
#include "Fight/CoreSkill.h"
#include "Fight/FightArmature.h"
#include "Fight/FightHelper.h"
#include "engine/core/Action.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"

namespace {

// Loads "<dir>/<name>/<name>.ExportJson" unless `name` is already loaded.
bool loadArmature(const std::string& dir, const std::string& name) {
  // Passing `name` to hasArmatureData first makes repeat calls cheap: a set already in the manager
  // answers true without building a path.
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  if (cache->hasArmatureData(name)) return true;
  // `dir` must end with a slash: "armature/" and "dh_jntdh" give
  // "armature/dh_jntdh/dh_jntdh.ExportJson".
  return cache->addArmatureFileInfo(dir + name + "/" + name + ".ExportJson");
}

// Null comes back both when the file cannot be loaded and when the node cannot be created, so
// callers test the result before they use it.
FightArmatureNode* playing(const std::string& name, const std::string& movement) {
  if (!loadArmature("armature/", name)) return nullptr;
  FightArmatureNode* armature = FightArmatureNode::create(name);
  if (armature) armature->play(movement);
  return armature;
}

}  // namespace

bool FightHelper::addFightArmatureFileInfo(const std::string& name) {
  if (name.empty()) return false;
  return loadArmature("armature/fight/", name);
}

void FightHelper::pauseCoreSkill(engine::Node* layer) {
  if (!layer) return;
  for (engine::Node* child : layer->getChildren()) {
    // Only direct children are tested; a child of another class is passed over, and a CoreSkill
    // nested deeper is not reached.
    if (auto* skill = dynamic_cast<CoreSkill*>(child)) skill->pauseAll();
  }
}

void FightHelper::resumeCoreSkill(engine::Node* layer) {
  if (!layer) return;
  for (engine::Node* child : layer->getChildren()) {
    if (auto* skill = dynamic_cast<CoreSkill*>(child)) skill->resumeAll();
  }
}

FightArmatureNode* FightHelper::playSkillHighlight() { return playing("dh_jnsfts", "dh_jnsfts_1"); }

FightArmatureNode* FightHelper::playFullProgressAction() { return playing("dh_jntdh", "dh_jntdh"); }

void FightHelper::playPressDownSkillAction(engine::Node* widget) {
  if (!widget) return;
  FightArmatureNode* armature = playing("dh_jnsfax", "dh_jnsfax");
  if (!armature) return;
  engine::Size size = widget->getContentSize();
  // Half the content size on both axes centres the effect: a widget of 80 x 60 puts it at (40,
  // 30).
  armature->setPosition(size.width * 0.5f, size.height * 0.5f);
  widget->addChild(armature);
  // The effect takes itself off the widget when its movement completes, so repeated presses do not
  // pile up finished armatures.
  armature->setMovementCallback([](FightArmatureNode* a, int type, const std::string&) {
    if (type == FightArmatureNode::kMovementComplete) a->removeFromParent();
  });
}

engine::ProgressTimer* FightHelper::createBar(const std::string& imagePath, const engine::Size& size) {
  engine::Sprite* picture = engine::Sprite::create(imagePath);
  if (!picture) return nullptr;
  engine::ProgressTimer* bar = engine::ProgressTimer::create(picture);
  bar->setType(engine::ProgressTimer::Type::BAR);
  bar->setMidpoint(engine::Vec2(0, 0));
  // A change rate of (1, 0) lets only the width follow the percentage, and midpoint x = 0 anchors
  // it at the left: 50 % shows the left half at full height.
  bar->setBarChangeRate(engine::Vec2(1, 0));
  bar->setPercentage(100);
  bar->setAnchorPoint(engine::Vec2(0, 0));
  engine::Size pictureSize = picture->getContentSize();
  // Guards the two divisions: a picture without area leaves the bar unscaled. A picture 120 wide
  // for a size of 60 gives a scale of 0.5.
  if (pictureSize.width > 0 && pictureSize.height > 0) {
    bar->setScaleX(size.width / pictureSize.width);
    bar->setScaleY(size.height / pictureSize.height);
  }
  return bar;
}

engine::ProgressTimer* FightHelper::createHpBar(const engine::Size& size) {
  return createBar("common/battle_hero_hp_bar.png", size);
}

engine::ProgressTimer* FightHelper::createEnergyBar(const engine::Size& size) {
  return createBar("common/battle_hero_energy_bar.png", size);
}
