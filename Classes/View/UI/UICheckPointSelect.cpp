/*
 * Shows the windows that follow a press on a big check point: a choice of its small check points,
 * or its texts and reward panels. The choice window first finds the dungeon type in the level
 * table, then uses type, big id and place to fill each button. A chosen check point must pass the
 * energy and level tests before its info window is pushed, with the choice window as delegate.
 * goBattleFormationUI reads the check point's type afresh and picks the formation window from it.
 */
#include "View/UI/UICheckPointSelect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "App/Log.h"
#include "Data/DB/BigCheckPointDB.h"
#include "Data/DB/LevelDB.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIBattleFormation.h"
#include "View/UI/UITop.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kOwner = "smallCheckpointSelectUI";
constexpr int kTimeDungeon = 2;
constexpr int kHeroTrial = 3;
constexpr int kRewardPanels = 5;

}  // namespace

// ---------------------------------------------------------------------------
// The small check points of an open big check point
// ---------------------------------------------------------------------------

smallCheckpointSelectUI* smallCheckpointSelectUI::create(int bigId) {
  return engine::finishCreate(new smallCheckpointSelectUI(), &smallCheckpointSelectUI::initWith, bigId);
}

bool smallCheckpointSelectUI::initWith(int bigId) {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, "fb_1_choose.json");
  if (root_ == nullptr) return false;
  setName(kOwner);
  bigId_ = bigId;

  LevelDB all;
  all.getBigCheckType(bigId);
  // Takes the first non-zero type among the big check point's rows and stops there. The type is
  // needed below, where it is part of the lookup for each place.
  for (int i = 0; i < all.getRowCount() && type_ == 0; ++i) type_ = all.getType(i);
  if (type_ == 0)
    Log::autoLog("smallCheckpointSelectUI: big check point %d has no dungeon check points", bigId);

  // -1 means no row has been used yet. The label shows the energy of the first place that has a
  // check point: if place 1 is empty and place 2 needs 12, it shows 12. With no place filled,
  // std::max turns -1 into 0.
  int energy = -1;
  const int level = UserPool::getInstance()->getUserLv();
  for (int k = 1; k <= kChoices; ++k) {
    auto* button =
        dynamic_cast<engine::ui::Button*>(widgetkit::find(root_, std::to_string(k) + "_button", kOwner));
    if (button == nullptr) continue;
    LevelDB row;
    row.getUserLevelLimitToSequence(type_, bigId, k);
    // Only a single matching row fills a place; none or several hide the button.
    if (row.isEmpty() || row.isMultiRow()) {
      button->setVisible(false);  // no check point at this place
      continue;
    }
    const int id = row.getID();
    if (energy == -1) energy = row.getNeedEnergy();
    button->setTitleText(row.getName());
    button->setTag(id);
    if (row.getNeedLevel() > level) GrayRender::getInstance()->addGray(button);
    widgetkit::onTouchEnded(button, [this, id] {
      SoundManager::getInstance()->playClickMusic();
      onTouchCheckPoint(id);
    });
  }
  widgetkit::setText(widgetkit::find(root_, "energy_count_label", kOwner),
                     std::to_string(std::max(energy, 0)));
  widgetkit::onTouchEnded(widgetkit::find(root_, "close_button", kOwner), [this] { onTouchCloseBtn(); });
  return true;
}

void smallCheckpointSelectUI::onTouchCheckPoint(int checkPointId) {
  const UserPool* user = UserPool::getInstance();
  // Energy is tested before the level, so a player short of both gets the purchase window and not
  // the level prompt. Energy equal to kLowEnergy already counts as too low.
  if (user->energy <= kLowEnergy) {
    UITop::showEnergyPurchase();
    return;
  }
  const int need = LevelDB(checkPointId).getNeedLevel();
  if (user->getUserLv() < need) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(20, need));
    return;
  }
  UIBattleInfo* info = UIBattleInfo::create(checkPointId);
  if (info == nullptr) return;
  info->setDelegate(this);
  UIManager::getInstance()->pushUI(info, kInfoZOrder);
}

void smallCheckpointSelectUI::onTouchCloseBtn() {
  SoundManager::getInstance()->playCancleMusic();
  UIHelper::removeMaskFromUI(this);
}

void smallCheckpointSelectUI::goBattleFormationUI(int checkPointId) {
  // Only types 2 and 3 lead to a formation window; any other type is logged and nothing is pushed.
  const int type = LevelDB(checkPointId).getType();
  engine::Node* formation = nullptr;
  if (type == kTimeDungeon) {
    formation = UITimerFormation::create(checkPointId);
  } else if (type == kHeroTrial) {
    formation = UITrainingFormation::create(checkPointId);
  } else {
    Log::autoLog("smallCheckpointSelectUI: check point %d is not a dungeon's (type %d)", checkPointId, type);
    return;
  }
  UIManager::getInstance()->pushUI(formation);
}

// ---------------------------------------------------------------------------
// A big check point closed today
// ---------------------------------------------------------------------------

bigCheckPointNoEnableUI* bigCheckPointNoEnableUI::create(int bigId) {
  return engine::finishCreate(new bigCheckPointNoEnableUI(), &bigCheckPointNoEnableUI::initWith, bigId);
}

bool bigCheckPointNoEnableUI::initWith(int bigId) {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, "fb_1_touch.json");
  if (root_ == nullptr) return false;
  setName("bigCheckPointNoEnableUI");
  const BigCheckPointDB big(bigId);
  // An unknown id is only logged: the window is still built, and the drop panels are filled for
  // the id passed in instead of one from the table.
  if (big.isEmpty()) Log::autoLog("bigCheckPointNoEnableUI: unknown big check point %d", bigId);
  widgetkit::setText(widgetkit::find(root_, "name_label", kOwner), big.getName());
  widgetkit::setText(widgetkit::find(root_, "description_label", kOwner), big.getDescription());
  widgetkit::setText(widgetkit::find(root_, "info_label", kOwner), big.getInfo());
  std::vector<engine::ui::Widget*> panels;
  for (int k = 1; k <= kRewardPanels; ++k) {
    // A panel not found still takes its slot, so index k - 1 stays panel k.
    panels.push_back(widgetkit::find(root_, std::to_string(k) + "_item_panel", kOwner));
  }
  UIBattleInfo::fillDropPanels(big.isEmpty() ? bigId : big.getID(), panels);
  return true;
}
