// Runs the built headless host as a child process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "support/ChildProcess.h"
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

// A usable writable folder on a disk that is full: the game still runs its
// frames, and the exit status says the settings were lost.
TEST(Host, ExitsWithAnErrorWhenItsSettingsCannotBeSaved) {
  const std::string dir = testenv::makeTempSubdir("host");
  testenv::ProgramOptions fullDisk;
  fullDisk.fileSizeLimit = 0;
  Result r = runHost("--frames 30 --writable " + dir, fullDisk);
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_TRUE(contains(r, "the settings could not be saved")) << r.output;
  EXPECT_TRUE(contains(r, "30 frames run, exit code 3")) << r.output;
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

namespace {

// The pixel size in a PNG file's header; zero when it is not one.
engine::Size pngSize(const std::string& path) {
  engine::Size size;
  engine::Sprite::readImageSize(path, &size);
  return size;
}

TEST(Host, ScreenshotsOfChosenFramesAreWrittenOffScreenWithoutADisplay) {
  const std::string dir = testenv::makeTempSubdir("shots");
  // No display at all: the pictures come from SDL's software renderer.
  testenv::ProgramOptions noDisplay;
  noDisplay.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
  Result r =
      runHost("--frame-size 640x360 --screenshot 3:" + dir + "/a.png --screenshot 1:" + dir + "/deeper/b.png",
              noDisplay);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(pngSize(dir + "/a.png"), engine::Size(640, 360));
  EXPECT_EQ(pngSize(dir + "/deeper/b.png"), engine::Size(640, 360));
  EXPECT_TRUE(contains(r, "frame 1 written to " + dir + "/deeper/b.png")) << r.output;
  // Without --frames the run ends at the last screenshot.
  EXPECT_TRUE(contains(r, "3 frames run, exit code 0")) << r.output;
}

TEST(Host, RefusesScreenshotRequestsItCannotHonour) {
  struct Case {
    std::string args;
    int exitCode;
  };
  const std::string dir = testenv::makeTempSubdir("badshots");
  const Case cases[] = {
      {"--screenshot 0:" + dir + "/x.png", 2},
      {"--screenshot five:" + dir + "/x.png", 2},
      {"--screenshot 5:", 2},
      {"--screenshot " + dir + "/x.png", 2},
      {"--frames 3 --screenshot 4:" + dir + "/x.png", 2},
      {"--screenshot 2:/proc/velto-cannot-write/x.png", 1},
      {"--screenshot 1:" + dir + "/x.png --font " + dir + "/no-such-font.ttf", 2},
  };
  for (const Case& c : cases) {
    Result r = runHost(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
  }
  EXPECT_FALSE(engine::FileUtils::exists(dir + "/x.png"));
}

TEST(Host, UnderAVirtualDisplayTheWindowRunsItsFramesAndIsPhotographed) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs xvfb)";
  }
  const std::string dir = testenv::makeTempSubdir("window");
  testenv::ProgramOptions options;
  options.setEnv = {testenv::windowLeakEnv()};
  Result r =
      testenv::runProgram("xvfb-run",
                          {"-a", "-s", "-screen 0 1280x720x24", testenv::builtProgram("host/velto-host"),
                           "--window", "--frames", "120", "--screenshot", "120:" + dir + "/window.png"},
                          options);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(contains(r, "120 frames run, exit code 0")) << r.output;
  EXPECT_EQ(pngSize(dir + "/window.png"), engine::Size(1280, 720));
}

}  // namespace
