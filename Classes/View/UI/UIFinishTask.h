// The reward windows of a claimed task (UIFinishTask) and a claimed daily
// activity (UIFinishActivity), both "task_ok.json": a name and one or two
// rewards (a single one moves to the middle). Shown on a mask at z-order
// 999 of GameLayer by the task and activity windows; "ok_button" closes
// them. Main thread only.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

// The panels of "task_ok.json", filled by the two windows below.
class UIRewardPanels : public engine::ui::Widget {
 public:
  void showSelf();
  void closeSelf();

  engine::ui::Widget* getRoot() const { return root_; }

 protected:
  bool initPanels(const std::string& name);
  // Reward n (1 or 2): its picture (already resolved) and count.
  void setReward(int n, const std::string& picture, int count);
  // Only the first reward, moved to the middle of the two.
  void showOneReward();

 private:
  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::Widget* panels_[2] = {nullptr, nullptr};
};

class UIFinishTask : public UIRewardPanels {
 public:
  // Null (logged) when the layout cannot be loaded.
  static UIFinishTask* create(const std::string& name, int count, const std::string& icon);

 private:
  UIFinishTask() = default;
};

class UIFinishActivity : public UIRewardPanels {
 public:
  // The name and rewards of the activity's daily_reward row.
  static UIFinishActivity* create(int activityNumber);

 private:
  UIFinishActivity() = default;
};
