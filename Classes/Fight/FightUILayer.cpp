// Sections: set-up; wave counter and timer; buttons and pause window; bars
// and portraits (FightUIDelegate); touch handlers.
#include "Fight/FightUILayer.h"

#include <algorithm>
#include <cstdio>

#include "App/Log.h"
#include "Fight/FightArmature.h"
#include "Fight/FightHelper.h"
#include "Fight/FightLayer.h"
#include "Fight/HeroModel.h"
#include "Fight/UIPauseFight.h"
#include "Sound/SoundManager.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/CommonAction.h"
#include "View/Widget/TouchHero.h"
#include "engine/core/ProgressTimer.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

// Names the countdown in the scheduler, so resetTime, stopTime and isTimerRunning all address the
// same timer.
constexpr const char* kTimerKey = "fight_ui_timer";
constexpr const char* kLayout = "battle_war.json";
// The layout must hold panels named 1_hero_panel to 5_hero_panel; loadHud fails if one is absent.
constexpr int kPanelCount = 5;
constexpr float kNextButtonSwing = 15;
// Puts the pause window above root_, which is added without an explicit z-order.
constexpr int kPauseUIZOrder = 100;
using engine::ui::Helper;
using engine::ui::Widget;
using TouchEventType = engine::ui::Widget::TouchEventType;

}  // namespace

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

FightUILayer* FightUILayer::create() { return engine::finishCreate(new FightUILayer(), &FightUILayer::init); }

// Registration with the guide comes after loadHud has succeeded, so a failed load never hands this
// layer to UINewBee.
bool FightUILayer::init() {
  if (!loadHud()) return false;
  // The guide's battle steps point at this HUD's widgets.
  UINewBee::getInstance()->setNewbeeSevenLayer(this);
  return true;
}

// Builds the widget tree and wires the buttons. The hero panels are required, while buttons and
// labels may be missing: their pointers stay null and each later use tests them.
bool FightUILayer::loadHud() {
  if (!engine::Layer::init()) return false;
  root_ = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(kLayout);
  if (!root_) {
    Log::autoLog("FightUILayer: cannot load %s", kLayout);
    return false;
  }
  addChild(root_);
  pauseButton_ = Helper::seekWidgetByName(root_, "pause_battle_button");
  autoButton_ = Helper::seekWidgetByName(root_, "auto_battle_button");
  nextButton_ = Helper::seekWidgetByName(root_, "next_button");
  timeLabel_ = dynamic_cast<engine::ui::Text*>(Helper::seekWidgetByName(root_, "time_label"));
  countLabel_ = dynamic_cast<engine::ui::Text*>(Helper::seekWidgetByName(root_, "count_label"));
  limitLabel_ = dynamic_cast<engine::ui::Text*>(Helper::seekWidgetByName(root_, "limit_label"));
  for (int k = 1; k <= kPanelCount; ++k) {
    Widget* panel = Helper::seekWidgetByName(root_, std::to_string(k) + "_hero_panel");
    if (!panel) {
      Log::autoLog("FightUILayer: %s has no %d_hero_panel", kLayout, k);
      return false;
    }
    heroPanels_.push_back(panel);
  }
  // Index 0 exists because the loop above returns unless it found every panel. This one width
  // stands for all panels in initFightUI.
  panelWidth_ = heroPanels_[0]->getContentSize().width;
  if (nextButton_) {
    CommonAction::runHorizonMove(nextButton_, kNextButtonSwing);
    nextButton_->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
      onTouchNextButton(sender, static_cast<int>(type));
    });
  }
  hideNextButton();
  if (features_.pauseWindow) loadPauseUI();
  if (autoButton_) {
    autoButton_->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
      onTouchAutoButtonEvent(sender, static_cast<int>(type));
    });
  }
  if (pauseButton_) {
    pauseButton_->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
      onTouchPauseButtonEvent(sender, static_cast<int>(type));
    });
  }
  return true;
}

