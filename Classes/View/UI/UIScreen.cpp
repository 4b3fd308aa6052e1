/*
 * Holds what layout windows have in common: loading, lookup by name, taps, closing and requests.
 * initScreen has to succeed before the rest is used, because lookups search layout_ and log under
 * owner_. Code that may close the window holds a reference to it while it runs, and a single latch
 * covers all requests sent through sendLatched.
 */
#include "View/UI/UIScreen.h"

#include "App/Log.h"
#include "View/Widget/UIManager.h"
#include "engine/base/Ref.h"

engine::ui::Widget* UIScreen::part(const std::string& name) const {
  return widgetkit::find(layout_, name, owner_.c_str());
}

bool UIScreen::initScreen(const char* file, const char* owner) {
  owner_ = owner;
  if (!BaseUI::init()) return false;
  layout_ = widgetkit::load(file);
  if (layout_ == nullptr) {
    Log::autoLog("%s: cannot load %s", owner, file);
    return false;
  }
  addChild(layout_);
  // placed by its lower-left corner, like the layout inside it
  setAnchorPoint(engine::Vec2(0, 0));
  widgetkit::resize(this, layout_->getContentSize());
  setName(owner);
  return true;
}

void UIScreen::onTap(engine::ui::Widget* widget, std::function<void()> action, widgetkit::Sound sound) {
  widgetkit::onTouchEnded(
      widget,
      [this, action = std::move(action)] {
        engine::RefPtr<UIScreen> keep(this);
        action();
      },
      sound);
}

void UIScreen::closeWindow() {
  engine::RefPtr<UIScreen> keep(this);
  // With a handler set, taking the window off the screen is left entirely to that handler.
  if (closeHandler_) {
    // the handler may release this window; it runs from a copy
    std::function<void()> handler = closeHandler_;
    handler();
  } else if (getParent() != nullptr) {
    removeFromParent();
  }
}

void UIScreen::showOnMask(int zOrder) {
  // Replaces a handler set earlier, so closeWindow now ends in close().
  setCloseHandler([this] { close(); });
  UIManager::getInstance()->showBaseUIWithMask(this, zOrder);
}

bool UIScreen::sendLatched(NetBase& request, const std::function<void()>& send,
                           std::function<void()> onSuccess, std::function<bool()> onFailure) {
  if (sending_) return false;
  // Set before send(), so a reply that came during the call could still open the latch; set
  // afterwards, it would stay shut.
  sending_ = true;
  request.addCallFunc(
      [this, onSuccess = std::move(onSuccess)] {
        // Opened first, so onSuccess may send the next request itself.
        sending_ = false;
        if (onSuccess) onSuccess();
      },
      guard());
  request.addFailedCallFunc(
      [this, onFailure = std::move(onFailure)](int, const std::string&) {
        sending_ = false;
        return onFailure ? onFailure() : false;
      },
      guard());
  send();
  return true;
}
