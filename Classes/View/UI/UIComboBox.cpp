/*
 * Runs the city's fold-out menu: a pull button, five entries and a mask that closes the menu when
 * touched. open and close animate the vertical scale and change open_ only when the animation
 * ends, while openNow and closeNow set the final state at once. All four stop the action tagged
 * kMenuActionTag first, so one change replaces another. Entries respond only while open_ is true
 * and take their windows from the functions registered in CityScreens.
 */
#include "View/UI/UIComboBox.h"

#include <string>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Sound/SoundManager.h"
#include "View/UI/CityScreens.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Action.h"
#include "engine/core/ActionEase.h"

namespace {
constexpr const char* kLayout = "city_right.json";
constexpr int kMenuActionTag = 20;
}  // namespace

UIComboBox* UIComboBox::create() { return engine::finishCreate(new UIComboBox(), &UIComboBox::init); }

bool UIComboBox::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UIComboBox");
  mask_ = UIMask::createBlank();
  mask_->setVisible(false);
  mask_->setTouchCallFunc([this](UIMask*, engine::Touch*, engine::Event*) { close(); });
  addChild(mask_, 0);
  root_ = widgetkit::loadInto(this, kLayout, 1);
  if (root_ == nullptr) return false;
  root_->setTouchEnabled(false);
  menu_ = widgetkit::find(root_, "city_right_bg_panel", "UIComboBox");
  pullButton_ = widgetkit::find(root_, "right_button_down", "UIComboBox");
  if (pullButton_) {
    pullButton_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchPull(s, t); });
  }
  for (int i = 0; i < 5; ++i) {
    // Layout names and button numbers count from 1, the array from 0: city_right_3_button is
    // buttons_[2] and reports number 3.
    buttons_[i] = widgetkit::find(root_, "city_right_" + std::to_string(i + 1) + "_button", "UIComboBox");
    if (buttons_[i]) {
      const int number = i + 1;
      buttons_[i]->addTouchEventListener(
          [this, number](engine::Ref*, TouchEventType t) { onTouchButton(number, t); });
    }
  }
  UINewBee* guide = UINewBee::getInstance();
  // The guide is handed the buttons only after the lookups above have filled them in.
  guide->getNewbeeEightIcon(pullButton_);
  guide->getNewbeeEightHeroBtn(buttons_[0]);
  guide->getNewbeeTaskBtn(buttons_[3]);
  // starts closed
  open_ = true;
  // Sets scale, mask and highlight together without an animation, so the menu is not seen folding
  // up on entry.
  closeNow();
  return true;
}

engine::ui::Widget* UIComboBox::getButton(int number) const {
  return number >= 1 && number <= 5 ? buttons_[number - 1] : nullptr;
}

// open_ stays false for the 0.6 s of the animation. Until it ends the entries ignore taps, close
// returns at once, and another pull starts the opening again.
void UIComboBox::open() {
  if (open_ || menu_ == nullptr) return;
  if (pullButton_) pullButton_->setHighlighted(false);
  if (!UIManager::getInstance()->isUICacheEmpty()) mask_->setVisible(true);
  // A repeated call replaces the running opening, so two scale actions never work on the menu
  // together.
  menu_->stopActionByTag(kMenuActionTag);
  auto* scale = engine::EaseElasticOut::create(engine::ScaleTo::create(0.6f, 1.0f, 1.0f), 0.6f);
  auto* action = engine::Sequence::create(scale, engine::CallFunc::create([this] { open_ = true; }));
  action->setTag(kMenuActionTag);
  menu_->runAction(action);
}

// Only the height shrinks, to 0 in 0.1 s. open_ and the mask hold until the callback, so an entry
// tapped during the fold still works.
void UIComboBox::close() {
  if (!open_ || menu_ == nullptr) return;
  if (pullButton_) pullButton_->setHighlighted(true);
  menu_->stopActionByTag(kMenuActionTag);
  auto* action =
      engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.0f, 0.0f), engine::CallFunc::create([this] {
                                 mask_->setVisible(false);
                                 open_ = false;
                               }));
  action->setTag(kMenuActionTag);
  menu_->runAction(action);
}

void UIComboBox::openNow() {
  if (menu_ == nullptr) return;
  // A close may still be running; if it went on, its callback would hide the mask and clear open_
  // after this call had set them.
  menu_->stopActionByTag(kMenuActionTag);
  if (pullButton_) pullButton_->setHighlighted(false);
  mask_->setVisible(!UIManager::getInstance()->isUICacheEmpty());
  menu_->setScale(1.0f, 1.0f);
  open_ = true;
}

void UIComboBox::closeNow() {
  if (menu_ == nullptr) return;
  // The reverse case: an opening left running would unfold the menu again and set open_ to true at
  // its end.
  menu_->stopActionByTag(kMenuActionTag);
  if (pullButton_) pullButton_->setHighlighted(true);
  menu_->setScale(1.0f, 0.0f);
  mask_->setVisible(false);
  open_ = false;
}

void UIComboBox::onTouchPull(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  if (open_) {
    close();
    return;
  }
  // The guide is told only when the pull opens the menu, not when it closes it, and before the
  // animation starts.
  UINewBee::getInstance()->doNewbeeEight(81, pullButton_);
  UINewBee::getInstance()->doNewbeeTask(211, pullButton_);
  open();
}

// A null window is logged and changes nothing else: the menu stays open and the user's head info
// stays visible.
void UIComboBox::pushWindow(engine::Node* window, const char* what) {
  if (window == nullptr) {
    Log::autoLog("UIComboBox: %s could not be opened; staying in the city", what);
    return;
  }
  // Closed without animation, so the menu is already folded when the new window comes up and when
  // the player returns from it.
  closeNow();
  UIManager::getInstance()->pushUI(window, 1, true);
  GameLayer::getInstance()->hideUserHeadInfo();
}

void UIComboBox::onTouchButton(int number, TouchEventType type) {
  // Besides a closed menu, this also ignores taps while the opening animation runs.
  if (type != TouchEventType::ENDED || !open_) return;
  SoundManager::getInstance()->playClickMusic();
  if (number == 1) UINewBee::getInstance()->doNewbeeEight(83, buttons_[0]);
  if (number == 4) UINewBee::getInstance()->doNewbeeTask(213, buttons_[3]);
  CityScreens& screens = cityScreens();
  // An unregistered factory gives null, which pushWindow logs in the same way as a window that
  // failed to build.
  auto make = [](const CityScreens::Factory& f) { return f ? f() : nullptr; };
  // Openers return no window, so only a missing one can be noticed here. Entries 4 and 5 use this
  // path, which neither folds the menu nor hides the head info, unlike pushWindow for 1 to 3.
  auto open = [](const CityScreens::Opener& opener, const char* what) {
    if (opener) {
      opener();
    } else {
      Log::autoLog("UIComboBox: %s could not be opened; staying in the city", what);
    }
  };
  switch (number) {
    case 1:
      pushWindow(make(screens.hero), "the hero list");
      break;
    case 2:
      pushWindow(make(screens.bag), "the bag");
      break;
    case 3:
      pushWindow(make(screens.combine), "crafting");
      break;
    case 4:
      open(screens.openTask, "the task window");
      break;
    case 5:
      open(screens.openActivity, "the daily activities");
      break;
    default:
      break;
  }
}
