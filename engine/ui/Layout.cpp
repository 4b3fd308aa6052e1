/*
 * Draws a container's background and, when clipping is on, limits its whole subtree to its
 * rectangle. visit() sets the clip around the base visit, while draw() paints the colour first and
 * the image over it.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/UIResources.h"

namespace engine {
namespace ui {

Layout* Layout::create() { return finishCreate(new Layout(), &Layout::init); }

bool Layout::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2::ZERO);
  return true;
}

void Layout::setBackGroundColor(const Color3B& color) {
  backgroundColor_ = color;
  colorType_ = BackGroundColorType::SOLID;
}

void Layout::setBackGroundImage(const std::string& path) {
  backgroundImage_ = path;
  // The returned size is not used, so a background image leaves the layout's own size alone.
  imageSize(path, "Layout");
}

void Layout::visit() {
  Renderer* r = Renderer::active();
  // Without a clip to set, the base visit still runs, so its handling of the children is
  // unchanged.
  if (!r || !clipping_ || !isVisible()) {
    Widget::visit();
    return;
  }
  const Size& s = getContentSize();
  // The clip is given in device space, so the layout's own transform is combined with the
  // renderer's current one. Four separate corners keep the shape right when the layout is rotated.
  AffineTransform toDevice = r->getTransform().concat(getNodeToParentTransform());
  std::vector<Vec2> rect{toDevice.apply(Vec2(0, 0)), toDevice.apply(Vec2(s.width, 0)),
                         toDevice.apply(Vec2(s.width, s.height)), toDevice.apply(Vec2(0, s.height))};
  r->pushClip({std::move(rect)}, false);
  Widget::visit();
  // Must match the push above, or the clip would stay in force for whatever is drawn next.
  r->popClip();
}

void Layout::draw() {
  Renderer* r = Renderer::active();
  if (!r) return;
  Rect dest(Vec2::ZERO, getContentSize());
  if (colorType_ == BackGroundColorType::SOLID) {
    r->drawSolidRect(dest,
                     Renderer::colorOf(this, Fill::Solid, Color4B(backgroundColor_, backgroundOpacity_)));
  }
  backgroundLook_.draw(*r, this, backgroundImage_, dest);
}

Widget* Layout::createCloneInstance() { return Layout::create(); }

void Layout::copySpecialProperties(Widget* model) {
  auto* l = dynamic_cast<Layout*>(model);
  if (!l) return;
  colorType_ = l->colorType_;
  backgroundColor_ = l->backgroundColor_;
  backgroundOpacity_ = l->backgroundOpacity_;
  backgroundImage_ = l->backgroundImage_;
  clipping_ = l->clipping_;
}

}  // namespace ui
}  // namespace engine
