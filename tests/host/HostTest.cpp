// Runs the built headless host as a child process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using Result = testenv::CommandResult;

// `wrapper` runs the program (env, xvfb-run) when given.
Result runHost(const std::string& args, const std::string& wrapper = "") {
  return testenv::runCommand((wrapper.empty() ? "" : wrapper + " ") + std::string(VELTO_BINARY_DIR) +
                             "/host/velto-host " + args);
}

TEST(Host, RunsTheGivenFramesAndPrintsTheStartUpLog) {
  Result r = runHost("--frames 5");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("D/main: velto: creating the application"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("D/velto: *******************Game Start!!!!!!!!!!!"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("5 frames run, exit code 0"), std::string::npos) << r.output;
}

// A writable path that is no folder: nothing can be saved, the game still
// runs its frames, and the exit status says the settings were lost.
TEST(Host, ExitsWithAnErrorWhenItsSettingsCannotBeSaved) {
  const std::string blocker = testenv::makeTempSubdir("host") + "a-file";
  std::FILE* f = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  Result r = runHost("--frames 30", "VELTO_WRITABLE_PATH=" + blocker + "/");
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("the settings could not be saved"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("30 frames run, exit code 3"), std::string::npos) << r.output;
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
  Result r =
      runHost("--frame-size 640x360 --screenshot 3:" + dir + "/a.png --screenshot 1:" + dir + "/deeper/b.png",
              "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(pngSize(dir + "/a.png"), engine::Size(640, 360));
  EXPECT_EQ(pngSize(dir + "/deeper/b.png"), engine::Size(640, 360));
  EXPECT_NE(r.output.find("frame 1 written to " + dir + "/deeper/b.png"), std::string::npos) << r.output;
  // Without --frames the run ends at the last screenshot.
  EXPECT_NE(r.output.find("3 frames run, exit code 0"), std::string::npos) << r.output;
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
  Result r = runHost("--window --frames 120 --screenshot 120:" + dir + "/window.png",
                     testenv::windowLeakOptions() + " xvfb-run -a -s '-screen 0 1280x720x24'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("120 frames run, exit code 0"), std::string::npos) << r.output;
  EXPECT_EQ(pngSize(dir + "/window.png"), engine::Size(1280, 720));
}

}  // namespace
