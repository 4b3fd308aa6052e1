/*
 * Three resets are registered during static initialization, then all registered resets are run and
 * the order in which these three ran is compared. The run also resets the engine's real singletons
 * in this process, so no state kept in them survives this test.
 */
#include "engine/base/ProcessReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::ProcessReset;

std::vector<std::string>& calls() {
  // A function-local static is built on first use, so the list exists however early a reset is
  // called.
  static std::vector<std::string> list;
  return list;
}

// Registered out of order on purpose: the stages decide, then the names.
const ProcessReset::Registrar kLate("TestLate", ProcessReset::Stage::Settings,
                                    [] { calls().push_back("late"); });
const ProcessReset::Registrar kEarlyB("TestEarlyB", ProcessReset::Stage::Transport,
                                      [] { calls().push_back("early b"); });
const ProcessReset::Registrar kEarlyA("TestEarlyA", ProcessReset::Stage::Transport,
                                      [] { calls().push_back("early a"); });

TEST(ProcessReset, RunsEveryRegisteredResetByStageThenName) {
  // An earlier resetAll in the same process would have left entries here.
  calls().clear();
  ProcessReset::resetAll();
  EXPECT_EQ(calls(), (std::vector<std::string>{"early a", "early b", "late"}));
  // The engine's own singletons registered themselves where they are defined.
  std::vector<std::string> names = ProcessReset::registered();
  // Each name is the stage number, a colon and the registered name, so sorting the strings as text
  // sorts by stage and then by name while stage numbers have one digit.
  for (const char* expected : {"3:Director", "5:AudioEngine", "7:FileUtils", "8:UserDefault"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

}  // namespace
