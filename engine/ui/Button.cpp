/*
 * Stores the button's image paths and title, works out its state, and draws the matching image
 * with the title on top. The load methods keep a path and call imageSize() on it; draw() asks
 * getDisplayedImage(), which asks getState(), so the look is worked out afresh on each draw and no
 * state change has to be announced. For a clone, createCloneInstance() gives a plain button and
 * copySpecialProperties() fills it in.
 */
#include "engine/ui/Button.h"

#include "engine/core/TrueTypeText.h"
#include "engine/ui/UIResources.h"

namespace engine {
namespace ui {

Button* Button::create() { return finishCreate(new Button(), &Button::init); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  Button* b = create();
  if (b) b->loadTextures(normal, pressed, disabled);
  return b;
}

// Defined here, where TrueTypeText is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete titleText_.
Button::~Button() = default;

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
  // Set before the size update, because getVirtualRendererSize() measures normal_.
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
  // Tested before the highlight, so a button disabled while held shows DISABLED, not PRESSED.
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

// Measures the normal image in every state, so a pressed picture of another size is fitted to the
// button instead of resizing it.
Size Button::getVirtualRendererSize() const { return imageSize(normal_, "Button"); }

void Button::draw() {
  Renderer* r = Renderer::active();
  if (!r) return;
  Rect dest(Vec2::ZERO, getContentSize());
  look_.draw(*r, this, getDisplayedImage(), dest);
  if (title_.empty()) return;
  // Created on the first draw that has a title, then reused; a button without one never allocates
  // it.
  if (!titleText_) titleText_ = std::make_unique<TrueTypeText>();
  TextStyle style;
  style.font = titleFont_;
  style.fontSize = titleFontSize_;
  style.hAlignment = TextHAlignment::CENTER;
  style.vAlignment = TextVAlignment::CENTER;
  const Color4B base(titleColor_, 255);
  titleText_->draw(*r, title_, style, dest, Renderer::colorOf(this, Fill::Texture, base));
}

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
  look_.scale9 = b->look_.scale9;
  look_.capInsets = b->look_.capInsets;
}

}  // namespace ui
}  // namespace engine
