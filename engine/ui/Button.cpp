#include "engine/ui/Button.h"

#include "engine/ui/UIResources.h"

namespace engine {
namespace ui {

Button* Button::create() { return finishCreate(new Button(), &Button::init); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  Button* b = create();
  if (b) b->loadTextures(normal, pressed, disabled);
  return b;
}

bool Button::init() {
  if (!Widget::init()) return false;
  ignoreSize_ = true;
  setTouchEnabled(true);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& path) {
  normal_ = path;
  imageSize(path, "Button");
  updateContentSizeFromRenderer();
}

void Button::loadTexturePressed(const std::string& path) {
  pressed_ = path;
  imageSize(path, "Button");
}

void Button::loadTextureDisabled(const std::string& path) {
  disabled_ = path;
  imageSize(path, "Button");
}

Button::State Button::getState() const {
  if (!isEnabled() || !isBright()) return State::DISABLED;
  return isHighlighted() ? State::PRESSED : State::NORMAL;
}

const std::string& Button::getDisplayedImage() const {
  switch (getState()) {
    case State::PRESSED:
      return pressed_.empty() ? normal_ : pressed_;
    case State::DISABLED:
      return disabled_.empty() ? normal_ : disabled_;
    default:
      return normal_;
  }
}

Size Button::getVirtualRendererSize() const { return imageSize(normal_, "Button"); }

Widget* Button::createCloneInstance() { return Button::create(); }

void Button::copySpecialProperties(Widget* model) {
  auto* b = dynamic_cast<Button*>(model);
  if (!b) return;
  normal_ = b->normal_;
  pressed_ = b->pressed_;
  disabled_ = b->disabled_;
  title_ = b->title_;
  titleFont_ = b->titleFont_;
  titleFontSize_ = b->titleFontSize_;
  titleColor_ = b->titleColor_;
  pressedAction_ = b->pressedAction_;
}

}  // namespace ui
}  // namespace engine