// Assigns heroes to panels in the order given and fills panels_, the map through which every later
// bar and portrait call finds its widgets by hero id. Null entries are skipped and unused panels
// hidden.
void FightUILayer::initFightUI(const std::vector<HeroModel*>& heros) {
  // The bars are children of the layout's panels, so clearing the map alone would leave the old
  // ones on screen beneath the new.
  for (auto& [id, panel] : panels_) {
    if (panel.hp) panel.hp->removeFromParent();
    if (panel.energy) panel.energy->removeFromParent();
  }
  panels_.clear();
  heroIds_.clear();
  if (features_.guideHooks) UINewBee::getInstance()->clearSevenNewbeeIcon();
  std::vector<HeroModel*> shown;  // one panel per hero, at most five
  for (HeroModel* hero : heros) {
    if (!hero) continue;
    // panels_ has one entry per hero id, so a second unit of the same hero would overwrite the
    // first one's bars. The first unit wins and supplies level, star and colour.
    bool seen =
        std::any_of(shown.begin(), shown.end(), [hero](HeroModel* h) { return h->heroId == hero->heroId; });
    if (!seen && shown.size() < heroPanels_.size()) shown.push_back(hero);
  }
  // Half the width of the unused panels. With three heroes and panels 100 wide this is (5 - 3) *
  // 100 * 0.5 = 100, and each shown panel moves left by that much; five heroes give 0 and no move.
  const float offset = (kPanelCount - static_cast<float>(shown.size())) * panelWidth_ * 0.5f;
  for (size_t i = 0; i < heroPanels_.size(); ++i) {
    Widget* heroPanel = heroPanels_[i];
    if (i >= shown.size()) {
      heroPanel->setVisible(false);
      continue;
    }
    // The touch callback captures this copied id rather than the HeroModel pointer, so a later tap
    // does not depend on the model still existing.
    const int heroId = shown[i]->heroId;
    HeroPanel panel;
    Widget* portrait = Helper::seekWidgetByName(heroPanel, "panel");
    if (portrait) {
      const HeroModel* unit = shown[i];
      TouchHero* head = TouchHero::create(heroId, unit->level, unit->star, unit->color);
      engine::Size size = portrait->getContentSize();
      head->setIconSize(size);
      head->setPosition(0, 0);  // anchored at its lower-left corner
      if (features_.portraitTouch) {
        head->addTouchEventCallFunc([this, heroId](TouchHero*, engine::Ref* sender, TouchEventType type) {
          onTouchButtonEvent(heroId, sender, static_cast<int>(type));
        });
      }
      portrait->addChild(head);
      panel.portrait = portrait;
      if (features_.guideHooks) UINewBee::getInstance()->getNewbeeSevenIcon(head);
    }
    if (Widget* hp = Helper::seekWidgetByName(heroPanel, "hp_panel")) {
      panel.hp = FightHelper::createHpBar(hp->getContentSize());
      if (panel.hp) hp->addChild(panel.hp);
    }
    if (Widget* energy = Helper::seekWidgetByName(heroPanel, "energy_panel")) {
      panel.energy = FightHelper::createEnergyBar(energy->getContentSize());
      if (panel.energy) {
        // The energy bar starts empty; the blood bar keeps whatever percentage createHpBar gave
        // it.
        panel.energy->setPercentage(0);
        energy->addChild(panel.energy);
      }
    }
    if (offset > 0) heroPanel->setPosition(heroPanel->getPositionX() - offset, heroPanel->getPositionY());
    heroPanel->setVisible(true);
    // The entry is stored even if the portrait or a bar could not be made. Those members stay
    // null, and the getters and bar methods cope with that.
    panels_[heroId] = panel;
    heroIds_.push_back(heroId);
  }
}

// Null means either an unknown hero or a hero without this bar, so callers need a single test.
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

void FightUILayer::setTurn(int turn) {
  turnText_ = std::to_string(turn);
  if (countLabel_) countLabel_->setString(turnText_);
}

void FightUILayer::setMaxTurn(int maxTurn) {
  limitText_ = std::to_string(maxTurn);
  if (limitLabel_) limitLabel_->setString(limitText_);
}

// Restarts the countdown from kWaveSeconds. The direct call shows the full time at once and takes
// off the first second, then the timer ticks once a second. Starting from 90, the label reads
// 01:30 immediately, 01:29 after one second and 00:00 after 90 seconds, when the wave's time ends.
void FightUILayer::resetTime() {
  stopTime();
  secondsLeft_ = kWaveSeconds;
  refreshTimeText(0);
  schedule([this](float dt) { refreshTimeText(dt); }, 1.0f, kTimerKey);
}

