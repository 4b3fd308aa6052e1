/*
 * Builds the list of standing goals, one chain per kind, and claims the finished ones. TaskPool
 * supplies the position in each chain, the task tables supply the texts, reward and target, and
 * the player's current state supplies the progress. A cell works out once, while it is created,
 * whether it is finished, so new progress shows only after the list is rebuilt. A tap on a
 * finished cell sends the claim; its reply passes through the delegate back to the window, which
 * shows the reward and then replaces the cells, the claiming one included.
 */
#include "View/UI/UITask.h"

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/TaskHeroColorDB.h"
#include "Data/DB/TaskHeroCountDB.h"
#include "Data/DB/TaskLevelDB.h"
#include "Data/DB/TaskUserLvDB.h"
#include "Data/Pool/TaskPool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/RewardList.h"
#include "View/UI/UIFinishTask.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kWindowLayout = "task.json";
constexpr const char* kCellLayout = "task_alone.json";
constexpr const char* kOwner = "UITask";
constexpr int kNotFinishedPrompt = 57;
constexpr float kPressScale = 0.98f;
constexpr float kPressSeconds = 0.05f;
// The press and the release share this tag, so starting one stops the other and a quick tap never
// has two scale actions pulling on the same widget.
constexpr int kPressActionTag = 71;

// One row of a kind's task table, read the same way for every kind.
struct TaskRow {
  bool found = false;
  int nextId = 0;
  std::string name, description, art;
  int itemType = 0, itemId = 0, itemCount = 0;
  int checkPointCount = 0;  // check point kinds
  int heroCount = 0;        // hero colour
  int heroColor = 0;        // hero colour
};

// Works for each table because their views offer the same getter names; whatever only one kind has
// is added by readTaskRow afterwards.
template <typename View>
TaskRow commonRow(const View& v) {
  TaskRow r;
  r.found = !v.isEmpty();
  r.nextId = v.getNextID();
  r.name = v.getName();
  r.description = v.getDesp();
  r.art = v.getIcon();
  r.itemType = v.getItemType();
  r.itemId = v.getItemID();
  r.itemCount = v.getItemCount();
  return r;
}

TaskRow readTaskRow(enum_Task_Type kind, int taskId) {
  switch (kind) {
    case kTaskNormalCheckPoint:
    case kTaskHardCheckPoint: {
      const TaskLevelDB v(taskId);
      TaskRow r = commonRow(v);
      r.checkPointCount = v.getCheckPointCount();
      return r;
    }
    case kTaskHeroColor: {
      const TaskHeroColorDB v(taskId);
      TaskRow r = commonRow(v);
      r.heroCount = v.getHeroCount();
      r.heroColor = v.getHeroColor();
      return r;
    }
    case kTaskUserLevel:
      return commonRow(TaskUserLvDB(taskId));
    case kTaskHeroCount:
      return commonRow(TaskHeroCountDB(taskId));
  }
  // A kind outside the cases yields a row with found false and next id 0, which getNextTaskID
  // passes on as the end of a chain.
  return TaskRow();
}

