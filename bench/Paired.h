// Paired timing for the benchmarks: our code and the raw library doing the
// same work run back to back in every iteration, each timed on the thread's
// CPU clock, in alternating order, so a noisy machine slows both sides alike.
// The ratio of the two sums is printed as "ratio_vs_raw" beside its "goal".
// Header-only (bench/*.cpp are programs).
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>

namespace benchpair {

inline double threadSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class Pair {
 public:
  // One pair: `ours` and `raw`, the first of the two alternating.
  template <typename Ours, typename Raw>
  void run(Ours&& ours, Raw&& raw) {
    if ((count_++ & 1) == 0) {
      ours_ += timed(ours);
      raw_ += timed(raw);
    } else {
      raw_ += timed(raw);
      ours_ += timed(ours);
    }
  }
  // Adds times measured elsewhere (a pair timed in child processes).
  void add(double ours, double raw) {
    ours_ += ours;
    raw_ += raw;
    ++count_;
  }
  // `rounds` pairs timed in child processes: `side(true)` runs our side in
  // a fresh process and gives its seconds, `side(false)` the raw one; the
  // first of the two alternates. False (and nothing added) when a child
  // failed (gave no positive time).
  template <typename Side>
  bool addFreshRounds(int rounds, Side&& side) {
    for (int round = 0; round < rounds; ++round) {
      const bool oursFirst = round % 2 == 0;
      const double a = side(oursFirst);
      const double b = side(!oursFirst);
      if (a <= 0 || b <= 0) return false;
      add(oursFirst ? a : b, oursFirst ? b : a);
    }
    return true;
  }
  double ratio() const { return raw_ > 0 ? ours_ / raw_ : 0; }
  // The mean time of one run of our side, in seconds.
  double oursMean() const { return count_ > 0 ? ours_ / static_cast<double>(count_) : 0; }
  // Counters: the ratio, its goal (a ratio at most this meets it; none when
  // `goal` is 0, for pairs whose goal is another figure), and the mean time
  // of each side in microseconds.
  void report(benchmark::State& state, double goal) const {
    if (count_ == 0) return;
    state.counters["ratio_vs_raw"] = ratio();
    if (goal > 0) state.counters["goal"] = goal;
    state.counters["ours_us"] = ours_ * 1e6 / static_cast<double>(count_);
    state.counters["raw_us"] = raw_ * 1e6 / static_cast<double>(count_);
  }

 private:
  template <typename F>
  static double timed(F& f) {
    const double start = threadSeconds();
    f();
    return threadSeconds() - start;
  }

  double ours_ = 0, raw_ = 0;
  int64_t count_ = 0;
};

}  // namespace benchpair
