// Progress of the running tasks: the campaign check point tasks (absent until
// the server first reports them) and the current task ids of the hero-colour,
// hero-count and player-level chains (-1 = none). Main thread only.
#pragma once

#include <memory>

class TaskLevelPoolModel {
 public:
  TaskLevelPoolModel(int checkPointId, int doneCount, bool getReward, int maxCount)
      : checkPointId(checkPointId), doneCount(doneCount), getReward(getReward), maxCount(maxCount) {}

  int checkPointId;
  int doneCount;
  bool getReward;  // reward already taken
  int maxCount;
};

class TaskPool {
 public:
  static TaskPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  void insertCommonLevelInfo(int checkPointId, int doneCount, bool getReward, int maxCount);
  void insertHardLevelInfo(int checkPointId, int doneCount, bool getReward, int maxCount);
  TaskLevelPoolModel* getCommonLevelInfo() const { return commonLevel_.get(); }
  TaskLevelPoolModel* getHardLevelInfo() const { return hardLevel_.get(); }

  void insertHeroColorInfo(int taskId) { heroColorTaskId = taskId; }
  void insertHeroCountInfo(int taskId) { heroCountTaskId = taskId; }
  void insertUserLvInfo(int taskId) { userLvTaskId = taskId; }

  int heroColorTaskId = -1;
  int heroCountTaskId = -1;
  int userLvTaskId = -1;

 private:
  TaskPool() = default;
  static void set(std::unique_ptr<TaskLevelPoolModel>& slot, int checkPointId, int doneCount, bool getReward,
                  int maxCount);

  std::unique_ptr<TaskLevelPoolModel> commonLevel_;
  std::unique_ptr<TaskLevelPoolModel> hardLevel_;
};