// The first task of a chain table's kind.
int firstTaskId(enum_Task_Type kind) {
  switch (kind) {
    case kTaskNormalCheckPoint:
      // Campaign tasks are keyed by level id, so their chains start at the first level of the
      // normal (0) or hard (1) campaign and not at the first row of a task table.
      return LevelDB::getFirstLevelID(0);
    case kTaskHardCheckPoint:
      return LevelDB::getFirstLevelID(1);
    case kTaskHeroColor: {
      TaskHeroColorDB v;
      v.initWithFirstRow();
      return v.getID();
    }
    case kTaskUserLevel: {
      TaskUserLvDB v;
      v.initWithFirstRow();
      return v.getID();
    }
    case kTaskHeroCount: {
      TaskHeroCountDB v;
      v.initWithFirstRow();
      return v.getID();
    }
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// UITaskCell
// ---------------------------------------------------------------------------

UITaskCell* UITaskCell::create(int taskId, enum_Task_Type kind, bool next) {
  return engine::finishCreate(new UITaskCell(), &UITaskCell::initWith, taskId, kind, next);
}

// Kinds outside the enum's range are turned away before any table is read. The id -1 stands for
// "nothing reached yet" and leads to the chain's start, since there is no row to take a next id
// from.
int UITaskCell::getNextTaskID(int taskId, enum_Task_Type kind) {
  if (kind < kTaskNormalCheckPoint || kind > kTaskHeroCount) return 0;
  if (taskId == -1) return firstTaskId(kind);
  return readTaskRow(kind, taskId).nextId;
}

bool UITaskCell::initWith(int taskId, enum_Task_Type kind, bool next) {
  if (!engine::ui::Widget::init()) return false;
  kind_ = kind;
  // With next set, id 5 becomes the next id of row 5; without it, 5 itself is shown. The id -1
  // gives the first task either way.
  taskId_ = next || taskId == -1 ? getNextTaskID(taskId, kind) : taskId;
  if (taskId_ <= 0) return false;  // the chain has ended
  root_ = widgetkit::loadInto(this, kCellLayout);
  if (root_ == nullptr) return false;
  icon_ = dynamic_cast<engine::ui::ImageView*>(widgetkit::find(root_, "icon_image", kOwner));
  nameLabel_ = widgetkit::find(root_, "task_name_label", kOwner);
  descriptionLabel_ = widgetkit::find(root_, "pin_over_label", kOwner);
  rewardCountLabel_ = widgetkit::find(root_, "reward_count_label", kOwner);
  countLabel_ = widgetkit::find(root_, "task_count_label", kOwner);
  rewardIcon_ = dynamic_cast<engine::ui::ImageView*>(widgetkit::find(root_, "icon_reward_image", kOwner));
  okImage_ = widgetkit::find(root_, "ok_image", kOwner);
  touchArea_ = widgetkit::find(root_, "image_task_alone", kOwner);
  // Must come before showTaskInfo(), which only ever turns the mark on, for a finished goal.
  if (okImage_) okImage_->setVisible(false);
  if (touchArea_) {
    // Scaling works about the anchor, so a centred one lets the pressed cell shrink evenly towards
    // its middle.
    touchArea_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    touchArea_->setTouchEnabled(true);
    touchSize_ = touchArea_->getContentSize();
    touchArea_->addTouchEventListener([this](engine::Ref*, TouchEventType type) { onTouchCell(type); });
  }
  showTaskInfo();
  return true;
}

void UITaskCell::showTaskInfo() {
  const TaskRow row = readTaskRow(kind_, taskId_);
  // A missing row is only logged. The cell still appears with empty texts, and for the kinds that
  // take their target from the row the target is 0, which counts as unfinished.
  if (!row.found) Log::autoLog("UITaskCell: no task %d of kind %d", taskId_, kind_);
  widgetkit::reload(icon_, GlobalFunc::getAutoIconPath(row.art));
  widgetkit::setText(nameLabel_, row.name);
  widgetkit::setText(descriptionLabel_, row.description);
  widgetkit::setText(rewardCountLabel_, std::to_string(row.itemCount));
  rewardName_ = row.name;
  rewardCount_ = row.itemCount;
  rewardPicture_ = GlobalFunc::getAutoIconPath(
      LogicHelper::getInstance()->getIconPathByRewardID(row.itemId, row.itemType));
  widgetkit::reload(rewardIcon_, rewardPicture_);

  TaskPool* tasks = TaskPool::getInstance();
  switch (kind_) {
    case kTaskNormalCheckPoint:
    case kTaskHardCheckPoint: {
      const TaskLevelPoolModel* model =
          kind_ == kTaskNormalCheckPoint ? tasks->getCommonLevelInfo() : tasks->getHardLevelInfo();
      target_ = row.checkPointCount;
      // The pool holds progress for one check point per campaign. When that one is already
      // claimed, this cell shows its successor, the ids differ and the count starts at 0 instead
      // of taking over the old one.
      current_ = model != nullptr && model->checkPointId == taskId_ ? model->doneCount : 0;
      break;
    }
    case kTaskHeroColor:
      target_ = row.heroCount;
      current_ = LogicHelper::getInstance()->getHeroCountByQuality(row.heroColor);
      break;
    case kTaskUserLevel:  // the task id is the level asked
      target_ = taskId_;
      current_ = UserPool::getInstance()->getUserLv();
      break;
    case kTaskHeroCount:  // the task id is the number of heroes asked
      target_ = taskId_;
      current_ = LogicHelper::getInstance()->getHeroCount();
      break;
  }
  widgetkit::setText(countLabel_, UIHelper::getSlashFormatString(current_, target_));
  // With target 3, a count of 2 is unfinished while 3 and 5 are finished. A target of 0 would be
  // met by any count, so it is ruled out first.
  finished_ = target_ != 0 && current_ >= target_;
  if (finished_) {
    if (okImage_) okImage_->setVisible(true);
    if (countLabel_) countLabel_->setVisible(false);
  }
}

// BEGAN only shrinks the cell. Every other event brings it back to full size, so a cancelled touch
// cannot leave it small, and only ENDED goes on to the claim.
void UITaskCell::onTouchCell(TouchEventType type) {
  if (touchArea_ == nullptr) return;
  if (type == TouchEventType::BEGAN) {
    SoundManager::getInstance()->playClickMusic();
    touchArea_->stopAllActionsByTag(kPressActionTag);
    engine::Action* press = engine::ScaleTo::create(kPressSeconds, kPressScale);
    press->setTag(kPressActionTag);
    touchArea_->runAction(press);
    return;
  }
  touchArea_->stopAllActionsByTag(kPressActionTag);
  engine::Action* release = engine::ScaleTo::create(kPressSeconds, 1.0f);
  release->setTag(kPressActionTag);
  touchArea_->runAction(release);
  // The busy check keeps a second tap from sending the same claim again while the first is still
  // out.
  if (type != TouchEventType::ENDED || busy_) return;
  if (!finished_) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(kNotFinishedPrompt));
    return;
  }
  busy_ = true;  // until the list is rebuilt (a refused claim keeps it)
  NetFinishTask request;
  // Not guarded: the city's displays are refreshed even when the cell has
  // gone; the cell itself is reached only while it lives.
  std::weak_ptr<const void> alive = alive_.guard();
  request.addCallFunc([alive, this] {
    GameLayer::getInstance()->refreshUserCoinUI();
    GameLayer::getInstance()->refreshUserGoldUI();
    if (!alive.expired()) onFinishTaskSuccess();
  });
  request.doFinishTask(kind_, taskId_);
}

