#include "View/UI/DropSources.h"

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/LevelResDB.h"
#include "Data/DB/RewardDB.h"
#include "Data/Pool/LevelPool.h"
#include "View/UI/UIBattleMap.h"
#include "View/UI/UIScreen.h"
#include "engine/base/Ref.h"
#include "engine/ui/ImageView.h"

namespace dropsources {

std::vector<int> campaignSources(int itemId, int rows) {
  std::vector<int> found;
  const RewardDB drops(itemId, 0);
  for (int row = 0; row < drops.getRowCount() && static_cast<int>(found.size()) < rows; ++row) {
    const int checkPointId = drops.getCheckPointID(row);
    const int type = LevelDB(checkPointId).getType();
    if (type != 0 && type != 1) continue;
    bool seen = false;
    for (int id : found) seen = seen || id == checkPointId;
    if (!seen) found.push_back(checkPointId);
  }
  return found;
}

std::vector<int> show(UIScreen* window, int itemId) {
  const std::vector<int> sources = campaignSources(itemId);
  for (int k = 1; k <= kRows; ++k) {
    const bool shown = k <= static_cast<int>(sources.size());
    const std::string n = std::to_string(k);
    engine::ui::Widget* button = window->part("check_point_" + n + "_button");
    widgetkit::show(button, shown);
    if (!shown) continue;
    const int id = sources[static_cast<size_t>(k - 1)];
    const LevelDB level(id);
    widgetkit::setText(window->part(n + "_map_id_label"),
                       widgetkit::format("%d-%d", level.getMapID(), level.getSequence()));
    widgetkit::setText(window->part(n + "_map_name_label"), level.getMapName() + " " + level.getName());
    if (auto* art = window->partAs<engine::ui::ImageView>(n + "_point_image"))
      art->loadTexture(GlobalFunc::getFormatIconPath_String("battle/%s", LevelResDB(id).getArt()));
    widgetkit::show(window->part(n + "_pin_jy_label"), level.getType() != 0);
    // attempts left today, where the check point has a daily limit
    if (engine::ui::Widget* times = window->part(n + "_times_label")) {
      const int limit = level.getLimit();
      const LevelPoolModel* played = LevelPool::getInstance()->getLevel(id);
      const int left = std::max(0, limit - (played ? played->count : 0));
      times->setVisible(limit > 0);
      widgetkit::setText(times, widgetkit::format("(%d/%d)", left, limit));
    }
    engine::Node* source = window;
    widgetkit::onTouchEnded(
        button, [id, source] { open(id, source); }, widgetkit::Sound::Click);
  }
  return sources;
}

namespace {

// The node of the city layer that holds `source` (its mask, or the window
// it was slid in beside), or null.
engine::Node* coverOf(engine::Node* source) {
  engine::Node* city = GameLayer::getInstance();
  for (engine::Node* n = source; n != nullptr; n = n->getParent()) {
    if (n->getParent() == city) return n;
  }
  return nullptr;
}

// True when the cover holds no other window than `source` (a window on its
// own mask; the mask's own drawing is no window).
bool aloneOn(engine::Node* source, engine::Node* cover) {
  for (engine::Node* n = source; n != cover; n = n->getParent()) {
    for (engine::Node* sibling : n->getParent()->getChildren()) {
      if (sibling != n && dynamic_cast<engine::ui::Widget*>(sibling)) return false;
    }
  }
  return true;
}

}  // namespace

bool open(int checkPointId, engine::Node* source) {
  // A where-to-get window lies on a mask above the window stack: hidden while
  // the map is shown, or it would cover the map and take its touches. The map
  // dismisses the source when it goes back: a window alone on its mask goes
  // with the mask; one slid in beside another window goes by itself and that
  // window shows again.
  engine::Node* cover = coverOf(source);
  const bool alone = cover != nullptr && aloneOn(source, cover);
  UIBattleMap* map = UIBattleMap::showFromSource(checkPointId, alone ? cover : source);
  if (map == nullptr) return false;
  if (cover != nullptr) {
    cover->setVisible(false);
    if (!alone) {
      engine::RefPtr<engine::Node> shown(cover);
      map->setReturnCallback([shown] { shown->setVisible(true); });
    }
  }
  return map->showCheckPoint(checkPointId);
}

}  // namespace dropsources
