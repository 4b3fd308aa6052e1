/*
 * Looks up one box's reward row by stage number and writes the count of its first item into the
 * layout's label, all while the window is being initialised.
 */
#include "View/UI/UIPveBoxInfo.h"

#include <string>

#include "Data/DB/PveCheckPointRewardDB.h"
#include "View/Widget/WidgetKit.h"
#include "engine/base/Ref.h"

namespace {
constexpr const char* kLayout = "pve_box_info.json";
constexpr const char* kOwner = "UIPveBoxInfo";
}  // namespace

UIPveBoxInfo* UIPveBoxInfo::create(int stage) {
  return engine::finishCreate(new UIPveBoxInfo(),
                              [stage](UIPveBoxInfo* window) { return window->init(stage); });
}

bool UIPveBoxInfo::init(int stage) {
  if (!Widget::init()) return false;
  setName(kOwner);
  Widget* root = widgetkit::loadInto(this, kLayout);
  if (root == nullptr) return false;
  // Needed only until the label has its text, so the row is a local and not a member.
  const PveCheckPointRewardDB box(stage);
  Widget* panel = widgetkit::find(root, "panel_1", kOwner);
  widgetkit::setText(widgetkit::find(panel, "count_label", kOwner), std::to_string(box.getItemCount(1)));
  return true;
}
