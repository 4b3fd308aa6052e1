// Runs the built headless host as a child process.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/TestEnv.h"

namespace {

using Result = testenv::CommandResult;

Result runHost(const std::string& args) {
  return testenv::runCommand(std::string(VELTO_BINARY_DIR) + "/host/velto-host " + args);
}

TEST(Host, RunsTheGivenFramesAndPrintsTheStartUpLog) {
  Result r = runHost("--frames 5");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("D/main: velto: creating the application"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("D/velto: *******************Game Start!!!!!!!!!!!"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("5 frames run, exit code 0"), std::string::npos) << r.output;
}

TEST(Host, RejectsBadOptions) {
  EXPECT_NE(runHost("--frames -3").exitCode, 0);
  Result r = runHost("--frames 1 --frame-size 12");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("--frame-size"), std::string::npos);
}

TEST(Host, ScriptedBackgroundAndForegroundKeepTheLoopRunning) {
  Result r = runHost("--frames 20 --background-at 5 --foreground-at 10");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("20 frames run"), std::string::npos) << r.output;
}

}  // namespace
