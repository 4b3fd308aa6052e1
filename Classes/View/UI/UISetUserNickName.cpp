/*
 * Lets the player type or draw a nickname and sends it to the server. onTouchYes checks the
 * length, locks the dialog with busy_ and the disabled button, and sends the request; release
 * undoes that lock on either outcome. On success the pool and onChanged come first, and the
 * dialog's own part follows only if it still exists.
 */
#include "View/UI/UISetUserNickName.h"

#include "App/Log.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Sound/SoundManager.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/TextField.h"

namespace {
constexpr const char* kLayout = "change_name.json";
}

UISetUserNickName* UISetUserNickName::create(std::function<void()> onChanged) {
  auto* dialog = new UISetUserNickName();
  // Set before finishCreate, which runs init, so the dialog is complete by then.
  dialog->onChanged_ = std::move(onChanged);
  return engine::finishCreate(dialog, &UISetUserNickName::init);
}

bool UISetUserNickName::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UISetUserNickName");
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  field_ = widgetkit::find(root_, "Text_Field", "UISetUserNickName");
  yesButton_ = widgetkit::find(root_, "yes_button", "UISetUserNickName");
  if (Widget* random = widgetkit::find(root_, "change_name_button", "UISetUserNickName")) {
    random->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchRandom(s, t); });
  }
  if (yesButton_) {
    yesButton_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchYes(s, t); });
  }
  if (Widget* no = widgetkit::find(root_, "no_button", "UISetUserNickName")) {
    no->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchNo(s, t); });
  }
  return true;
}

void UISetUserNickName::onTouchRandom(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  // The cast fails for a missing field or one of another type, and the tap then changes nothing.
  if (auto* field = dynamic_cast<engine::ui::TextField*>(field_)) {
    field->setString(LogicHelper::getInstance()->getRandomNick());
  }
}

void UISetUserNickName::onTouchYes(engine::Ref*, TouchEventType type) {
  // A tap while a request is under way is ignored.
  if (type != TouchEventType::ENDED || busy_) return;
  SoundManager::getInstance()->playClickMusic();
  auto* field = dynamic_cast<engine::ui::TextField*>(field_);
  // Without a usable field the name is empty and is refused by the length check.
  const std::string name = field ? field->getString() : std::string();
  // counted in bytes: two Chinese characters are long enough
  if (name.size() <= kShortestRefused) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(16));
    return;
  }
  busy_ = true;
  if (yesButton_) yesButton_->setEnabled(false);
  std::weak_ptr<const void> guard = owner_.guard();
  // The callback keeps its own copy, because onChanged_ goes away with the dialog.
  std::function<void()> onChanged = onChanged_;
  NetModifyName request;
  // Not guarded as a whole: the server has the name now, so the pool takes
  // it even when the dialog was closed meanwhile; only the dialog's own part
  // waits for the dialog.
  request.addCallFunc([this, guard, name, onChanged] {
    UserPool::getInstance()->nickname = name;
    if (onChanged) onChanged();
    if (guard.expired()) return;
    // Released before closing, so no member is touched once close() has been called.
    release();
    close();
  });
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        release();
        return false;  // the standard tips ("昵称非法或长度错误", "昵称重复")
      },
      guard);
  request.doMofifyName(name);
}

void UISetUserNickName::onTouchNo(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playCancleMusic();
  // This also works while a request is pending; a success that arrives later still stores the
  // name.
  close();
}

void UISetUserNickName::release() {
  busy_ = false;
  if (yesButton_) yesButton_->setEnabled(true);
}

void UISetUserNickName::close() { UIManager::getInstance()->closeUIWithMask(this, true); }
