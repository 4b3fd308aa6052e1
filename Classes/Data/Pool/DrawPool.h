// Results and free counts of the hero draws. Fields are read and written
// directly by the draw replies and the draw screen. Main thread only.
#pragma once

#include <string>
#include <vector>

// The last single draw.
class OneDrawPool {
 public:
  static OneDrawPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  int free_draw_count = 0;
  int reward = 0;

 private:
  OneDrawPool() = default;
};

// Reward numbers of the last ten-draw, in order.
class TenDrawPool {
 public:
  static TenDrawPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  void removeTenDrawData() { rewards.clear(); }
  void insertTenDrawData(int reward) { rewards.push_back(reward); }

  std::vector<int> rewards;

 private:
  TenDrawPool() = default;
};

// The last featured-hero draw.
class HotDrawPool {
 public:
  static HotDrawPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  int item_id = 0;
  int item_count = 0;

 private:
  HotDrawPool() = default;
};

// Free draws left and last draw dates of the diamond, gold and VIP draws.
class DrawCountPool {
 public:
  static DrawCountPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  int diamondFreeCount = 0;
  int normalFreeCount = 0;
  int vipFreeCount = 0;
  std::string diamondLastDate;
  std::string normalLastDate;
  std::string vipLastDate;

 private:
  DrawCountPool() = default;
};
