/*
 * Builds the reward windows from one shared layout. Both create functions run initPanels first,
 * because it finds the panels that setReward and showOneReward work on, then fill the rewards and,
 * for a single one, centre it last. A failed initPanels makes the whole creation fail.
 */
#include "View/UI/UIFinishTask.h"

#include "App/GlobalFunc.h"
#include "Data/DB/ActivityDB.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIActivity.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr const char* kLayout = "task_ok.json";
constexpr const char* kOwner = "UIFinishTask";
}  // namespace

bool UIRewardPanels::initPanels(const std::string& name) {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  widgetkit::setText(widgetkit::find(root_, "task_name_label", kOwner), name);
  panels_[0] = widgetkit::find(root_, "1_panel", kOwner);
  panels_[1] = widgetkit::find(root_, "2_panel", kOwner);
  widgetkit::onTouchEnded(widgetkit::find(root_, "ok_button", kOwner), [this] {
    SoundManager::getInstance()->playClickMusic();
    closeSelf();
  });
  return true;
}

void UIRewardPanels::setReward(int n, const std::string& picture, int count) {
  // An n other than 1 or 2 gives null and is ignored, as is a panel that the layout lacks.
  engine::ui::Widget* panel = n == 1 || n == 2 ? panels_[n - 1] : nullptr;
  if (panel == nullptr) return;
  panel->setVisible(true);
  widgetkit::reload(dynamic_cast<engine::ui::ImageView*>(widgetkit::find(panel, "icon_reward_image", kOwner)),
                    picture);
  widgetkit::setText(widgetkit::find(panel, "reward_count_label", kOwner), std::to_string(count));
}

void UIRewardPanels::showOneReward() {
  if (panels_[0] == nullptr || panels_[1] == nullptr) return;
  panels_[1]->setVisible(false);
  // Takes the midpoint of both panels: with x at 100 and 300 the first moves to 200. A second call
  // would start from 200 and move it on to 250, so call this once per window.
  panels_[0]->setPosition((panels_[0]->getPosition() + panels_[1]->getPosition()) * 0.5f);
}

void UIRewardPanels::showSelf() { UIManager::getInstance()->showUIWithMask(this, 999, true); }

void UIRewardPanels::closeSelf() { UIManager::getInstance()->closeUIWithMask(this, true); }

UIFinishTask* UIFinishTask::create(const std::string& name, int count, const std::string& icon) {
  return engine::finishCreate(new UIFinishTask(), [&](UIFinishTask* window) {
    if (!window->initPanels(name)) return false;
    window->setReward(1, icon, count);
    // This must follow setReward, which shows the panel it fills; for the second panel the reverse
    // order would undo the hiding.
    window->showOneReward();
    return true;
  });
}

UIFinishActivity* UIFinishActivity::create(int activityNumber) {
  return engine::finishCreate(new UIFinishActivity(), [activityNumber](UIFinishActivity* window) {
    const ActivityDB row(activityNumber);
    if (!window->initPanels(row.getName())) return false;
    for (int n : {1, 2}) {
      // The picture path is found from the reward's id together with its type. Both slots are
      // filled without looking at the count.
      window->setReward(
          n, GlobalFunc::getAutoIconPath(getActivityPathByRewardID(row.getItemID(n), row.getItemType(n))),
          row.getItemCount(n));
    }
    // A second count of 0 or less means a single reward, so the panel just filled is hidden again.
    if (row.getItemCount(2) < 1) window->showOneReward();
    return true;
  });
}
