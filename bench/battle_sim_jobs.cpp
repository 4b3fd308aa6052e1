// battle-sim over worker processes against one process playing the same
// seeds: 240 battles of check point 1003, played with --jobs N (N the cores
// this program may use, at most 8) and with --jobs 1, the two in
// alternating order in every iteration, each timed on the wall clock (the
// work is in the children). "ratio_vs_raw" is the wall time of the workers
// over one process's; its goal is 1 / (0.8 N), that is "per_core" (the
// speed-up over N) at least 0.8. On a machine shared with other work the
// figures are only as good as the cores that were free.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace {

int usableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

// Seconds of wall clock of one run; 0 when it failed.
double playSeconds(int jobs) {
  static const std::string program = testenv::builtProgram("tools/battle-sim/battle-sim");
  const auto start = std::chrono::steady_clock::now();
  const testenv::ProgramResult r =
      testenv::runProgram(program, {"--package", VELTO_BENCH_PACKAGE_DIR, "-c", "1003", "--hero", "11:10:1:1",
                                    "-n", "240", "--json", "--jobs", std::to_string(jobs)});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r.exitCode == 0 ? seconds : 0;
}

void BM_BattleSimJobs(benchmark::State& state) {
  const int jobs = std::min(8, usableCores());
  double workers = 0, one = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    const bool workersFirst = rounds % 2 == 0;
    const double a = playSeconds(workersFirst ? jobs : 1);
    const double b = playSeconds(workersFirst ? 1 : jobs);
    if (a <= 0 || b <= 0) return state.SkipWithError("battle-sim failed (is it built?)");
    workers += workersFirst ? a : b;
    one += workersFirst ? b : a;
    ++rounds;
  }
  if (rounds == 0 || workers <= 0) return;
  state.counters["jobs"] = jobs;
  state.counters["ratio_vs_raw"] = workers / one;
  state.counters["goal"] = 1.0 / (0.8 * jobs);
  state.counters["per_core"] = one / workers / jobs;
  state.counters["one_s"] = one / static_cast<double>(rounds);
  state.counters["workers_s"] = workers / static_cast<double>(rounds);
}
BENCHMARK(BM_BattleSimJobs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
