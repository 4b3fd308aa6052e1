/*
 * Drives a local Scheduler by hand with chosen frame times and checks which callbacks ran, on
 * which frame and in what order. One call of update() is one frame: functions posted from threads
 * run first, then updates from the lowest priority to the highest, then timers. Work is filed
 * under the address of a target, so plain local ints serve as targets, and timers carry a string
 * key as well. The callbacks write to locals of the test by reference, so those must outlive the
 * last update().
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CoreTestSupport.h"

namespace {

using engine::Scheduler;

// Runs `frames` steps of 1/60 s and returns the frames (1-based) on which
// the callback fired.
struct FireLog {
  // Holds the value that current had at each firing.
  std::vector<int> frames;
  int current = 0;
};

TEST(Scheduler, RunsUpdatesByPriorityWithTiesInSchedulingOrder) {
  Scheduler s;
  std::vector<std::string> order;
  // Only the addresses matter here, as five distinct identities; the values are never read.
  int targets[5];
  struct Entry {
    const char* name;
    int priority;
  };
  const Entry entries[] = {{"zero-a", 0}, {"pos", 5}, {"neg", -3}, {"zero-b", 0}, {"neg-big", -100}};
  for (int i = 0; i < 5; ++i) {
    std::string name = entries[i].name;
    // The name is captured by value because the local ends with this pass of the loop, long before
    // the callback runs.
    s.scheduleUpdate([&order, name](float) { order.push_back(name); }, &targets[i], entries[i].priority,
                     false);
  }
  s.update(1 / 60.f);
  EXPECT_EQ(order, (std::vector<std::string>{"neg-big", "neg", "zero-a", "zero-b", "pos"}));
}

TEST(Scheduler, TimersFireOnTheFramesTheirIntervalRepeatAndDelayGive) {
  struct Case {
    float interval;
    unsigned int repeat;
    float delay;
    std::vector<int> frames;  // within the first 130 frames at 1/60 s
  };
  // A repeat of n gives n + 1 firings, and a delay takes the place of the first interval. Interval
  // 0.5 with repeat 1 and delay 1 fires at 1 s and 1.5 s, which are frames 60 and 90. An interval
  // of 0 fires on every frame, so repeat 3 gives frames 1 to 4.
  const Case cases[] = {
      {1.f, Scheduler::kRepeatForever, 0.f, {60, 120}},
      {0.5f, 2, 0.f, {30, 60, 90}},
      {0.5f, 1, 1.f, {60, 90}},
      {0.f, 3, 0.f, {1, 2, 3, 4}},
      {0.f, 0, 0.25f, {15}},
      {1.f / 30, 2, 0.f, {2, 4, 6}},
  };
  for (const auto& c : cases) {
    Scheduler s;
    int target = 0;
    FireLog log;
    s.schedule([&](float) { log.frames.push_back(log.current); }, &target, c.interval, c.repeat, c.delay,
               false, "t");
    // The loop counter is the log's own field, so the callback sees the number of the frame it
    // runs in.
    for (log.current = 1; log.current <= 130; ++log.current) s.update(1 / 60.f);
    EXPECT_EQ(log.frames, c.frames) << "interval " << c.interval << " repeat " << c.repeat << " delay "
                                    << c.delay;
    // Timers with a finite repeat have all finished within 130 frames and must be gone by then;
    // the endless ones must remain.
    EXPECT_EQ(s.isScheduled("t", &target), c.repeat == Scheduler::kRepeatForever);
  }
}

TEST(Scheduler, ALongFrameCatchesUpTheMissedFirings) {
  Scheduler s;
  int target = 0;
  std::vector<float> calls;
  s.schedule([&](float dt) { calls.push_back(dt); }, &target, 0.1f, Scheduler::kRepeatForever, 0.f, false,
             "t");
  // Three whole intervals of 0.1 fit into 0.35 and 0.05 is carried over. Each call receives the
  // interval, 0.1, rather than the length of the frame.
  s.update(0.35f);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_FLOAT_EQ(calls[0], 0.1f);
  s.update(0.05f);  // 0.05 left over + 0.05
  EXPECT_EQ(calls.size(), 4u);
}

TEST(Scheduler, WorkAddedDuringAnUpdateStartsNextFrameAndRemovedWorkStopsAtOnce) {
  Scheduler s;
  int a = 0, b = 0, c = 0;
  std::vector<std::string> order;
  s.scheduleUpdate(
      [&](float) {
        order.push_back("a");
        // b has priority 1 and would run after a in this same frame, so its removal has to take
        // effect in the middle of the pass.
        s.unscheduleUpdate(&b);
        s.scheduleUpdate([&](float) { order.push_back("c"); }, &c, -10, false);
        s.schedule([&](float) { order.push_back("timer"); }, &c, 0.f, false, "t");
      },
      &a, 0, false);
  s.scheduleUpdate([&](float) { order.push_back("b"); }, &b, 1, false);
  s.update(1 / 60.f);
  EXPECT_EQ(order, (std::vector<std::string>{"a"}));
  order.clear();
  // Without this a would run again in the second frame and add its entry and its work once more.
  s.unscheduleUpdate(&a);
  s.update(1 / 60.f);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "timer"}));
}

TEST(Scheduler, ATimerMayUnscheduleOrRescheduleItselfFromItsCallback) {
  Scheduler s;
  int target = 0;
  int selfStops = 0;
  s.schedule(
      [&](float) {
        ++selfStops;
        s.unschedule("stop", &target);
      },
      &target, 0.f, false, "stop");
  int generations = 0;
  // The lambda schedules itself through this variable, which it holds by reference, so the
  // variable must live until the last update().
  std::function<void(float)> again = [&](float) {
    ++generations;
    // This runs during the only firing of the timer with the same key and target. The new timer
    // must survive the end of the old one: generations goes 1, 2, 3 and then nothing is left.
    if (generations < 3) s.schedule(again, &target, 0.f, 0, 0.f, false, "again");
  };
  s.schedule(again, &target, 0.f, 0, 0.f, false, "again");
  for (int i = 0; i < 10; ++i) s.update(1 / 60.f);
  EXPECT_EQ(selfStops, 1);
  EXPECT_EQ(generations, 3);
  EXPECT_EQ(s.timerCount(), 0);
}

TEST(Scheduler, PausedTargetsKeepTheirTimeAndResumeWhereTheyStopped) {
  Scheduler s;
  int target = 0;
  int fired = 0;
  int ticks = 0;
  s.schedule([&](float) { ++fired; }, &target, 1.f, false, "t");
  s.scheduleUpdate([&](float) { ++ticks; }, &target, 0, false);
  for (int i = 0; i < 30; ++i) s.update(1 / 60.f);
  // The timer has gathered 30 of its 60 frames here. The 100 paused frames add nothing, 29 more
  // make 59, and the next one fires it.
  s.pauseTarget(&target);
  for (int i = 0; i < 100; ++i) s.update(1 / 60.f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(ticks, 30);
  s.resumeTarget(&target);
  for (int i = 0; i < 29; ++i) s.update(1 / 60.f);
  EXPECT_EQ(fired, 0);
  s.update(1 / 60.f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(ticks, 60);
}

// Ended timers, updates and target states are kept and reused: what one
// target left behind (its pause, its keys, its callbacks) never reaches the
// next target, nor itself when it comes back.
TEST(Scheduler, ReusedTimersUpdatesAndTargetStatesStartAfresh) {
  Scheduler s;
  int a = 0, b = 0;
  int firedA = 0, firedB = 0, ticksA = 0, ticksB = 0;
  s.schedule([&](float) { ++firedA; }, &a, 0.f, 0, 0.f, false, "once");
  s.scheduleUpdate([&](float) { ++ticksA; }, &a, 0, false);
  s.pauseTarget(&a);
  s.unscheduleAllForTarget(&a);
  s.schedule([&](float) { ++firedB; }, &b, 0.f, 0, 0.f, false, "other");
  s.scheduleUpdate([&](float) { ++ticksB; }, &b, 0, false);
  s.update(1 / 60.f);
  EXPECT_EQ(firedA, 0);
  EXPECT_EQ(ticksA, 0);
  EXPECT_EQ(firedB, 1);
  EXPECT_EQ(ticksB, 1);
  EXPECT_FALSE(s.isTargetPaused(&b));
  EXPECT_FALSE(s.isScheduled("once", &b));
  // a comes back unpaused; its one-shot fires once, on the ended timer of b.
  s.schedule([&](float) { ++firedA; }, &a, 0.f, 0, 0.f, false, "once");
  // Ends b's update after one tick, so of the two only a's new update runs in the three frames
  // below.
  s.unscheduleUpdate(&b);
  s.scheduleUpdate([&](float) { ++ticksA; }, &a, 0, false);
  for (int i = 0; i < 3; ++i) s.update(1 / 60.f);
  EXPECT_FALSE(s.isTargetPaused(&a));
  EXPECT_EQ(firedA, 1);
  EXPECT_EQ(firedB, 1);
  EXPECT_EQ(ticksA, 3);
  EXPECT_EQ(ticksB, 1);
  EXPECT_EQ(s.timerCount(), 0);
}

TEST(Scheduler, TimeScaleStretchesEveryStep) {
  Scheduler s;
  int target = 0;
  int fired = 0;
  s.schedule([&](float) { ++fired; }, &target, 1.f, false, "t");
  // Each step of 1/60 s now counts as 1/30 s, so 30 frames add up to the timer's full second.
  s.setTimeScale(2.f);
  for (int i = 0; i < 30; ++i) s.update(1 / 60.f);
  EXPECT_EQ(fired, 1);
}

TEST(Scheduler, FunctionsPostedFromOtherThreadsRunAtTheStartOfTheNextFrameInOrder) {
  Scheduler s;
  int target = 0;
  std::vector<int> seen;
  bool updateSawAll = false;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&s, &seen, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // The value names both thread and position: post 17 of thread 3 is 3017, and positions
        // stay below 1000. seen needs no lock, because the posting threads only queue the function
        // and update() runs it on this thread.
        s.performFunctionInMainThread([&seen, t, i] { seen.push_back(t * 1000 + i); });
      }
    });
  }
  // All 800 posts are queued before the first update(), which makes the exact count below certain.
  for (auto& th : threads) th.join();
  s.scheduleUpdate([&](float) { updateSawAll = seen.size() == kThreads * kPerThread; }, &target, 0, false);
  EXPECT_TRUE(seen.empty());
  s.update(1 / 60.f);
  ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kPerThread));
  EXPECT_TRUE(updateSawAll);
  for (int t = 0; t < kThreads; ++t) {  // each thread's posts keep their order
    int last = -1;
    for (int v : seen) {
      if (v / 1000 != t) continue;
      EXPECT_GT(v % 1000, last);
      last = v % 1000;
    }
  }
  // A function posted by a posted function waits for the frame after.
  int later = 0;
  // The first update() runs the outer function, which queues the inner one; the second update()
  // runs that.
  s.performFunctionInMainThread([&] { s.performFunctionInMainThread([&] { ++later; }); });
  s.update(1 / 60.f);
  EXPECT_EQ(later, 0);
  s.update(1 / 60.f);
  EXPECT_EQ(later, 1);
}

}  // namespace
