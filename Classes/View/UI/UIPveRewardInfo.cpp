/*
 * Fills a reward box in a single pass at creation: init loads the layout, reads the stage's reward
 * row and, slot by slot, stores the holder and the item id before drawing the picture. Slots count
 * from 1 in the layout names and in the reward row but from 0 in the arrays, hence the
 * subtractions. A touch on the button takes the window off through its mask.
 */
#include "View/UI/UIPveRewardInfo.h"

#include <string>

#include "App/GlobalFunc.h"
#include "Data/DB/PveCheckPointRewardDB.h"
#include "Sound/SoundManager.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/WidgetKit.h"
#include "engine/base/Ref.h"

namespace {
constexpr const char* kLayout = "pve_check_point.json";
constexpr const char* kOwner = "UIPveRewardInfo";
constexpr int kGold = 0;  // reward item types
constexpr int kEquipment = 2;
constexpr int kDiamond = 9;
}  // namespace

UIPveRewardInfo* UIPveRewardInfo::create(int stage) {
  return engine::finishCreate(new UIPveRewardInfo(),
                              [stage](UIPveRewardInfo* window) { return window->init(stage); });
}

bool UIPveRewardInfo::init(int stage) {
  if (!Widget::init()) return false;
  setName(kOwner);
  stage_ = stage;
  Widget* root = widgetkit::loadInto(this, kLayout);
  if (root == nullptr) return false;
  widgetkit::onTouchEnded(widgetkit::find(root, "Button_52", kOwner), [this] { onTouchReturnBtn(); });
  const PveCheckPointRewardDB box(stage);
  for (int slot = 1; slot <= kSlots; ++slot) {
    Widget* panel = widgetkit::find(root, "panel_" + std::to_string(slot), kOwner);
    holders_[slot - 1] = widgetkit::find(panel, "Panel_item", kOwner);
    itemIds_[slot - 1] = box.getItemID(slot);
    widgetkit::setText(widgetkit::find(panel, "count_label", kOwner), std::to_string(box.getItemCount(slot)));
    // refreshImage takes the holder and the id from the two arrays, so both entries of the slot
    // must be set before this call.
    refreshImage(slot, box.getItemType(slot));
  }
  return true;
}

engine::ui::Widget* UIPveRewardInfo::getHolder(int slot) const {
  // Slot 2 gives holders_[1], while 0 or 3 gives null instead of reading outside the array.
  return slot >= 1 && slot <= kSlots ? holders_[slot - 1] : nullptr;
}

void UIPveRewardInfo::refreshImage(int slot, int itemType) {
  Widget* holder = getHolder(slot);
  if (holder == nullptr) return;
  const engine::Size size = holder->getContentSize();
  const int id = itemIds_[slot - 1];
  // Money needs no item id, the type alone picks the picture. Otherwise the type picks the table:
  // id 7 goes to createEquip with type 2 and to createItem with type 5.
  if (itemType == kGold || itemType == kDiamond) {
    const char* picture = itemType == kGold ? "common/gold.png" : "common/diamond.png";
    engine::ui::ImageView* image = widgetkit::image(GlobalFunc::getAutoIconPath(picture));
    widgetkit::resize(image, size);
    holder->addChild(image);
    return;
  }
  TouchIcon* icon = itemType == kEquipment ? TouchIcon::createEquip(id) : TouchIcon::createItem(id);
  // The slot then keeps the count that init wrote, without an icon.
  if (icon == nullptr) return;  // an id the configuration does not know (logged)
  icon->setIconSize(size);
  holder->addChild(icon);
}

void UIPveRewardInfo::onTouchReturnBtn() {
  SoundManager::getInstance()->playClickMusic();
  engine::RefPtr<UIPveRewardInfo> self(this);  // removed under its own handler
  UIHelper::removeMaskFromUINotAnimate(this);
}