// Without a delegate the window has left the scene, so neither the reward nor a new list is shown.
// Otherwise the reward comes first, because rebuilding the list ends this cell's life.
void UITaskCell::onFinishTaskSuccess() {
  UITaskDelegate* delegate = delegate_;
  if (delegate == nullptr) return;
  // refreshTaskList() drops this cell: nothing of it is used afterwards
  const std::string name = rewardName_, picture = rewardPicture_;
  const int count = rewardCount_;
  delegate->onFinishTaskSuccess(name, count, picture);
  delegate->refreshTaskList();
}

// ---------------------------------------------------------------------------
// UITask
// ---------------------------------------------------------------------------

UITask* UITask::create() { return engine::finishCreate(new UITask(), &UITask::initWindow); }

bool UITask::initWindow() {
  if (!engine::ui::Widget::init()) return false;
  setName(kOwner);  // the window as the UI tree and the bot name it
  root_ = widgetkit::loadInto(this, kWindowLayout);
  if (root_ == nullptr) return false;
  listView_ = dynamic_cast<engine::ui::ListView*>(widgetkit::find(root_, "task_ListView", kOwner));
  // The list view is required: insertCell() and refreshTaskList() use it without a null check. The
  // close button has no such need.
  if (listView_ == nullptr) return false;
  widgetkit::onTouchEnded(widgetkit::find(root_, "close_button", kOwner), [this] {
    SoundManager::getInstance()->playCancleMusic();
    closeSelf();
  });
  showTaskList();
  return true;
}