// Counts calls and ignores the elapsed time passed in. The text is written before the decrement,
// so 75 shows as 01:15 and leaves 74 for the next tick. The value 0 is still displayed, and the
// same call then drops to -1 and ends the time.
void FightUILayer::refreshTimeText(float) {
  if (timePaused_) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", secondsLeft_ / 60, secondsLeft_ % 60);
  timeText_ = text;
  if (timeLabel_) timeLabel_->setString(timeText_);
  --secondsLeft_;
  if (secondsLeft_ < 0) {
    // The timer is removed before the battle layer is told. If its handler calls resetTime, the
    // new timer survives; stopping afterwards would cancel it.
    stopTime();
    if (fightLayer_) fightLayer_->onTimeEnded();
  }
}

void FightUILayer::stopTime() { unschedule(kTimerKey); }

bool FightUILayer::isTimerRunning() const { return isScheduled(kTimerKey); }

// Both steps matter: pause() holds back the scheduled ticks, while the flag also blocks the direct
// call that resetTime makes outside the scheduler. secondsLeft_ is kept, so resumeTime carries on
// from the same second.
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

void FightUILayer::showNextButton() {
  // The flag records the requested state even when the layout has no such button; the other show
  // and hide methods do the same.
  nextShown_ = true;
  if (nextButton_) nextButton_->setVisible(true);
  // Guide step 72 belongs to the button appearing, and step 73 is sent from onTouchNextButton when
  // it is pressed.
  if (features_.guideHooks && nextButton_) UINewBee::getInstance()->doNewbeeSeven(72, nextButton_);
}

void FightUILayer::hideNextButton() {
  nextShown_ = false;
  if (nextButton_) nextButton_->setVisible(false);
}

void FightUILayer::showAutoButton() {
  autoShown_ = true;
  if (autoButton_) autoButton_->setVisible(true);
}

void FightUILayer::hideAutoButton() {
  autoShown_ = false;
  if (autoButton_) autoButton_->setVisible(false);
}

// Creates the pause window once, hidden, and routes its two buttons to this layer's handlers.
// Showing and hiding later only toggle visibility, so the callbacks stay connected.
void FightUILayer::loadPauseUI() {
  pauseUI_ = UIPauseFight::create();
  pauseShown_ = false;
  if (!pauseUI_) return;  // logged; the pause button then only freezes
  pauseUI_->setVisible(false);
  addChild(pauseUI_, kPauseUIZOrder);
  pauseUI_->setExitCallback([this](engine::Ref* sender, TouchEventType type) {
    onTouchExitButton(sender, static_cast<int>(type));
  });
  pauseUI_->setResumeCallback([this](engine::Ref* sender, TouchEventType type) {
    onTouchResumeButton(sender, static_cast<int>(type));
  });
}

void FightUILayer::showPauseUI() {
  pauseShown_ = true;
  if (pauseUI_) pauseUI_->setVisible(true);
}

void FightUILayer::hidePauseUI() {
  pauseShown_ = false;
  if (pauseUI_) pauseUI_->setVisible(false);
}

// ---------------------------------------------------------------------------
// Bars and portraits
// ---------------------------------------------------------------------------

void FightUILayer::animateBar(engine::ProgressTimer* bar, double percent) {
  if (!bar) return;
  // A bar still moving from an earlier change must stop first, or two actions would set its
  // percentage at once. The new one starts from what is displayed: a bar halted at 65 on its way
  // from 80 to 50 runs from 65 to 30 if 30 is now asked for.
  bar->stopAllActions();
  bar->runAction(
      engine::ProgressFromTo::create(kBarSeconds, bar->getPercentage(), static_cast<float>(percent)));
}

void FightUILayer::refreshBloodBar(int heroId, double percent) {
  auto it = panels_.find(heroId);
  if (it == panels_.end()) return;
  // A hero with no blood left also loses its energy display. Going through refreshEnergyBar
  // removes the full-energy effect too, and it works even if the blood bar is missing.
  if (percent == 0) refreshEnergyBar(heroId, 0);
  animateBar(it->second.hp, percent);
}

