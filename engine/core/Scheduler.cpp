/*
 * Calls back per-frame updates in priority order and keyed timers in the order they were added,
 * skipping paused targets. Each target with live entries, or a pause to remember, has a state in
 * targets_, which also serves as a quick test for whether there is anything to remove. While
 * update walks the lists, removals only mark entries dead and new updates wait in pendingUpdates_;
 * both are settled at the end of the frame. Removed entries and states are kept as spares for
 * reuse.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {
namespace {

// Timer arithmetic accumulates frame steps; allow one microsecond of
// rounding so a 1 s timer at 1/60 s steps fires on frame 60, not 61.
constexpr double kTimeEpsilon = 1e-6;

// Retains the target (when it is a Ref) for the duration of a callback.
class KeepAlive {
 public:
  // The reference is null for targets scheduled as plain pointers; nothing holds those during the
  // call.
  explicit KeepAlive(Ref* ref) : ref_(ref) {
    if (ref_) ref_->retain();
  }
  ~KeepAlive() {
    if (ref_) ref_->release();
  }
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;

 private:
  Ref* ref_;
};

// A kept entry when there is one, else a new one.
template <class Entry>
std::unique_ptr<Entry> takeSpare(std::vector<std::unique_ptr<Entry>>* spare) {
  // Spares were reset by recycle, so callers can rely on default values in fields they do not set,
  // such as elapsed and dead.
  if (spare->empty()) return std::make_unique<Entry>();
  std::unique_ptr<Entry> entry = std::move(spare->back());
  spare->pop_back();
  return entry;
}

}  // namespace

struct Scheduler::TargetState {
  bool paused = false;
};

struct Scheduler::UpdateEntry {
  Callback callback;
  const void* target = nullptr;
  Ref* keepAlive = nullptr;
  int priority = 0;
  // Breaks ties between equal priorities: the entry added first runs first.
  unsigned long long sequence = 0;
  bool dead = false;
};

struct Scheduler::TimerEntry {
  Callback callback;
  const void* target = nullptr;
  Ref* keepAlive = nullptr;
  std::string key;
  double interval = 0;
  double delay = 0;
  double elapsed = 0;
  // Runs after the first one: 0 runs once, 2 runs three times.
  unsigned int repeat = 0;
  unsigned int timesExecuted = 0;
  unsigned long long sequence = 0;
  // True until the first run, which waits for delay instead of interval.
  bool useDelay = false;
  bool dead = false;
};

// Defined here because the entry types are only complete in this file, and destroying the
// unique_ptrs needs complete types.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The paused argument counts only for a new state; a known target keeps its current flag.
Scheduler::TargetState& Scheduler::stateFor(const void* target, bool paused) {
  auto it = targets_.find(target);
  if (it != targets_.end()) return *it->second;
  if (!spareStates_.empty()) {
    auto node = std::move(spareStates_.back());
    spareStates_.pop_back();
    // Reusing an extracted map node saves allocating both the node and its state. The find above
    // showed that the key is absent, so the insert takes the node.
    node.key() = target;
    node.mapped()->paused = paused;
    return *targets_.insert(std::move(node)).position->second;
  }
  auto state = std::make_unique<TargetState>();
  state->paused = paused;
  auto& ref = *state;
  targets_.emplace(target, std::move(state));
  return ref;
}

void Scheduler::eraseState(std::unordered_map<const void*, std::unique_ptr<TargetState>>::iterator it) {
  spareStates_.push_back(targets_.extract(it));
}

bool Scheduler::isTargetPaused(const void* target) const {
  auto it = targets_.find(target);
  return it != targets_.end() && it->second->paused;
}

// Sets the flag again because stateFor ignores its argument for a known target. A target with
// nothing scheduled gets a state too, so the pause also holds for what is scheduled later.
void Scheduler::pauseTarget(const void* target) { stateFor(target, true).paused = true; }

void Scheduler::resumeTarget(const void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  it->second->paused = false;
  releaseStateIfUnused(target);
}

// Drops the state once the target is neither paused nor has a live entry. Dead entries do not
// count, so this also works in the middle of an update.
void Scheduler::releaseStateIfUnused(const void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end() || it->second->paused) return;
  if (isUpdateScheduled(target)) return;
  for (const auto& t : timers_) {
    if (!t->dead && t->target == target) return;
  }
  eraseState(it);
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
  addTimer(std::move(callback), target, nullptr, interval, repeat, delay, paused, key);
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
  addTimer(std::move(callback), target, nullptr, interval, kRepeatForever, 0.f, paused, key);
}

// Passing the target a second time as keepAlive has it retained around each callback; the void*
// overloads pass null there.
void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
  addTimer(std::move(callback), target, target, interval, repeat, delay, paused, key);
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
  addTimer(std::move(callback), target, target, interval, kRepeatForever, 0.f, paused, key);
}

void Scheduler::addTimer(Callback callback, const void* target, Ref* keepAlive, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
  if (!callback || !target) return;
  // Must come before stateFor: removing the target's last timer may erase its state, and the new
  // timer would then have none, so unschedule would return early and never find it.
  unschedule(key, target);
  stateFor(target, paused);
  std::unique_ptr<TimerEntry> timer = takeSpare(&spareTimers_);
  timer->callback = std::move(callback);
  timer->target = target;
  timer->keepAlive = keepAlive;
  timer->key = key;
  timer->interval = interval > 0.f ? interval : 0.0;
  timer->delay = delay > 0.f ? delay : 0.0;
  timer->useDelay = delay > 0.f;
  timer->repeat = repeat;
  timer->sequence = nextSequence_++;
  // Appended directly even during an update. The entries live on the heap, so references to them
  // survive the vector growing, and the list stays in sequence order, which update relies on.
  timers_.push_back(std::move(timer));
}

void Scheduler::recycle(std::unique_ptr<TimerEntry> timer) {
  // The callback goes now: it may hold the last reference to something.
  timer->callback = nullptr;
  std::string key = std::move(timer->key);
  key.clear();
  *timer = TimerEntry();
  timer->key = std::move(key);  // its capacity, for the next key
  spareTimers_.push_back(std::move(timer));
}

void Scheduler::recycle(std::unique_ptr<UpdateEntry> entry) {
  *entry = UpdateEntry();  // drops the callback now
  spareUpdates_.push_back(std::move(entry));
}

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
  addUpdate(std::move(callback), target, nullptr, priority, paused);
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
  addUpdate(std::move(callback), target, target, priority, paused);
}

void Scheduler::addUpdate(Callback callback, const void* target, Ref* keepAlive, int priority, bool paused) {
  if (!callback || !target) return;
  // Keeps a target to one live update; a second call replaces the callback and the priority.
  unscheduleUpdate(target);
  stateFor(target, paused);
  std::unique_ptr<UpdateEntry> entry = takeSpare(&spareUpdates_);
  entry->callback = std::move(callback);
  entry->target = target;
  entry->keepAlive = keepAlive;
  entry->priority = priority;
  entry->sequence = nextSequence_++;
  // Inserting into updates_ now would shift entries under the running loop, which could then call
  // one twice.
  if (updating_) {
    pendingUpdates_.push_back(std::move(entry));
  } else {
    insertUpdateSorted(std::move(entry));
  }
}

// Lower priorities go first. With priorities 0, 0, 5 in the list, a new 0 lands at index 2.
void Scheduler::insertUpdateSorted(std::unique_ptr<UpdateEntry> entry) {
  auto pos =
      std::upper_bound(updates_.begin(), updates_.end(), entry,
                       [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                         if (a->priority != b->priority) return a->priority < b->priority;
                         return a->sequence < b->sequence;
                       });
  updates_.insert(pos, std::move(entry));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  if (targets_.find(target) == targets_.end()) return;
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    auto& t = *it;
    if (t->dead || t->target != target || t->key != key) continue;
    // The timer may be the one whose callback is running, so its entry and callback must outlive
    // the call.
    if (updating_) {
      t->dead = true;
      needsPurge_ = true;
    } else {
      recycle(std::move(*it));
      timers_.erase(it);
    }
    // addTimer keeps a key unique among a target's live timers, so one match is enough; the erase
    // has also invalidated the iterator.
    break;
  }
  releaseStateIfUnused(target);
}

void Scheduler::unscheduleUpdate(const void* target) {
  if (targets_.find(target) == targets_.end()) return;
  auto kill = [&](std::vector<std::unique_ptr<UpdateEntry>>& list, bool erase) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if ((*it)->dead || (*it)->target != target) continue;
      if (erase) {
        recycle(std::move(*it));
        list.erase(it);
      } else {
        (*it)->dead = true;
        needsPurge_ = true;
      }
      return true;
    }
    return false;
  };
  // The pending list matters only during an update, when an entry scheduled this frame may be
  // cancelled before it has joined updates_.
  if (!kill(updates_, !updating_)) kill(pendingUpdates_, !updating_);
  releaseStateIfUnused(target);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  if (updating_) {
    for (auto& t : timers_) {
      if (t->target == target) t->dead = true;
    }
    for (auto& u : updates_) {
      if (u->target == target) u->dead = true;
    }
    for (auto& u : pendingUpdates_) {
      if (u->target == target) u->dead = true;
    }
    needsPurge_ = true;
  } else {
    for (auto& t : timers_) {
      if (t->target == target) t->dead = true;
    }
    eraseDead(&timers_);
    for (auto& u : updates_) {
      if (u->target == target) u->dead = true;
    }
    eraseDead(&updates_);
  }
  // Drops the state even when it is paused, so something scheduled afterwards starts with its own
  // paused argument.
  eraseState(it);
}

void Scheduler::unscheduleAll() {
  std::vector<const void*> targets;
  // The targets are copied first, because unscheduleAllForTarget removes them from the map being
  // walked.
  for (const auto& entry : targets_) targets.push_back(entry.first);
  std::vector<const void*> system;
  for (const auto& u : updates_) {
    if (!u->dead && u->priority == kPrioritySystem) system.push_back(u->target);
  }
  for (const void* target : targets) {
    // A target with a live system-priority update in updates_ is skipped as a whole, so its timers
    // stay as well.
    if (std::find(system.begin(), system.end(), target) != system.end()) continue;
    unscheduleAllForTarget(target);
  }
}

void Scheduler::clear() {
  unscheduleAll();
  removeAllFunctionsToBePerformedInMainThread();
  timeScale_ = 1.f;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  for (const auto& t : timers_) {
    if (!t->dead && t->target == target && t->key == key) return true;
  }
  return false;
}

bool Scheduler::isUpdateScheduled(const void* target) const {
  for (const auto& u : updates_) {
    if (!u->dead && u->target == target) return true;
  }
  for (const auto& u : pendingUpdates_) {
    if (!u->dead && u->target == target) return true;
  }
  return false;
}

int Scheduler::timerCount() const {
  int n = 0;
  for (const auto& t : timers_) n += t->dead ? 0 : 1;
  return n;
}

// The lock guards only the queue; the function itself runs at the start of the next update.
void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(functionsMutex_);
  functions_.push_back(std::move(fn));
}

void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
  std::lock_guard<std::mutex> lock(functionsMutex_);
  functions_.clear();
}

void Scheduler::update(float frameDt) {
  double dt = static_cast<double>(frameDt) * timeScale_;
  // Taken before the queued functions run, so timers they add wait a frame too. Updates they add
  // go straight into updates_ and run in this frame.
  const unsigned long long frameStart = nextSequence_;  // later timers wait a frame

  std::vector<std::function<void()>> functions;
  {
    std::lock_guard<std::mutex> lock(functionsMutex_);
    // Swapped out so the functions run without the lock: one that queues another would otherwise
    // block on the mutex its own thread holds. What it queues waits for the next update.
    functions.swap(functions_);
  }
  for (auto& fn : functions) fn();

  updating_ = true;
  for (size_t i = 0; i < updates_.size(); ++i) {
    UpdateEntry& u = *updates_[i];
    // Checked just before each call, so a callback can still stop or pause a target later in the
    // list.
    if (u.dead || isTargetPaused(u.target)) continue;
    KeepAlive keep(u.keepAlive);
    u.callback(static_cast<float>(dt));
  }
  for (size_t i = 0; i < timers_.size(); ++i) {
    TimerEntry& t = *timers_[i];
    if (t.sequence >= frameStart) break;  // the rest were added during this frame
    if (t.dead || isTargetPaused(t.target)) continue;
    runTimer(t, dt);
  }
  updating_ = false;

  // Dead pending entries are recycled here, which leaves purgeDead only the two main lists to
  // clean.
  for (auto& entry : pendingUpdates_) {
    if (entry->dead) {
      recycle(std::move(entry));
    } else {
      insertUpdateSorted(std::move(entry));
    }
  }
  pendingUpdates_.clear();
  if (needsPurge_) purgeDead();
}

// Catches up on all runs that are due, carrying over the rest. With interval 0.5 and a step of
// 1.2, the callback runs twice with 0.5 and 0.2 stays in elapsed. The loop tests dead again each
// time, so a callback that unschedules its own timer ends the catching up.
void Scheduler::runTimer(TimerEntry& t, double dt) {
  t.elapsed += dt;
  while (!t.dead) {
    double due = t.useDelay ? t.delay : t.interval;
    if (t.elapsed + kTimeEpsilon < due) break;
    double reported = due > 0 ? due : t.elapsed;
    // The tolerance can fire a run slightly early; the clamp keeps the remainder from going
    // negative.
    t.elapsed = due > 0 ? std::max(0.0, t.elapsed - due) : 0.0;
    t.useDelay = false;
    ++t.timesExecuted;
    if (t.repeat != kRepeatForever && t.timesExecuted > t.repeat) {
      // Dead before the call, so a callback that schedules the same key
      // again creates a new timer instead of being cancelled by this one.
      t.dead = true;
      needsPurge_ = true;
    }
    {
      KeepAlive keep(t.keepAlive);
      t.callback(static_cast<float>(reported));
    }
    if (due <= 0) break;  // every-frame timers fire once per frame
  }
}

template <class Entry>
void Scheduler::eraseDead(std::vector<std::unique_ptr<Entry>>* list) {
  // Moves the live entries forward in place and keeps their order, on which both the priority
  // sorting and the sequence check in update depend. Before the first dead entry each one is moved
  // onto itself, which unique_ptr allows.
  size_t kept = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i]->dead) {
      recycle(std::move((*list)[i]));
    } else {
      (*list)[kept++] = std::move((*list)[i]);
    }
  }
  list->resize(kept);
}

void Scheduler::purgeDead() {
  needsPurge_ = false;
  // The targets are collected before erasing, because recycle clears them. Timers that ran out
  // were marked dead without a look at their state, so this is where it is released. The pointers
  // are only compared, so a target may already be gone.
  touched_.clear();
  for (const auto& t : timers_) {
    if (t->dead) touched_.push_back(t->target);
  }
  for (const auto& u : updates_) {
    if (u->dead) touched_.push_back(u->target);
  }
  eraseDead(&timers_);
  eraseDead(&updates_);
  for (const void* target : touched_) releaseStateIfUnused(target);
}

}  // namespace engine
