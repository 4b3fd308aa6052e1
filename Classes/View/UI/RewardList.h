// The lists of the task and daily activity windows: each cell stands in a
// layout of its own size (the cell centred in it), on top of the list when
// it can be claimed, otherwise at the end, so the claimable ones come first
// and the later of them above the earlier. The windows find their cells
// again by the cells' tag. Main thread only.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace rewardlist {

void insert(engine::ui::ListView* list, engine::ui::Widget* cell, int tag, bool onTop);

// The cells of `list` of type Cell with `tag`, top first.
template <class Cell>
std::vector<Cell*> cells(const engine::ui::ListView* list, int tag) {
  std::vector<Cell*> out;
  if (list == nullptr) return out;
  for (engine::ui::Widget* item : list->getItems()) {
    if (auto* cell = dynamic_cast<Cell*>(item->getChildByTag(tag))) out.push_back(cell);
  }
  return out;
}

}  // namespace rewardlist