void UITask::showSelf() {
  GameLayer::getInstance()->setTaskDelegate(this);
  UIManager::getInstance()->showUI(UIHelper::addUIToMask(this), 999);
}

// Unlinks only if GameLayer still points here, so that closing this window cannot cut off another
// one that registered since. Without a mask there is nothing to remove, which makes a repeated
// call harmless.
void UITask::closeSelf() {
  if (GameLayer::getInstance()->getTaskDelegate() == this) GameLayer::getInstance()->setTaskDelegate(nullptr);
  if (UIHelper::maskOf(this) != nullptr) UIHelper::removeMaskFromUI(this);
}

// A campaign entry is shown as it stands until its reward is taken, then its successor: check
// point 7 gives task 7 while getReward is false and the one after 7 once it is true. The other
// three kinds always step on from the id in the pool. A campaign without an entry starts at its
// first task.
void UITask::showTaskList() {
  TaskPool* tasks = TaskPool::getInstance();
  const TaskLevelPoolModel* normal = tasks->getCommonLevelInfo();
  const TaskLevelPoolModel* hard = tasks->getHardLevelInfo();
  insertCell(normal ? normal->checkPointId : -1, kTaskNormalCheckPoint, normal ? normal->getReward : false);
  insertCell(hard ? hard->checkPointId : -1, kTaskHardCheckPoint, hard ? hard->getReward : false);
  insertCell(tasks->heroColorTaskId, kTaskHeroColor, true);
  insertCell(tasks->heroCountTaskId, kTaskHeroCount, true);
  insertCell(tasks->userLvTaskId, kTaskUserLevel, true);
}

void UITask::insertCell(int taskId, enum_Task_Type kind, bool next) {
  UITaskCell* cell = UITaskCell::create(taskId, kind, next);
  // No cell means the chain has ended or the layout failed to load; that kind is simply left out
  // of the list.
  if (cell == nullptr) return;
  cell->setDelegate(this);
  addTaskCell(cell);
  rewardlist::insert(listView_, cell, UITaskCell::kTag, cell->isFinished());
}

void UITask::notifyCells() {
  for (UITaskCell* cell : cells_) cell->setDelegate(nullptr);
}

// The pointers in cells_ are not owned, so they are dropped before the list view releases the
// cells; the other way round they would dangle for a moment. The new cells are read afresh from
// TaskPool, which must already hold the claim's result.
void UITask::refreshTaskList() {
  clearTaskCells();
  listView_->removeAllItems();
  showTaskList();
}

void UITask::onFinishTaskSuccess(const std::string& name, int rewardCount, const std::string& rewardIcon) {
  // If the reward window cannot be created it is skipped, and the caller still goes on to rebuild
  // the list.
  if (UIFinishTask* reward = UIFinishTask::create(name, rewardCount, rewardIcon)) reward->showSelf();
}

// Asks the list view because cells_ keeps the order of insertion, while finished cells are placed
// ahead of the others in the list.
std::vector<UITaskCell*> UITask::getCellsInListOrder() const {
  return rewardlist::cells<UITaskCell>(listView_, UITaskCell::kTag);
}

// Also covers the ways out of the scene that bypass closeSelf(), so GameLayer is not left with a
// pointer to a window that is gone.
void UITask::onExit() {
  // replies that come later reach the cells without delegate
  notifyCells();
  if (GameLayer::getInstance()->getTaskDelegate() == this) GameLayer::getInstance()->setTaskDelegate(nullptr);
  engine::ui::Widget::onExit();
}
