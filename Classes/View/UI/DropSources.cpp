#include "View/UI/DropSources.h"

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/LevelResDB.h"
#include "Data/DB/RewardDB.h"
#include "Data/Pool/LevelPool.h"
#include "View/UI/UIScreen.h"
#include "View/Widget/MsgTips.h"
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

bool open(int checkPointId, engine::Node* source) {
  if (!LevelPool::getInstance()->isLevelPassed(checkPointId)) {
    MsgTips::getInstance()->showMsgTips("关卡尚未开启");
    return false;
  }
  // FIXME: once the campaign map screens exist: hide the side menu
  // (GameLayer child kSideMenuTag), UIBattleMap::create(checkPointId) with
  // `source` remembered and shown with showSelf, then
  // UIBattleInfo::create(checkPointId) over it with the map as its
  // delegate. Until then the check point cannot be opened from here.
  Log::autoLog("dropsources: check point %d from %s: the campaign map is not there yet", checkPointId,
               source ? source->getName().c_str() : "?");
  return false;
}

}  // namespace dropsources
