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
  imageSize(path, "Layout");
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
