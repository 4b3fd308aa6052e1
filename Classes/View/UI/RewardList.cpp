/*
 * Wraps a cell in a layout and adds that layout to a list.
 */
#include "View/UI/RewardList.h"

#include "View/Widget/WidgetKit.h"
#include "engine/ui/Layout.h"

namespace rewardlist {

void insert(engine::ui::ListView* list, engine::ui::Widget* cell, int tag, bool onTop) {
  if (list == nullptr || cell == nullptr) return;
  // The tag goes on the cell and not on the layout, because cells() searches each list item for a
  // child with it.
  cell->setTag(tag);
  auto* item = engine::ui::Layout::create();
  const engine::Size size = cell->getContentSize();
  widgetkit::resize(item, size);
  cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Together with the centre anchor this makes the cell cover its layout exactly: a 400 x 100 cell
  // sits at (200, 50).
  cell->setPosition(size.width * 0.5f, size.height * 0.5f);
  item->addChild(cell);
  if (onTop) {
    list->insertCustomItem(item, 0);
  } else {
    list->pushBackCustomItem(item);
  }
}

}  // namespace rewardlist
