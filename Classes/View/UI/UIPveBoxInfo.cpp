#include "View/UI/UIPveBoxInfo.h"

#include <string>

#include "Data/DB/PveCheckPointRewardDB.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kLayout = "pve_box_info.json";
constexpr const char* kOwner = "UIPveBoxInfo";
}  // namespace

UIPveBoxInfo* UIPveBoxInfo::create(int stage) {
  auto* window = new UIPveBoxInfo();
  if (!window->init(stage)) {
    delete window;
    return nullptr;
  }
  window->autorelease();
  return window;
}

bool UIPveBoxInfo::init(int stage) {
  if (!Widget::init()) return false;
  setName(kOwner);
  Widget* root = widgetkit::loadInto(this, kLayout);
  if (root == nullptr) return false;
  const PveCheckPointRewardDB box(stage);
  Widget* panel = widgetkit::find(root, "panel_1", kOwner);
  widgetkit::setText(widgetkit::find(panel, "count_label", kOwner), std::to_string(box.getItemCount(1)));
  return true;
}
