#include "View/Widget/Dialog.h"

#include "App/Log.h"
#include "Sound/SoundManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/Button.h"

Dialog* Dialog::create() { return engine::finishCreate(new Dialog(), &Dialog::init); }

bool Dialog::init() {
  if (!engine::ui::Widget::init()) return false;
  layout_ = widgetkit::load("diamond_no.json");
  if (layout_ == nullptr) return false;
  UIMask* mask = UIMask::createBlank();
  addChild(mask);
  mask->addChild(layout_);
  label_ = widgetkit::find(layout_, "pin_info_1_label", "Dialog");
  noButton_ = widgetkit::find(layout_, "no_button", "Dialog");
  yesButton_ = widgetkit::find(layout_, "yes_button", "Dialog");
  if (noButton_ != nullptr) {
    noButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      if (type == engine::ui::Widget::TouchEventType::ENDED) onNegative();
    });
  }
  if (yesButton_ != nullptr) {
    yesButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      if (type == engine::ui::Widget::TouchEventType::ENDED) onPositive();
    });
  }
  return true;
}

void Dialog::setContentText(const char* text) { widgetkit::setText(label_, text ? text : ""); }

void Dialog::setTitleText(const char* text) { widgetkit::setText(label_, text ? text : ""); }

void Dialog::setPositiveBtnText(const char* text) {
  if (auto* b = dynamic_cast<engine::ui::Button*>(yesButton_)) b->setTitleText(text ? text : "");
}

void Dialog::setNegativeBtnText(const char* text) {
  if (auto* b = dynamic_cast<engine::ui::Button*>(noButton_)) b->setTitleText(text ? text : "");
}

void Dialog::setContentSize(const engine::Size& size) {
  // Before the layout exists this is the widget's own sizing.
  if (label_ == nullptr) {
    engine::ui::Widget::setContentSize(size);
    return;
  }
  widgetkit::resize(label_, size);
}

void Dialog::setContentHeightByPower(int n) {
  if (label_ == nullptr) return;
  engine::Size size = label_->getContentSize();
  widgetkit::resize(label_, engine::Size(size.width, size.height * static_cast<float>(n)));
}

void Dialog::setCallback(DialogCallback* callback, int tag) {
  callback_ = callback;
  tag_ = tag;
}

void Dialog::onNegative() {
  engine::RefPtr<Dialog> self(this);  // the callback may close windows
  SoundManager::getInstance()->playCancleMusic();
  if (callback_ != nullptr) callback_->onNegativeClick(tag_);
  dismiss();
}

void Dialog::onPositive() {
  engine::RefPtr<Dialog> self(this);
  SoundManager::getInstance()->playClickMusic();
  if (callback_ != nullptr) callback_->onPositiveClick(tag_);
  dismiss();
}

void Dialog::onBack() { onNegative(); }

void Dialog::dismiss() {
  if (getParent() != nullptr) removeFromParent();
}
