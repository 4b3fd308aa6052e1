/*
 * Draws a picture, a partly filled bar and a check box, each from stored image paths. In all
 * three, loading stores the path first and then updates the content size, which rests on
 * getVirtualRendererSize() measuring that stored path. Drawing does nothing without an active
 * renderer and reads the current fields each time, so setters need no redraw call. Only CheckBox
 * handles touches here: the end of a touch flips its selection and then tells the listener.
 */
#include "engine/ui/ImageView.h"

#include "engine/input/Touch.h"
#include "engine/ui/UIResources.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() { return finishCreate(new ImageView(), &ImageView::init); }

ImageView* ImageView::create(const std::string& image) {
  ImageView* v = create();
  if (v) v->loadTexture(image);
  return v;
}

bool ImageView::init() {
  if (!Widget::init()) return false;
  ignoreSize_ = true;
  return true;
}

void ImageView::loadTexture(const std::string& image) {
  image_ = image;
  imageSize(image, "ImageView");
  updateContentSizeFromRenderer();
}

Size ImageView::getVirtualRendererSize() const { return imageSize(image_, "ImageView"); }

void ImageView::draw() {
  if (Renderer* r = Renderer::active()) {
    look_.draw(*r, this, image_, Rect(Vec2::ZERO, getContentSize()));
  }
}

Widget* ImageView::createCloneInstance() { return ImageView::create(); }

void ImageView::copySpecialProperties(Widget* model) {
  // A null model or one of another type fails the cast and leaves this widget as it was.
  if (auto* v = dynamic_cast<ImageView*>(model)) {
    image_ = v->image_;
    look_.scale9 = v->look_.scale9;
    look_.capInsets = v->look_.capInsets;
  }
}

LoadingBar* LoadingBar::create() { return finishCreate(new LoadingBar(), &LoadingBar::init); }

LoadingBar* LoadingBar::create(const std::string& image, float percentage) {
  LoadingBar* b = create();
  if (b) {
    b->loadTexture(image);
    b->setPercent(percentage);
  }
  return b;
}

bool LoadingBar::init() {
  if (!Widget::init()) return false;
  ignoreSize_ = true;
  return true;
}

void LoadingBar::loadTexture(const std::string& image) {
  image_ = image;
  imageSize(image, "LoadingBar");
  updateContentSizeFromRenderer();
}

void LoadingBar::setPercent(float percent) {
  // Written as a negated test because NaN fails every comparison and would slip through `percent <
  // 0`. So -5 and NaN give 0, and 130 gives 100 below.
  if (!(percent >= 0)) percent = 0;  // also NaN
  percent_ = percent > 100 ? 100 : percent;
}

Rect LoadingBar::getFilledRect() const {
  const Size& s = getContentSize();
  float w = s.width * percent_ / 100.f;
  // At 25 percent of a 200 wide bar, w is 50: LEFT fills x from 0 to 50, RIGHT fills x from 150 to
  // 200.
  return direction_ == Direction::LEFT ? Rect(0, 0, w, s.height) : Rect(s.width - w, 0, w, s.height);
}

Size LoadingBar::getVirtualRendererSize() const { return imageSize(image_, "LoadingBar"); }

void LoadingBar::draw() {
  Renderer* r = Renderer::active();
  if (!r || percent_ <= 0) return;
  Texture2D* texture = r->texture(slot_, image_, Renderer::variantOf(this));
  const Size& s = getContentSize();
  // The size test must come before the source rectangle, which divides by s.width.
  if (!texture || s.width <= 0 || s.height <= 0) return;
  // The filled part shows the same part of the picture.
  Rect filled = getFilledRect();
  const float tw = static_cast<float>(texture->getPixelsWide());
  // Scales bar units to texture pixels, so the picture is uncovered rather than squeezed. With a
  // 400 pixel texture on a 200 wide bar, RIGHT at 25 percent fills from 150 for 50 and takes the
  // pixels from 300 for 100.
  Rect source(filled.origin.x / s.width * tw, 0, filled.size.width / s.width * tw,
              static_cast<float>(texture->getPixelsHigh()));
  r->drawImage(texture, filled, source, Renderer::colorOf(this));
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(Widget* model) {
  auto* b = dynamic_cast<LoadingBar*>(model);
  if (!b) return;
  image_ = b->image_;
  percent_ = b->percent_;
  direction_ = b->direction_;
}

CheckBox* CheckBox::create() { return finishCreate(new CheckBox(), &CheckBox::init); }

CheckBox* CheckBox::create(const std::string& box, const std::string& boxSelected, const std::string& cross,
                           const std::string& boxDisabled) {
  CheckBox* c = create();
  if (c) c->loadTextures(box, boxSelected, cross, boxDisabled);
  return c;
}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  ignoreSize_ = true;
  // The box is toggled by onTouchEnded(), so it asks for touches itself.
  setTouchEnabled(true);
  return true;
}

void CheckBox::loadTextures(const std::string& box, const std::string& boxSelected, const std::string& cross,
                            const std::string& boxDisabled) {
  box_ = box;
  boxSelected_ = boxSelected;
  cross_ = cross;
  boxDisabled_ = boxDisabled;
  // Pointers avoid copying the strings. The sizes returned here are dropped; box_ alone decides
  // the widget's size.
  for (const auto* p : {&box_, &boxSelected_, &cross_, &boxDisabled_}) imageSize(*p, "CheckBox");
  updateContentSizeFromRenderer();
}

Size CheckBox::getVirtualRendererSize() const { return imageSize(box_, "CheckBox"); }

void CheckBox::draw() {
  Renderer* r = Renderer::active();
  if (!r) return;
  // The pressed box while held, the disabled one when disabled.
  const std::string* box = &box_;
  // A disabled box with no disabled picture falls through to the highlight test, and from there to
  // the plain box.
  if (!isEnabled() && !boxDisabled_.empty())
    box = &boxDisabled_;
  else if (isHighlighted() && !boxSelected_.empty())
    box = &boxSelected_;
  Rect dest(Vec2::ZERO, getContentSize());
  boxLook_.draw(*r, this, *box, dest);
  // Drawn after the box and into the same rectangle, so the cross lies on top and is fitted to the
  // box's size.
  if (selected_) crossLook_.draw(*r, this, cross_, dest);
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
  // Holds a reference until the method returns, since the base call or the listener may release
  // the box while its members are still needed.
  RefPtr<CheckBox> keep(this);
  // Read before the base call, so that whatever the base does to the highlight cannot change the
  // answer. A touch that ends without the highlight toggles nothing.
  bool inside = isHighlighted();
  Widget::onTouchEnded(touch, event);
  if (!inside) return;
  selected_ = !selected_;
  if (eventCallback_) {
    // Calls a copy, so a listener that replaces itself through addEventListener() does not destroy
    // the function being run. The selection has already flipped, so isSelected() agrees with the
    // event.
    ccCheckBoxCallback cb = eventCallback_;
    cb(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
  }
}

Widget* CheckBox::createCloneInstance() { return CheckBox::create(); }

void CheckBox::copySpecialProperties(Widget* model) {
  auto* c = dynamic_cast<CheckBox*>(model);
  if (!c) return;
  box_ = c->box_;
  boxSelected_ = c->boxSelected_;
  cross_ = c->cross_;
  boxDisabled_ = c->boxDisabled_;
  selected_ = c->selected_;
  eventCallback_ = c->eventCallback_;
}

}  // namespace ui
}  // namespace engine
