/*
 * Shows the pause window with its exit, resume and sound buttons. The window does not leave or
 * resume the battle itself: it plays a sound and hands the touch to a callback set from outside.
 * The sound button is handled here, with musicOn_, the two labels and the SoundManager changed
 * together.
 */
#include "Fight/UIPauseFight.h"

#include "App/Log.h"
#include "Sound/SoundManager.h"
#include "engine/ui/LayoutReader.h"

namespace {
constexpr const char* kLayout = "pause_battle.json";
}

UIPauseFight* UIPauseFight::create() { return engine::finishCreate(new UIPauseFight(), &UIPauseFight::init); }

bool UIPauseFight::init() {
  if (!engine::ui::Widget::init()) return false;
  root_ = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(kLayout);
  if (!root_) {
    Log::autoLog("UIPauseFight: cannot load %s", kLayout);
    return false;
  }
  addChild(root_);
  setContentSize(root_->getContentSize());
  using engine::ui::Helper;
  if (Widget* back = Helper::seekWidgetByName(root_, "back_button")) {
    // Each touch phase is passed on along with its type, so the callback has to pick the phase it
    // acts on. Without a callback only the sound plays.
    back->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
      SoundManager::getInstance()->playCancleMusic();
      if (exitCallback_) exitCallback_(sender, type);
    });
  }
  if (Widget* resume = Helper::seekWidgetByName(root_, "continue_button")) {
    resume->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
      SoundManager::getInstance()->playClickMusic();
      if (resumeCallback_) resumeCallback_(sender, type);
    });
  }
  voiceButton_ = Helper::seekWidgetByName(root_, "open_voice_button");
  openLabel_ = Helper::seekWidgetByName(root_, "voice_open_label");
  closedLabel_ = Helper::seekWidgetByName(root_, "voice_closed_label");
  if (voiceButton_) {
    voiceButton_->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { onTouchVoiceBtn(sender, type); });
  }
  // Comes after the widget lookups, because it sets the labels and the button to match the current
  // music state.
  initMusic();
  return true;
}

// Goes through openMusic or closeMusic rather than setting musicOn_ alone, so the labels start out
// in agreement with the SoundManager.
void UIPauseFight::initMusic() {
  if (SoundManager::getInstance()->isMusicOpen()) {
    openMusic();
  } else {
    closeMusic();
  }
}

void UIPauseFight::openMusic() {
  musicOn_ = true;
  if (openLabel_) openLabel_->setVisible(true);
  if (closedLabel_) closedLabel_->setVisible(false);
  if (voiceButton_) voiceButton_->setHighlighted(false);
  SoundManager::getInstance()->openMusic();
}

// The mirror of openMusic: the closed label replaces the open one, and the highlighted button look
// stands for music off.
void UIPauseFight::closeMusic() {
  musicOn_ = false;
  if (openLabel_) openLabel_->setVisible(false);
  if (closedLabel_) closedLabel_->setVisible(true);
  if (voiceButton_) voiceButton_->setHighlighted(true);
  SoundManager::getInstance()->closeMusic();
}

void UIPauseFight::onTouchVoiceBtn(engine::Ref*, TouchEventType type) {
  // One tap sends several phases; acting on ENDED alone makes it switch once. With music on, a tap
  // runs closeMusic and musicOn_ becomes false, so the next tap opens it again.
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  if (musicOn_) {
    closeMusic();
  } else {
    openMusic();
  }
}
