// Daily activities by activity number. Starts with the twelve known
// activities (counts 0, reward not taken, no date); replies overwrite them.
// Owns the models. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

class ActivityPoolModel {
 public:
  ActivityPoolModel(int number, std::string name) : number(number), name(std::move(name)) {}

  int number;
  std::string name;            // "normal_check_point", "pve", ...
  std::string lastRewardDate;  // "last_get_reward_datetime"
  int doneCount = 0;
  bool getReward = false;  // reward already taken today
  int maxCount = 0;
};

class ActivityPool {
 public:
  using ActivityMap = std::map<int, std::unique_ptr<ActivityPoolModel>>;

  static ActivityPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  ActivityPoolModel* getActivityInfo(int number) const;
  // Overwrites every field of a known activity, or adds it.
  void insertActivity(int number, const std::string& name, int doneCount, bool getReward, int maxCount,
                      const std::string& date);
  const ActivityMap& getAll() const { return activities_; }

 private:
  ActivityPool();

  ActivityMap activities_;
};
