// The child-process runner the program tests share.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using testenv::ProgramOptions;
using testenv::runProgram;

TEST(RunProgram, CollectsBothOutputsAndTheExitCode) {
  auto r = runProgram("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_FALSE(r.timedOut);
  // The order is certain because both outputs share one pipe and the shell writes them one after
  // the other.
  EXPECT_EQ(r.output, "out\nerr\n");
}

TEST(RunProgram, PassesEveryArgumentAsIsWithoutAShell) {
  // The word "sh" becomes $0, so "$@" holds the last three arguments. printf repeats its format
  // for each, which gives one "|" after every argument.
  auto r = runProgram("/bin/sh", {"-c", "printf '%s|' \"$@\"", "sh", "a b", "$HOME", ";"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "a b|$HOME|;|");
}

TEST(RunProgram, SetsAndRemovesEnvironmentAndWorkingFolder) {
  ::setenv("VELTO_RUN_PROGRAM_GONE", "1", 1);
  ProgramOptions options;
  options.setEnv = {{"VELTO_RUN_PROGRAM_SET", "yes"}};
  // The script's "-unset" default appears only if the variable is absent; an empty value would
  // print nothing.
  options.unsetEnv = {"VELTO_RUN_PROGRAM_GONE"};
  options.workingDir = "/";
  auto r = runProgram(
      "/bin/sh", {"-c", "echo \"$VELTO_RUN_PROGRAM_SET:${VELTO_RUN_PROGRAM_GONE-unset}:$PWD\""}, options);
  ::unsetenv("VELTO_RUN_PROGRAM_GONE");
  EXPECT_EQ(r.output, "yes:unset:/\n");
}

TEST(RunProgram, KillsAProgramThatOutlivesItsTimeOut) {
  ProgramOptions options;
  options.timeoutSeconds = 0.3;
  auto start = std::chrono::steady_clock::now();
  // The program closes its output first, so only the deadline can end the wait.
  auto r = runProgram("/bin/sh", {"-c", "exec >&- 2>&-; sleep 30"}, options);
  // The bound sits well above 0.3 s for slow machines and well below the 30 s sleep, so passing it
  // proves the kill.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.exitCode, -1);
}

TEST(RunProgram, AMissingProgramIsAFailureNotAHang) {
  auto r = runProgram("/does/not/exist", std::vector<std::string>{});
  EXPECT_EQ(r.exitCode, 127);
  // The child writes this text itself after exec fails, and it arrives through the output pipe.
  EXPECT_NE(r.output.find("cannot run /does/not/exist"), std::string::npos) << r.output;
}