void FightUILayer::refreshEnergyBar(int heroId, double percent) {
  auto it = panels_.find(heroId);
  if (it == panels_.end() || !it->second.energy) return;
  engine::ProgressTimer* bar = it->second.energy;
  animateBar(bar, percent);
  if (!features_.energyFullEffect) return;
  // The tagged child itself marks that the effect is showing, so repeated calls at 100 do not
  // stack copies, and any value below 100 removes it. The effect appears at once, while the bar
  // may still be moving towards full.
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
  // The highlight's tag doubles as the lit state: a portrait already lit returns here, so neither
  // the light nor the sound is repeated. A share below 100 is ignored and does not remove an
  // existing light; notEnableHeroBtn does that.
  if (!portrait || percent < 100 || portrait->getChildByTag(kHighlightTag)) return;
  if (FightArmatureNode* light = FightHelper::playSkillHighlight()) {
    engine::Size size = portrait->getContentSize();
    light->setPosition(size.width * 0.5f, size.height * 0.5f);
    portrait->addChild(light, 2, kHighlightTag);
  }
  if (features_.highlightSound) SoundManager::getInstance()->playEnergyFullMusic();
}

void FightUILayer::notEnableHeroBtn(int heroId) {
  engine::Node* portrait = getPortrait(heroId);
  // Removing the tagged light also lets the next enableHeroBtn light the portrait and play its
  // sound again.
  if (portrait && portrait->getChildByTag(kHighlightTag)) portrait->removeChildByTag(kHighlightTag);
}

// ---------------------------------------------------------------------------
// Touch handlers
// ---------------------------------------------------------------------------

bool FightUILayer::isEnded(TouchType type) { return type == static_cast<int>(TouchEventType::ENDED); }

void FightUILayer::onTouchButtonEvent(int heroId, engine::Ref*, TouchType type) {
  // portraitTouchEnabled_ is tested at every tap and so can switch portraits off during a battle,
  // whereas features_.portraitTouch decides in initFightUI whether the callback is attached at
  // all.
  if (!portraitTouchEnabled_ || !isEnded(type) || !fightLayer_) return;
  // The battle layer decides whether the skill may start; the press effect plays only when it
  // accepts.
  if (fightLayer_->onTouchSkillButton(heroId)) FightHelper::playPressDownSkillAction(getPortrait(heroId));
}

void FightUILayer::onTouchPauseButtonEvent(engine::Ref*, TouchType type) {
  if (!isEnded(type)) return;
  SoundManager::getInstance()->playClickMusic();
  // The pause window is not opened here. The battle layer receives the request, and showPauseUI is
  // a separate call.
  if (fightLayer_) fightLayer_->onTouchPauseButtonEvent();
}

void FightUILayer::onTouchNextButton(engine::Ref*, TouchType type) {
  if (!isEnded(type)) return;
  SoundManager::getInstance()->playClickMusic();
  if (features_.guideHooks && nextButton_) UINewBee::getInstance()->doNewbeeSeven(73, nextButton_);
  if (fightLayer_) fightLayer_->onTouchNextButtonEvent();
}

void FightUILayer::onTouchAutoButtonEvent(engine::Ref*, TouchType type) {
  if (!isEnded(type) || !fightLayer_) return;
  SoundManager::getInstance()->playClickMusic();
  // The new state is derived from the battle's own setting, not from the button's look, so a
  // change made elsewhere cannot leave the toggle reversed. With auto fight on, a press gives
  // false, clears the highlight and switches it off.
  bool on = !fightLayer_->isAutoFight();
  autoHighlighted_ = on;
  if (autoButton_) autoButton_->setHighlighted(on);
  fightLayer_->setAutoFight(on);
}

void FightUILayer::onTouchExitButton(engine::Ref*, TouchType type) {
  // Leaving, like resuming below, is passed on to the battle layer; without one the press does
  // nothing, and neither handler hides the pause window itself.
  if (isEnded(type) && fightLayer_) fightLayer_->onTouchExitButtonEvent();
}

void FightUILayer::onTouchResumeButton(engine::Ref*, TouchType type) {
  if (isEnded(type) && fightLayer_) fightLayer_->onTouchResumeButtonEvent();
}
