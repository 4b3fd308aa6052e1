// Sections: set-up; wave counter and timer; buttons and pause window; bars
// and portraits (FightUIDelegate); touch handlers.
#include "Fight/FightUILayer.h"

#include <cstdio>

#include "App/Log.h"
#include "Fight/FightArmature.h"
#include "Fight/FightHelper.h"
#include "Fight/FightLayer.h"
#include "Fight/HeroModel.h"
#include "engine/core/ProgressTimer.h"

namespace {

constexpr const char* kTimerKey = "fight_ui_timer";
// Size of a portrait's bars.
const engine::Size kBarSize(90, 8);
const engine::Size kPortraitSize(90, 90);

}  // namespace

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

FightUILayer* FightUILayer::create() {
  auto* layer = new FightUILayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool FightUILayer::init() {
  if (!engine::Layer::init()) return false;
  hideNextButton();
  loadPauseUI();
  return true;
}

void FightUILayer::initFightUI(const std::vector<HeroModel*>& heros) {
  for (auto& [id, panel] : panels_) {
    if (panel.portrait) panel.portrait->removeFromParent();
  }
  panels_.clear();
  heroIds_.clear();
  for (HeroModel* hero : heros) {
    if (!hero || panels_.count(hero->heroId)) continue;
    HeroPanel panel;
    panel.portrait = engine::Node::create();
    panel.portrait->setContentSize(kPortraitSize);
    addChild(panel.portrait);
    panel.hp = FightHelper::createHpBar(kBarSize);
    if (panel.hp) panel.portrait->addChild(panel.hp);
    panel.energy = FightHelper::createEnergyBar(kBarSize);
    if (panel.energy) {
      panel.energy->setPercentage(0);
      panel.portrait->addChild(panel.energy);
    }
    panels_[hero->heroId] = panel;
    heroIds_.push_back(hero->heroId);
  }
}

engine::ProgressTimer* FightUILayer::getHpBar(int heroId) const {
  auto it = panels_.find(heroId);
  return it == panels_.end() ? nullptr : it->second.hp;
}

engine::ProgressTimer* FightUILayer::getEnergyBar(int heroId) const {
  auto it = panels_.find(heroId);
  return it == panels_.end() ? nullptr : it->second.energy;
}

engine::Node* FightUILayer::getPortrait(int heroId) const {
  auto it = panels_.find(heroId);
  return it == panels_.end() ? nullptr : it->second.portrait;
}

// ---------------------------------------------------------------------------
// Wave counter and timer
// ---------------------------------------------------------------------------

void FightUILayer::setTurn(int turn) { turnText_ = std::to_string(turn); }

void FightUILayer::setMaxTurn(int maxTurn) { limitText_ = std::to_string(maxTurn); }

void FightUILayer::resetTime() {
  stopTime();
  secondsLeft_ = kWaveSeconds;
  refreshTimeText(0);
  schedule([this](float dt) { refreshTimeText(dt); }, 1.0f, kTimerKey);
}

void FightUILayer::refreshTimeText(float) {
  if (timePaused_) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", secondsLeft_ / 60, secondsLeft_ % 60);
  timeText_ = text;
  --secondsLeft_;
  if (secondsLeft_ < 0) {
    stopTime();
    if (fightLayer_) fightLayer_->onTimeEnded();
  }
}

void FightUILayer::stopTime() { unschedule(kTimerKey); }

bool FightUILayer::isTimerRunning() const { return isScheduled(kTimerKey); }

void FightUILayer::pauseTime() {
  timePaused_ = true;
  pause();
}

void FightUILayer::resumeTime() {
  timePaused_ = false;
  resume();
}

// ---------------------------------------------------------------------------
// Buttons and pause window
// ---------------------------------------------------------------------------

void FightUILayer::showNextButton() { nextShown_ = true; }

void FightUILayer::hideNextButton() { nextShown_ = false; }

void FightUILayer::showAutoButton() { autoShown_ = true; }

void FightUILayer::hideAutoButton() { autoShown_ = false; }

void FightUILayer::loadPauseUI() { pauseShown_ = false; }

void FightUILayer::showPauseUI() { pauseShown_ = true; }

void FightUILayer::hidePauseUI() { pauseShown_ = false; }

// ---------------------------------------------------------------------------
// Bars and portraits
// ---------------------------------------------------------------------------

void FightUILayer::animateBar(engine::ProgressTimer* bar, double percent) {
  if (!bar) return;
  bar->stopAllActions();
  bar->runAction(
      engine::ProgressFromTo::create(kBarSeconds, bar->getPercentage(), static_cast<float>(percent)));
}

void FightUILayer::refreshBloodBar(int heroId, double percent) {
  auto it = panels_.find(heroId);
  if (it == panels_.end()) return;
  if (percent == 0) refreshEnergyBar(heroId, 0);
  animateBar(it->second.hp, percent);
}

void FightUILayer::refreshEnergyBar(int heroId, double percent) {
  auto it = panels_.find(heroId);
  if (it == panels_.end() || !it->second.energy) return;
  engine::ProgressTimer* bar = it->second.energy;
  animateBar(bar, percent);
  if (percent >= 100) {
    if (!bar->getChildByTag(kEnergyFullTag)) {
      if (FightArmatureNode* full = FightHelper::playFullProgressAction()) {
        engine::Size size = bar->getContentSize();
        full->setPosition(size.width * 0.5f, size.height * 0.5f);
        bar->addChild(full, 2, kEnergyFullTag);
      }
    }
  } else if (bar->getChildByTag(kEnergyFullTag)) {
    bar->removeChildByTag(kEnergyFullTag);
  }
}

void FightUILayer::enableHeroBtn(int heroId, double percent) {
  engine::Node* portrait = getPortrait(heroId);
  if (!portrait || percent < 100 || portrait->getChildByTag(kHighlightTag)) return;
  if (FightArmatureNode* light = FightHelper::playSkillHighlight()) {
    engine::Size size = portrait->getContentSize();
    light->setPosition(size.width * 0.5f, size.height * 0.5f);
    portrait->addChild(light, 2, kHighlightTag);
  }
}

void FightUILayer::notEnableHeroBtn(int heroId) {
  engine::Node* portrait = getPortrait(heroId);
  if (portrait && portrait->getChildByTag(kHighlightTag)) portrait->removeChildByTag(kHighlightTag);
}

// ---------------------------------------------------------------------------
// Touch handlers
// ---------------------------------------------------------------------------

void FightUILayer::onTouchHero(int heroId) {
  if (!portraitTouchEnabled_ || !fightLayer_) return;
  if (fightLayer_->onTouchSkillButton(heroId)) FightHelper::playPressDownSkillAction(getPortrait(heroId));
}

void FightUILayer::onTouchPauseButtonEvent() {
  if (fightLayer_) fightLayer_->onTouchPauseButtonEvent();
}

void FightUILayer::onTouchNextButton() {
  if (fightLayer_) fightLayer_->onTouchNextButtonEvent();
}

void FightUILayer::onTouchAutoButtonEvent() {
  if (!fightLayer_) return;
  bool on = !fightLayer_->isAutoFight();
  autoHighlighted_ = on;
  fightLayer_->setAutoFight(on);
}

void FightUILayer::onTouchExitButton() {
  if (fightLayer_) fightLayer_->onTouchExitButtonEvent();
}

void FightUILayer::onTouchResumeButton() {
  if (fightLayer_) fightLayer_->onTouchResumeButtonEvent();
}
