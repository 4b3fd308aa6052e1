// Runs the built headless host as a child process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Program.h"
#include "support/TestEnv.h"

namespace {

using Result = testenv::ProgramResult;

Result runHost(const std::string& args, const testenv::ProgramOptions& options = {}) {
  return testenv::runProgramLine(testenv::builtProgram("host/velto-host"), args, options);
}

bool contains(const Result& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

TEST(Host, RunsTheGivenFramesAndPrintsTheStartUpLog) {
  Result r = runHost("--frames 5");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(contains(r, "D/main: velto: creating the application")) << r.output;
  EXPECT_TRUE(contains(r, "D/velto: *******************Game Start!!!!!!!!!!!")) << r.output;
  EXPECT_TRUE(contains(r, "5 frames run, exit code 0")) << r.output;
}

TEST(Host, RefusesBadOptionsNamingTheMistake) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--frames -3", "--frames"},
      {"--frames 1 --bogus", "unknown argument: --bogus"},
      {"--frames 1 --frame-size 12", "--frame-size must look like 1280x720"},
      {"--frames 1 --frame-size 0x720", "--frame-size"},
      {"--frames 1 --frame-size 1280x720junk", "--frame-size"},
      {"--frames 1 --frame-size 99999x720", "each side 1 to 16384"},
      {"--frames 10 --background-at -1", "--background-at"},
      {"--frames 10 --foreground-at 5", "--foreground-at needs an earlier --background-at"},
      {"--frames 10 --background-at 6 --foreground-at 4", "--foreground-at needs an earlier --background-at"},
      {"--frames 10 --background-at 10", "must be below --frames (10)"},
  };
  for (const auto& c : cases) {
    Result r = runHost(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_TRUE(contains(r, c.message)) << c.args << "\n" << r.output;
    EXPECT_FALSE(contains(r, "creating the application")) << c.args << ": refused before starting";
  }
}

TEST(Host, AMissingPackageOrUnusableWritableFolderStopsTheStart) {
  const std::string dir = testenv::makeTempSubdir("host");
  testenv::ProgramOptions noPackage;
  noPackage.setEnv = {{"VELTO_PACKAGE_DIR", dir + "no-such-package"}};
  Result r = runHost("--frames 5", noPackage);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_TRUE(contains(r, "velto-host: the package folder " + dir + "no-such-package does not exist"))
      << r.output;

  Result empty = runHost("--frames 5 --package " + dir);
  EXPECT_EQ(empty.exitCode, 2) << empty.output;
  EXPECT_TRUE(contains(empty, "holds no velto/ folder")) << empty.output;

  // A file stands where the writable folder should be made.
  testenv::ProgramOptions blocked;
  blocked.setEnv = {{"VELTO_WRITABLE_PATH", "/dev/null/velto"}};
  Result w = runHost("--frames 5", blocked);
  EXPECT_EQ(w.exitCode, 2) << w.output;
  EXPECT_TRUE(contains(w, "velto-host: the writable folder /dev/null/velto/ cannot be made")) << w.output;
  EXPECT_FALSE(contains(w, "creating the application")) << w.output;
}

TEST(Host, AMissingWritableFolderIsMadeOnTheFirstRun) {
  const std::string dir = testenv::makeTempSubdir("host") + "first/run/";
  Result r = runHost("--frames 3 --writable " + dir);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(Host, GoingToTheBackgroundAndBackIsLogged) {
  Result r = runHost("--frames 20 --background-at 5 --foreground-at 10");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const size_t away = r.output.find("velto-host: to the background before frame 5 (--background-at)");
  const size_t entered = r.output.find("Application: entering the background");
  const size_t back = r.output.find("velto-host: back to the foreground before frame 10 (--foreground-at)");
  const size_t returned = r.output.find("Application: back in the foreground");
  ASSERT_NE(away, std::string::npos) << r.output;
  ASSERT_NE(back, std::string::npos) << r.output;
  EXPECT_LT(away, entered);
  EXPECT_LT(entered, back);
  EXPECT_LT(back, returned);
  EXPECT_NE(returned, std::string::npos) << r.output;
  EXPECT_TRUE(contains(r, "20 frames run")) << r.output;
}

}  // namespace
