// The task window ("task.json"): one cell ("task_alone.json") per standing
// goal (normal and hard campaign, hero colours, hero count, player level),
// finished goals on top. Touching a finished cell claims it with
// "task.get_reward"; the window then shows the reward (UIFinishTask) and
// rebuilds the list from TaskPool. Opened from the city's side menu, shown
// on a mask that closes it on a tap outside; GameLayer links it while it is
// open (the guide's level tours close it). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "App/GameLayerDelegates.h"
#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class ListView;
}  // namespace engine::ui

// The task kinds; the value is also the kind "task.get_reward" is sent with.
enum enum_Task_Type {
  kTaskNormalCheckPoint = 0,
  kTaskHardCheckPoint = 1,
  kTaskHeroColor = 2,
  kTaskUserLevel = 3,
  kTaskHeroCount = 4,
};

// One goal of the list. A reply that arrives after its window closed finds
// the delegate cleared (or the cell gone) and only refreshes the city's
// currency displays.
class UITaskCell : public engine::ui::Widget {
 public:
  static constexpr int kTag = 10;

  // `next`: show the task after `taskId` in its chain (also when taskId is
  // -1: the chain's first). Null when there is no task (a next id of 0 ends
  // the chain) or the layout cannot be loaded.
  static UITaskCell* create(int taskId, enum_Task_Type kind, bool next);
  // The task after `taskId` (-1: the chain's first); 0 when none.
  static int getNextTaskID(int taskId, enum_Task_Type kind);

  void showTaskInfo();
  // The claim's reply has been applied.
  void onFinishTaskSuccess();

  // Not owned; cleared when the window leaves the scene.
  void setDelegate(UITaskDelegate* delegate) { delegate_ = delegate; }
  UITaskDelegate* getDelegate() const { return delegate_; }

  enum_Task_Type getKind() const { return kind_; }
  int getTaskId() const { return taskId_; }
  int getCurrent() const { return current_; }
  int getTarget() const { return target_; }
  bool isFinished() const { return finished_; }
  bool isBusy() const { return busy_; }

 private:
  UITaskCell() = default;
  bool initWith(int taskId, enum_Task_Type kind, bool next);
  void onTouchCell(TouchEventType type);

  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::ImageView* icon_ = nullptr;
  engine::ui::Widget* nameLabel_ = nullptr;
  engine::ui::Widget* descriptionLabel_ = nullptr;
  engine::ui::Widget* rewardCountLabel_ = nullptr;
  engine::ui::Widget* countLabel_ = nullptr;
  engine::ui::ImageView* rewardIcon_ = nullptr;
  engine::ui::Widget* okImage_ = nullptr;
  engine::ui::Widget* touchArea_ = nullptr;  // "image_task_alone"
  enum_Task_Type kind_ = kTaskNormalCheckPoint;
  int taskId_ = 0;
  int current_ = 0;
  int target_ = 0;
  bool finished_ = false;
  std::string rewardName_;
  int rewardCount_ = 0;
  std::string rewardPicture_;
  bool busy_ = false;
  engine::Size touchSize_;
  UITaskDelegate* delegate_ = nullptr;
  NetCallbackOwner alive_;  // a claim's reply looks for the cell through it
};

class UITask : public engine::ui::Widget, public UITaskDelegate {
 public:
  // Null (logged) when the layout cannot be loaded.
  static UITask* create();

  // On a mask at z-order 999 of GameLayer, with the opening animation; a
  // tap outside closes it with the closing animation.
  void showSelf();
  // The closing animation, then the mask goes.
  void closeSelf() override;
  void showTaskList();
  void refreshTaskList() override;
  void insertCell(int taskId, enum_Task_Type kind, bool next);
  void addTaskCell(UITaskCell* cell) { cells_.push_back(cell); }
  void clearTaskCells() { cells_.clear(); }
  // Clears every cell's delegate.
  void notifyCells();
  void onFinishTaskSuccess(const std::string& name, int rewardCount, const std::string& rewardIcon) override;

  // The cells in list order (top first).
  std::vector<UITaskCell*> getCellsInListOrder() const;
  engine::ui::ListView* getListView() const { return listView_; }

  void onExit() override;

 private:
  UITask() = default;
  bool initWindow();

  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::ListView* listView_ = nullptr;
  std::vector<UITaskCell*> cells_;  // not owned: the list view holds them
};
