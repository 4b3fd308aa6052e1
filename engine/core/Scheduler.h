// Runs the per-frame work of the main thread: updates ordered by priority,
// timers (interval, repeat, delay, one-shot) keyed per target, per-target
// pause, and functions posted from other threads. Owned by the Director.
// Everything but performFunctionInMainThread is main-thread only.
//
// Order within one update(dt): posted functions (in posting order), then the
// per-frame updates by ascending priority (ties in scheduling order), then the
// timers in scheduling order. Work scheduled during update(dt) first runs in
// the next frame; work unscheduled during update(dt) does not run again, not
// even later in the same frame.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned int kRepeatForever = UINT_MAX - 1;
  static constexpr int kPrioritySystem = INT_MIN;
  static constexpr int kPriorityNonSystemMin = INT_MIN + 1;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void update(float dt);

  // A timer under `key` for `target`. It first fires after `delay` seconds
  // when delay > 0, else after `interval` (0: every frame), then every
  // `interval`; in all it fires repeat + 1 times (kRepeatForever: until
  // unscheduled). A frame longer than the interval fires it several times.
  // Scheduling an existing key replaces that timer and starts it afresh.
  // `paused` applies only when the target has no pause state yet.
  void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                bool paused, const std::string& key);
  void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
  // Same, and the target is retained while its callback runs, so a callback
  // that releases the last reference to its own target stays safe.
  void schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay, bool paused,
                const std::string& key);
  void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);

  // One per-frame update per target; lower priority runs first. Scheduling
  // again changes the priority.
  void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
  void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused);
  template <class T>
  void scheduleUpdate(T* target, int priority, bool paused) {
    scheduleUpdate([target](float dt) { target->update(dt); }, target, priority, paused);
  }

  void unschedule(const std::string& key, const void* target);
  void unscheduleUpdate(const void* target);
  void unscheduleAllForTarget(const void* target);
  // Everything except system-priority updates (the action manager).
  void unscheduleAll();
  bool isScheduled(const std::string& key, const void* target) const;
  bool isUpdateScheduled(const void* target) const;
  int timerCount() const;

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  // Scales the dt of every update and timer (1 = real time).
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  // Thread-safe: `fn` runs on the main thread at the start of the next frame.
  void performFunctionInMainThread(std::function<void()> fn);
  void removeAllFunctionsToBePerformedInMainThread();

  // Back to empty, keeping system-priority updates (tests, director reset).
  void clear();

 private:
  struct TargetState;
  struct UpdateEntry;
  struct TimerEntry;

  TargetState& stateFor(const void* target, bool paused);
  void addTimer(Callback callback, const void* target, Ref* keepAlive, float interval, unsigned int repeat,
                float delay, bool paused, const std::string& key);
  void addUpdate(Callback callback, const void* target, Ref* keepAlive, int priority, bool paused);
  void insertUpdateSorted(std::unique_ptr<UpdateEntry> entry);
  void releaseStateIfUnused(const void* target);
  void purgeDead();
  // Recycles the dead entries of `list`, keeping the others' order.
  template <class Entry>
  void eraseDead(std::vector<std::unique_ptr<Entry>>* list);
  void runTimer(TimerEntry& timer, double dt);
  void recycle(std::unique_ptr<TimerEntry> timer);
  void recycle(std::unique_ptr<UpdateEntry> entry);
  void eraseState(std::unordered_map<const void*, std::unique_ptr<TargetState>>::iterator it);

  std::unordered_map<const void*, std::unique_ptr<TargetState>> targets_;
  std::vector<std::unique_ptr<UpdateEntry>> updates_;
  std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
  std::vector<std::unique_ptr<TimerEntry>> timers_;
  // Ended timers, updates and target states kept for reuse, and
  // purgeDead's list of targets: a unit that arms a one-shot timer per
  // action, or a pooled node that enters and leaves the scene, allocates
  // nothing once warm.
  std::vector<std::unique_ptr<TimerEntry>> spareTimers_;
  std::vector<std::unique_ptr<UpdateEntry>> spareUpdates_;
  std::vector<std::unordered_map<const void*, std::unique_ptr<TargetState>>::node_type> spareStates_;
  std::vector<const void*> touched_;
  bool updating_ = false;
  bool needsPurge_ = false;
  float timeScale_ = 1.f;
  unsigned long long nextSequence_ = 0;

  std::mutex functionsMutex_;
  std::vector<std::function<void()>> functions_;
};

}  // namespace engine
