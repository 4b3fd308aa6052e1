// Passed check points of the four kinds (normal and hard campaign, timer
// dungeon "time_walker", training dungeon "trial"), by ascending level id.
// Owns the models. Main thread only.
#pragma once

#include <map>
#include <memory>

#include "Data/Pool/PoolConfig.h"

class LevelPoolModel {
 public:
  LevelPoolModel(int levelId, int count, int star, int rowId)
      : levelId(levelId), count(count), star(star), rowId(rowId) {}

  int levelId;
  int count;  // attempts used today
  int star;   // stars earned
  int rowId;  // check_point.row_id, copied at insertion
};

class LevelPool {
 public:
  using LevelMap = std::map<int, std::unique_ptr<LevelPoolModel>>;

  static LevelPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  // Updates star and count of a known level; a new one takes its row id
  // from the check point table.
  void insertCommonLevel(int levelId, int star, int count) { insertInto(common_, levelId, star, count); }
  void insertHardLevel(int levelId, int star, int count) { insertInto(hard_, levelId, star, count); }
  void insertTimerLevel(int levelId, int star, int count) { insertInto(timer_, levelId, star, count); }
  void insertTrainingLevel(int levelId, int star, int count) { insertInto(training_, levelId, star, count); }
  static void modifyLevel(LevelPoolModel* model, int star, int count);

  enum class Kind { Common, Hard, Timer, Training };
  // The same for many levels at once: a new level's row id comes from
  // `rowIds` (PoolConfig::checkPointRowIds; 0 when missing there).
  void insertLevel(Kind kind, int levelId, int star, int count, const PoolConfig::RowIds& rowIds);

  LevelPoolModel* getCommonLevel(int levelId) const { return find(common_, levelId); }
  LevelPoolModel* getHardLevel(int levelId) const { return find(hard_, levelId); }
  LevelPoolModel* getTimerLevel(int levelId) const { return find(timer_, levelId); }
  LevelPoolModel* getTrainingLevel(int levelId) const { return find(training_, levelId); }
  // Normal, else hard, else timer, else training.
  LevelPoolModel* getLevel(int levelId) const;
  bool isLevelPassed(int levelId) const { return getLevel(levelId) != nullptr; }

  // The passed level with the largest row id; among equal row ids the
  // smallest level id. -1 when none is passed.
  int getCommonCurLevelID() const { return curLevelId(common_); }
  int getHardCurLevelID() const { return curLevelId(hard_); }

  const LevelMap& getCommonLevels() const { return common_; }
  const LevelMap& getHardLevels() const { return hard_; }
  const LevelMap& getTimerLevels() const { return timer_; }
  const LevelMap& getTrainingLevels() const { return training_; }

  void clear();

 private:
  LevelPool() = default;
  // A new level's row id comes from `rowIds`, or from its own query when null.
  static void insertInto(LevelMap& map, int levelId, int star, int count,
                         const PoolConfig::RowIds* rowIds = nullptr);
  static LevelPoolModel* find(const LevelMap& map, int levelId);
  static int curLevelId(const LevelMap& map);

  LevelMap common_;
  LevelMap hard_;
  LevelMap timer_;
  LevelMap training_;
};
