/*
 * Builds a hero head from the icon named in the hero table, and keeps portrait, optional frame and
 * widget at one size when resized.
 */
#include "View/Widget/TouchHead.h"

#include "App/GlobalFunc.h"
#include "Data/DB/HeroDB.h"
#include "View/Widget/WidgetKit.h"

TouchHead* TouchHead::createHead(int heroId) {
  return engine::finishCreate(new TouchHead(), &TouchHead::initWith, heroId, true);
}

TouchHead* TouchHead::createHead(int heroId, bool) {
  return engine::finishCreate(new TouchHead(), &TouchHead::initWith, heroId, false);
}

bool TouchHead::initWith(int heroId, bool withFrame) {
  if (!engine::ui::Widget::init()) return false;
  portrait_ = widgetkit::image(GlobalFunc::getFormatIconPath_String("hero/%s", HeroDB(heroId).getIcon()));
  addChild(portrait_);
  if (withFrame) {
    frame_ = widgetkit::image(GlobalFunc::getFormatIconPath_String("common/%s", "velto_bg.png"));
    addChild(frame_);
  }
  setAnchorPoint(engine::Vec2(0, 0));
  setTouchEnabled(false);
  // The widget takes the portrait's size; the frame keeps its own until setHeadSize is called.
  widgetkit::resize(this, portrait_->getContentSize());
  return true;
}

void TouchHead::setHeadSize(const engine::Size& size) {
  widgetkit::resize(portrait_, size);
  if (frame_ != nullptr) widgetkit::resize(frame_, size);
  widgetkit::resize(this, size);
}

void TouchHead::addTouchEventCallFunc(TouchCallback callback) {
  callback_ = std::move(callback);
  setTouchEnabled(true);
  addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // The stored callback is looked up at each touch, so a later one replaces it, and an empty one
    // is skipped.
    if (callback_) callback_(this, sender, type);
  });
}
